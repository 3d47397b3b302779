/*
 * Hands a window's frame work to its scene. Each update advances the camera before the scene
 * updates backgrounds from this view, and drawing and input go straight to the scene.
 */
#include "framework/level/ScrollerView.h"

#include "engine/character/Character.h"
#include "engine/graphics2d/ScreenManager.h"
#include "framework/level/ScrollerScene.h"

namespace kafw {

ScrollerView::ScrollerView(ScrollerScene& scene) : m_pScene(&scene), m_Camera(), m_pTracked(nullptr)
{
    SetVisible(true);
    SetScreen(ka::ScreenManager::Get());
}

ScrollerView::~ScrollerView() = default;

void ScrollerView::Update(std::uint32_t ms)
{
    m_Camera.Update(ms);
    m_pScene->UpdateBackgrounds(*this);
}

void ScrollerView::Draw()
{
    m_pScene->Draw(*this);
}

bool ScrollerView::HandleInput()
{
    return m_pScene->HandleInput(*this);
}

void ScrollerView::TrackCharacter(ka::Character* character)
{
    m_pTracked = character;
    // A null character is remembered but leaves the camera's current target in place.
    if (character != nullptr) {
        m_Camera.TrackToPosition(&character->GetPositionReference());
    }
}

}  // namespace kafw
