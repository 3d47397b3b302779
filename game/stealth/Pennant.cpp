#include "game/stealth/Pennant.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(Pennant, PickupBase);

Pennant::Pennant(ka::ContextPool& pool, ka::TileAnimData* data) : PickupBase(pool, data)
{
    SetRegistration(kOriginPoint);
}

Pennant::~Pennant() = default;

void Pennant::InitStateMachine() {}

void Pennant::SetStateMachineStates() {}

}  // namespace game
