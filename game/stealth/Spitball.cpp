#include "game/stealth/Spitball.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(Spitball, PickupBase);

Spitball::Spitball(ka::ContextPool& pool, ka::TileAnimData* data) : PickupBase(pool, data)
{
    SetRegistration(kOriginPoint);
}

Spitball::~Spitball() = default;

void Spitball::InitStateMachine() {}

void Spitball::SetStateMachineStates() {}

}  // namespace game
