// The window of a world scene: it owns the 2D camera the scene is drawn with.
// A concrete view draws (Draw stays pure) by calling the scene's drawing.
#pragma once

#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/Window.h"

#include <cstdint>

namespace kafw {

class WorldScene;

// Main thread only.
class WorldSceneView : public ka::Window {
public:
    // Visible, on the screen manager's current screen.
    explicit WorldSceneView(WorldScene& scene);
    ~WorldSceneView() override;

    // Updates the camera.
    void Update(std::uint32_t ms) override;
    void Draw() override = 0;

    WorldScene& GetScene() const { return m_Scene; }
    ka::Camera& GetCamera() { return m_Camera; }
    ka::Camera const& GetCamera() const { return m_Camera; }

protected:
    WorldScene& m_Scene;
    ka::Camera m_Camera;
};

}  // namespace kafw
