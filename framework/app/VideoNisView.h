// The one window of a video cut-scene: the window manager draws it and
// offers it the frame's input, and it hands both to its scene.
#pragma once

#include "engine/graphics2d/Window.h"

namespace kafw {

class VideoNisScene;

class VideoNisView : public ka::Window {
public:
    // Window defaults: closed, at (0, 0), size (0, 0), depth 0, visible.
    explicit VideoNisView(VideoNisScene& scene);
    ~VideoNisView() override;

    // The scene's Draw(*this).
    void Draw() override;
    // The scene's HandleInput(*this).
    bool HandleInput() override;

private:
    VideoNisScene& m_scene;
};

}  // namespace kafw
