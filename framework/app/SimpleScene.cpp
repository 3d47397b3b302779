/*
 * Registers the scene type under ka::Scene and reports a single view, the stored window, for
 * whatever index is asked.
 */
#include "framework/app/SimpleScene.h"

namespace kafw {

KA_DEFINE_TYPE_INFO(SimpleScene, ka::Scene);

SimpleScene::SimpleScene() : m_pView(nullptr) {}

SimpleScene::~SimpleScene() = default;

std::uint32_t SimpleScene::GetNumViews()
{
    return 1;
}

ka::Window* SimpleScene::GetView(std::uint32_t)
{
    return m_pView;
}

}  // namespace kafw
