/*
 * Forwards every window call to the owning scene's overlay, so the view keeps no drawing or state
 * of its own. Input goes to the scene rather than the overlay, so the scene can decide whether to
 * leave.
 */
#include "framework/app/DebugSettingsView.h"

#include "framework/app/DebugSettingsScene.h"

namespace kafw {

DebugSettingsView::DebugSettingsView(DebugSettingsScene& scene) : m_scene(scene) {}

DebugSettingsView::~DebugSettingsView() = default;

void DebugSettingsView::Draw()
{
    m_scene.GetOverlay().Draw();
}

void DebugSettingsView::Open()
{
    m_scene.GetOverlay().Open();
}

void DebugSettingsView::Close()
{
    m_scene.GetOverlay().Close();
}

std::uint32_t DebugSettingsView::GetWindowState() const
{
    return m_scene.GetOverlay().GetWindowState();
}

bool DebugSettingsView::HandleInput()
{
    return m_scene.HandleInput(*this);
}

}  // namespace kafw
