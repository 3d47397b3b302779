// The debug settings scene's window: it shows the scene's overlay and hands
// the frame's input to the scene. Open exactly when the overlay is.
#pragma once

#include "engine/graphics2d/Window.h"

#include <cstdint>

namespace kafw {

class DebugSettingsScene;

class DebugSettingsView : public ka::Window {
public:
    // Visible, at (0, 0) with size (0, 0), showing scene's overlay.
    explicit DebugSettingsView(DebugSettingsScene& scene);
    ~DebugSettingsView() override;

    // The overlay's Draw, Open, Close and window state.
    void Draw() override;
    void Open() override;
    void Close() override;
    std::uint32_t GetWindowState() const override;
    // The scene's HandleInput(*this).
    bool HandleInput() override;

private:
    DebugSettingsScene& m_scene;
};

}  // namespace kafw
