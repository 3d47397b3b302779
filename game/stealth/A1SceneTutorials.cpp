// Tutorials, the hint button and the highlight animations of a stealth level.
#include "game/stealth/A1Scene.h"

#include "engine/graphics2d/TileAnimation.h"

namespace game {

bool A1Scene::PlayTutorial(std::uint32_t)
{
    return false;
}

void A1Scene::PlayHint() {}

void A1Scene::Highlight(ka::Vector2) {}

void A1Scene::RemoveHighlights()
{
    while (!m_HighlightAnims.empty()) {
        ka::TileAnimation* const anim = m_HighlightAnims.front();
        m_HighlightAnims.pop_front();
        m_WorldAnimationEngine.RemoveAnimation(anim);
        delete anim;
    }
}

void A1Scene::HighlightFearMeter() {}

void A1Scene::HighlightPennant(bool) {}

void A1Scene::SetTutorialSkippable(bool skippable)
{
    m_bTutorialSkippable = skippable;
}

}  // namespace game
