/*
 * Steers a 3D camera from a controller and a touch source. Held buttons move it along its own
 * axes, or along the world's while the world-axes button is held. A drag on the first touch turns
 * it. In free mode the turns add up on the camera; otherwise pitch and yaw are summed, pitch is
 * limited to 90 degrees, and the rotation is rebuilt each frame.
 */
#include "framework/level/FlyThroughDirector.h"

#include "engine/core/Controller.h"
#include "engine/graphics2d/Screen.h"
#include "engine/graphics3d/Camera3D.h"
#include "engine/graphics3d/Quaternion.h"

namespace kafw {

namespace {

typedef ka::Fixed Fixed;

const std::uint32_t kWorldAxes = 0x40u;  // left shoulder
const Fixed kPitchLimit = Fixed::FromRaw(0x5a0000);  // 90.0
const ka::Vector3 kXAxis(Fixed(1), Fixed(), Fixed());
const ka::Vector3 kYAxis(Fixed(), Fixed(1), Fixed());

struct ButtonMove {
    std::uint32_t button;
    ka::Vector3 direction;  // times the move step
};

// Each held button moves by its direction times the step; several held buttons add up within one
// frame.
const ButtonMove kMoves[] = {
    {0x2u, ka::Vector3(Fixed(), Fixed(), Fixed(1))},  {0x1u, ka::Vector3(Fixed(), Fixed(), Fixed(-1))},
    {0x4u, ka::Vector3(Fixed(1), Fixed(), Fixed())},  {0x8u, ka::Vector3(Fixed(-1), Fixed(), Fixed())},
    {0x10u, ka::Vector3(Fixed(), Fixed(1), Fixed())}, {0x20u, ka::Vector3(Fixed(), Fixed(-1), Fixed())},
};

}  // namespace

FlyThroughDirector::FlyThroughDirector()
    : Director(),
      m_pTouchSource(nullptr),
      m_pController(nullptr),
      m_vLastTouch(),
      m_rMoveStep(1),
      m_rRotationScale(1),
      m_rPitch(),
      m_rYaw(),
      m_bFreeRotation(false)
{
}

FlyThroughDirector::~FlyThroughDirector() = default;

void FlyThroughDirector::HandleInput()
{
    if (m_pCamera == nullptr) {
        return;
    }
    // Rotation comes first, so a local move in the same frame follows the new orientation.
    HandleRotationInput();
    HandleTranslationInput();
}

void FlyThroughDirector::HandleTranslationInput()
{
    if (m_pController == nullptr || m_pCamera == nullptr) {
        return;
    }
    std::uint32_t const held = m_pController->GetHeldButtons(0xffffffffu);
    bool const world = (held & kWorldAxes) != 0u;
    for (ButtonMove const& move : kMoves) {
        if ((held & move.button) == 0u) {
            continue;
        }
        ka::Vector3 const v = move.direction * m_rMoveStep;
        if (world) {
            m_pCamera->MoveWorld(v);
        } else {
            m_pCamera->MoveLocal(v);
        }
    }
}

void FlyThroughDirector::HandleRotationInput()
{
    if (m_pTouchSource == nullptr || m_pCamera == nullptr || m_pTouchSource->GetTouchStates().empty()) {
        return;
    }
    ka::Screen::MultiTouchState const& touch = m_pTouchSource->GetTouchStates().front();
    // A fresh press only records where it started, so the camera does not jump from an old point.
    if (touch.m_bPressed) {
        m_vLastTouch = touch.m_lastPosition;
        return;
    }
    if (!touch.m_bDown || touch.m_lastPosition == m_vLastTouch) {
        return;
    }
    // e.g. a 10-pixel drag with scale 0.5 turns the camera by 5 degrees.
    ka::Vector2 const delta = (touch.m_lastPosition - m_vLastTouch) * m_rRotationScale;
    m_vLastTouch = touch.m_lastPosition;
    // Free mode turns the camera further from where it is and leaves the summed pitch and yaw
    // untouched.
    if (m_bFreeRotation) {
        if (delta.y != Fixed()) {
            m_pCamera->RotateLocal(ka::Quaternion(kXAxis, delta.y));
        }
        if (delta.x != Fixed()) {
            m_pCamera->RotateLocal(ka::Quaternion(kYAxis, delta.x));
        }
        return;
    }
    m_rPitch += delta.y;
    m_rYaw += delta.x;
    // e.g. a pitch of 80 plus a drag of 20 is held at 90.
    if (m_rPitch > kPitchLimit) {
        m_rPitch = kPitchLimit;
    } else if (m_rPitch < -kPitchLimit) {
        m_rPitch = -kPitchLimit;
    }
    // Reset to no rotation, then pitch and yaw are applied in that order, so that yaw does not
    // tilt the horizon.
    m_pCamera->SetRotation(ka::Quaternion(kXAxis, Fixed()));
    m_pCamera->RotateLocal(ka::Quaternion(kXAxis, m_rPitch));
    // The world's up, in the camera's own frame: yaw turns about it.
    ka::Vector3 const up = m_pCamera->GetTransform().GetViewMatrix().FastTransformNormal(kYAxis);
    m_pCamera->RotateLocal(ka::Quaternion(up, m_rYaw));
}

}  // namespace kafw
