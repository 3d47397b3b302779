#include "game/stealth/BellBelt.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(BellBelt, PickupBase);

BellBelt::BellBelt(ka::ContextPool& pool, ka::TileAnimData* data) : PickupBase(pool, data)
{
    SetRegistration(kOriginPoint);
}

BellBelt::~BellBelt() = default;

void BellBelt::InitStateMachine() {}

void BellBelt::SetStateMachineStates() {}

}  // namespace game
