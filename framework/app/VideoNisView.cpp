/*
 * Passes the window's draw and input calls on to its scene, with itself as the view.
 */
#include "framework/app/VideoNisView.h"

#include "framework/app/VideoNisScene.h"

namespace kafw {

VideoNisView::VideoNisView(VideoNisScene& scene) : m_scene(scene) {}

VideoNisView::~VideoNisView() = default;

void VideoNisView::Draw()
{
    m_scene.Draw(*this);
}

bool VideoNisView::HandleInput()
{
    return m_scene.HandleInput(*this);
}

}  // namespace kafw
