// The one view of a scroller scene: a window with the scene's 2D camera that
// updates the camera and the backgrounds each frame and hands drawing and
// input to its scene.
#pragma once

#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/Window.h"

#include <cstdint>

namespace ka {
class Character;
}

namespace kafw {

class ScrollerScene;

// Keeps the window's type record. Main thread only.
class ScrollerView : public ka::Window {
public:
    // Visible, on the screen manager's current screen and of its whole-pixel
    // size; its camera becomes the current camera.
    explicit ScrollerView(ScrollerScene& scene);
    ~ScrollerView() override;

    // The camera with ms, then the scene's UpdateBackgrounds.
    void Update(std::uint32_t ms) override;
    // The scene's Draw.
    void Draw() override;
    // The scene's HandleInput.
    bool HandleInput() override;
    // The camera follows the character's position reference from now on
    // (null stops nothing and only forgets the character).
    virtual void TrackCharacter(ka::Character* character);

    ka::Camera& GetCamera() { return m_Camera; }
    ka::Camera const& GetCamera() const { return m_Camera; }
    ka::Character* GetTrackedCharacter() const { return m_pTracked; }

private:
    ScrollerScene* m_pScene;
    ka::Camera m_Camera;
    ka::Character* m_pTracked;  // not owned
};

}  // namespace kafw
