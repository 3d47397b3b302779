#include "game/minigames/A3Scene.h"

namespace game {

KA_DEFINE_TYPE_INFO(A3Scene, GameActivityScene);

A3Scene::A3Scene(bool firstVisit) : GameActivityScene(firstVisit) {}

A3Scene::~A3Scene() {}

void A3Scene::Update(std::uint32_t ms)
{
    UpdateUnlessPaused(ms);
}

void A3Scene::Leave()
{
    GameActivityScene::Leave();
}

}  // namespace game
