/*
 * A window that forwards drawing and input to its owning NisScene, passing itself so the scene can
 * read the view's screen.
 */
#include "framework/app/NisView.h"

#include "framework/app/NisScene.h"

namespace kafw {

NisView::NisView(NisScene& scene) : m_scene(scene) {}

NisView::~NisView() = default;

void NisView::Draw()
{
    m_scene.Draw(*this);
}

bool NisView::HandleInput()
{
    return m_scene.HandleInput(*this);
}

}  // namespace kafw
