/*
 * Hands the window's drawing and input to the scene that owns it, and points its camera's callback
 * at the view's own notifier for the view's lifetime.
 */
#include "framework/app/ActivityView.h"

#include "framework/app/ActivityScene.h"

namespace kafw {

ActivityView::ActivityView(ActivityScene& scene) : m_pScene(&scene), m_cameraNotifier{nullptr, nullptr}
{
    m_camera.SetCallback(&m_cameraNotifier);
}

ActivityView::~ActivityView()
{
    // Detached first, since the notifier is a member that is destroyed before the camera.
    m_camera.SetCallback(nullptr);
}

void ActivityView::Draw()
{
    m_pScene->Draw(*this);
}

bool ActivityView::HandleInput()
{
    return m_pScene->HandleInput(*this);
}

}  // namespace kafw
