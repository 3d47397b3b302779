// The play loop of a stealth level: one frame, buttons, taps, scene pause and
// the freeze of gameplay.
#include "game/stealth/A1Scene.h"

namespace game {

void A1Scene::Update(std::uint32_t deltaMs)
{
    kafw::ScrollerScene::Update(deltaMs);
}

void A1Scene::Leave()
{
    kafw::ScrollerScene::Leave();
}

void A1Scene::Pause()
{
    kafw::ScrollerScene::Pause();
}

void A1Scene::Resume()
{
    kafw::ScrollerScene::Resume();
}

bool A1Scene::HandleInput(kafw::ScrollerView& view)
{
    return kafw::ScrollerScene::HandleInput(view);
}

void A1Scene::StylusDown(ka::Vector2) {}

void A1Scene::StylusHeld(ka::Vector2) {}

void A1Scene::StylusUp(ka::Vector2) {}

void A1Scene::PauseGameplay(bool) {}

void A1Scene::ResumeGameplay(bool) {}

}  // namespace game
