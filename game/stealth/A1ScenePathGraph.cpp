// The path graph over the level's graph points and the routes through it.
#include "game/stealth/A1Scene.h"

namespace game {

void A1Scene::PathFinderDeleter::operator()(PathFinderType*) const {}

void A1Scene::SetupPathGraph() {}

bool A1Scene::GetRoute(ka::Vector2, ka::Vector2, std::vector<ka::Vector2>& route)
{
    return !route.empty();
}

}  // namespace game
