// Collision pools of a stealth level and line of sight through them.
#include "game/stealth/A1Scene.h"

namespace game {

void A1Scene::SetupPhysics() {}

bool A1Scene::HasLineOfSight(ka::Vector3, ka::Vector3, bool, bool)
{
    return true;
}

}  // namespace game
