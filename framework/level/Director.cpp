/*
 * Holds the camera pointer that the directors steer. Both per-frame calls are empty here.
 */
#include "framework/level/Director.h"

namespace kafw {

Director::Director() : m_pCamera(nullptr) {}

Director::~Director() = default;

void Director::HandleInput() {}

void Director::Update(std::uint32_t) {}

void Director::SetCamera(ka::Camera3D* camera)
{
    m_pCamera = camera;
}

}  // namespace kafw
