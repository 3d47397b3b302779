/*
 * Makes the window visible on the screen manager's current screen when it is built; each Update
 * advances only the owned camera.
 */
#include "framework/level/WorldSceneView.h"

#include "engine/graphics2d/ScreenManager.h"

namespace kafw {

WorldSceneView::WorldSceneView(WorldScene& scene) : m_Scene(scene), m_Camera()
{
    SetVisible(true);
    SetScreen(ka::ScreenManager::Get());
}

WorldSceneView::~WorldSceneView() = default;

void WorldSceneView::Update(std::uint32_t ms)
{
    m_Camera.Update(ms);
}

}  // namespace kafw
