#include "game/stealth/ActivityDoor.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(ActivityDoor, InteractableBase);

ActivityDoor::ActivityDoor(ka::ContextPool& pool, ka::TileAnimData* data) : InteractableBase(pool, data)
{
    SetRegistration(kOriginPoint);
}

ActivityDoor::~ActivityDoor() = default;

}  // namespace game
