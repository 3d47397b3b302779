#include "game/stealth/Collectable.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(Collectable, PickupBase);

Collectable::Collectable(ka::ContextPool& pool, ka::TileAnimData* data) : PickupBase(pool, data)
{
    SetRegistration(kOriginPoint);
}

Collectable::~Collectable() = default;

void Collectable::InitStateMachine() {}

void Collectable::SetStateMachineStates() {}

}  // namespace game
