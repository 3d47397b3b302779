// The framework's scene 3: the debug settings overlay shown through one view.
// The buttons and corner taps that move the overlay between the list of
// groups and a group also leave the scene when the overlay cannot use them
// (B or the top-left corner at the list of groups, A or the top-right corner
// inside a group): the scene then ends with exit reason 2, and the scene it
// was opened from comes back. Each visit builds a new scene, so the overlay
// starts at the list of groups. Main thread only.
#pragma once

#include "engine/core/Scene.h"
#include "framework/app/DebugSettingsOverlay.h"
#include "framework/app/DebugSettingsView.h"

#include <cstdint>

namespace kafw {

class DebugSettingsScene : public ka::Scene {
    KA_DECLARE_TYPE_INFO()

    // The overlay and the view cover the current screen from (0, 0).
    DebugSettingsScene();
    ~DebugSettingsScene() override;

    // Nothing.
    void Enter() override;
    void Leave() override;
    // The overlay's update.
    void Update(std::uint32_t elapsedMs) override;
    std::uint32_t GetNumViews() override;
    // The one view, whatever the index.
    ka::Window* GetView(std::uint32_t index) override;

    // The frame's input through the view: the overlay's first; a leave request
    // it did not use ends the scene. Always true: nothing behind sees it.
    bool HandleInput(DebugSettingsView const& view);

    DebugSettingsOverlay& GetOverlay() { return m_overlay; }

private:
    DebugSettingsOverlay m_overlay;
    DebugSettingsView m_view;
};

}  // namespace kafw
