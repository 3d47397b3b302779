// The one window of an activity scene: the window manager draws it and
// offers it the frame's input, and it hands both to its scene. It holds the
// scene's 2D camera.
#pragma once

#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/CameraNotifier.h"
#include "engine/graphics2d/Window.h"

namespace kafw {

class ActivityScene;

class ActivityView : public ka::Window {
public:
    // Window defaults; a camera with a notifier of its own (both words zero).
    explicit ActivityView(ActivityScene& scene);
    ~ActivityView() override;

    // The scene's Draw(*this).
    void Draw() override;
    // The scene's HandleInput(*this).
    bool HandleInput() override;

    ka::Camera& GetCamera() { return m_camera; }
    ActivityScene& GetScene() { return *m_pScene; }

private:
    ka::Camera m_camera;
    ActivityScene* m_pScene;  // the owner
    ka::CameraNotifier m_cameraNotifier;
};

}  // namespace kafw
