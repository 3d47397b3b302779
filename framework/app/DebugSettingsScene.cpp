/*
 * Ties the overlay to one view. The constructor places both on the current screen; Update forwards
 * to the overlay; the view hands its input back to HandleInput. There the overlay acts first, and
 * A, B or a corner tap that the overlay did not use ends the scene.
 */
#include "framework/app/DebugSettingsScene.h"

#include "engine/graphics2d/ScreenManager.h"
#include "framework/app/SceneManager.h"

namespace kafw {

namespace {

// The same bits the overlay uses for A and B.
const std::uint32_t kButtonA = 0x10;
const std::uint32_t kButtonB = 0x20;

}  // namespace

KA_DEFINE_TYPE_INFO(DebugSettingsScene, ka::Scene);

DebugSettingsScene::DebugSettingsScene() : m_view(*this)
{
    ka::Screen* const screen = ka::ScreenManager::Get();
    m_view.SetScreen(screen);
    m_view.SetPosition(ka::Vector2());
    m_overlay.SetScreen(screen);
    m_overlay.SetPosition(ka::Vector2());
    // The overlay copies the view's size once, here.
    m_overlay.SetSize(m_view.GetSize());
    m_overlay.Initialize();
}

DebugSettingsScene::~DebugSettingsScene() = default;

void DebugSettingsScene::Enter() {}

void DebugSettingsScene::Leave() {}

void DebugSettingsScene::Update(std::uint32_t elapsedMs)
{
    m_overlay.Update(elapsedMs);
}

std::uint32_t DebugSettingsScene::GetNumViews()
{
    return 1;
}

ka::Window* DebugSettingsScene::GetView(std::uint32_t)
{
    return &m_view;
}

bool DebugSettingsScene::HandleInput(DebugSettingsView const&)
{
    bool const used = m_overlay.HandleInput();
    // The input is read again to see which buttons and taps the overlay was given.
    DebugSettingsOverlay::InputState const input = DebugSettingsOverlay::ReadInput();
    bool const leave = (input.triggered & (kButtonA | kButtonB)) != 0u || input.topLeftTap || input.topRightTap;
    // Example: B at the list of groups is unused, so the scene finishes; B inside a group is used
    // to go back to the groups, and the scene stays.
    if (leave && !used && SceneManager::sm_pInstance != nullptr) {
        SceneManager::sm_pInstance->DoneScene(ExitReason::eExitReason2);
    }
    return true;
}

}  // namespace kafw
