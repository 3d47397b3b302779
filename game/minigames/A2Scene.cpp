#include "game/minigames/A2Scene.h"

namespace game {

KA_DEFINE_TYPE_INFO(A2Scene, GameActivityScene);

A2Scene::A2Scene(bool firstVisit) : GameActivityScene(firstVisit) {}

A2Scene::~A2Scene() {}

void A2Scene::Update(std::uint32_t ms)
{
    UpdateUnlessPaused(ms);
}

}  // namespace game
