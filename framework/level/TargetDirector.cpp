/*
 * Places a camera behind a target on each Update. The stored yaw chases the target's heading at a
 * rate scaled by the frame time. The camera is then reset to the target's position, turned by that
 * yaw and a fixed tilt, and moved by the offset in its own turned frame. GetCameraDir and Draw
 * give a flattened direction and debug lines for the same setup.
 */
#include "framework/level/TargetDirector.h"

#include "engine/graphics3d/Camera3D.h"
#include "engine/graphics3d/Quaternion.h"
#include "engine/graphics3d/Transformable.h"
#include "engine/graphics3d/ViewFunctions.h"
#include "framework/level/KitMath.h"

#include <GLES/gl.h>

namespace kafw {

namespace {

typedef ka::Fixed Fixed;

const Fixed kHalfTurn = Fixed::FromRaw(0xb40000);  // 180.0
const Fixed kFullTurn = Fixed::FromRaw(0x1680000);  // 360.0
const ka::Vector3 kXAxis(Fixed(1), Fixed(), Fixed());
const ka::Vector3 kYAxis(Fixed(), Fixed(1), Fixed());

void DrawLine(ka::Vector3 const& from, ka::Vector3 const& to, GLfixed red, GLfixed green, GLfixed blue)
{
    // GL_FIXED reads 16.16 values, the same layout as Fixed's raw form, so the raw values go
    // straight to OpenGL; the caller must enable the vertex array.
    GLfixed const vertices[] = {from.x.GetRaw(), from.y.GetRaw(), from.z.GetRaw(),
                                to.x.GetRaw(),   to.y.GetRaw(),   to.z.GetRaw()};
    glColor4x(red, green, blue, Fixed(1).GetRaw());
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glDrawArrays(GL_LINES, 0, 2);
}

}  // namespace

TargetDirector::TargetDirector()
    : Director(), m_pTarget(nullptr), m_vOffset(), m_rTurnRate(4), m_rTilt(13), m_rYaw()
{
}

TargetDirector::~TargetDirector() = default;

void TargetDirector::HandleInput()
{
    if (m_pCamera != nullptr) {
        HandleRotationInput();
    }
}

void TargetDirector::HandleRotationInput() {}

void TargetDirector::SetCamera(ka::Camera3D* camera)
{
    Director::SetCamera(camera);
}

void TargetDirector::Update(std::uint32_t deltaMs)
{
    if (m_pTarget == nullptr || m_pCamera == nullptr) {
        return;
    }
    Fixed const heading = ka::GetVectorYaw(m_pTarget->GetForward());
    Fixed delta = heading - m_rYaw;
    // Takes the shorter way round: heading 10 with yaw 350 gives -340, which becomes 20.
    if (delta > kHalfTurn) {
        delta -= kFullTurn;
    } else if (delta < -kHalfTurn) {
        delta += kFullTurn;
    }
    Fixed const step = m_rTurnRate * delta * (Fixed(static_cast<int>(deltaMs)) / Fixed(1000));
    // Example: a delta of 90 over 100 ms gives a step of 4 x 90 x 0.1 = 36. Over 500 ms the step
    // of 180 would pass the heading, so the whole 90 is taken instead.
    m_rYaw += Abs(step) < Abs(delta) ? step : delta;
    if (m_rYaw > kFullTurn) {
        m_rYaw -= kFullTurn;
    } else if (m_rYaw < Fixed()) {
        m_rYaw += kFullTurn;
    }
    m_pCamera->ClearRotation();
    m_pCamera->SetPosition(m_pTarget->GetPosition());
    m_pCamera->RotateLocal(ka::Quaternion(kYAxis, -m_rYaw));
    m_pCamera->RotateLocal(ka::Quaternion(kXAxis, m_rTilt));
    // The offset is applied last, so it runs along the camera's turned and tilted axes rather than
    // the world's.
    m_pCamera->MoveLocal(m_vOffset);
}

void TargetDirector::GetCameraDir(ka::Vector3& dir, ka::Vector3& offset) const
{
    ka::Vector3 const camera = m_pCamera != nullptr ? m_pCamera->GetTransform().GetPosition() : ka::Vector3();
    if (m_pTarget != nullptr) {
        offset = m_pTarget->GetWorldMatrix().FastTransformNormal(m_vOffset);
        dir = m_pTarget->GetPosition() + offset - camera;
    } else {
        // Without a target the offset stays in world axes, and dir runs from the camera to that
        // point.
        offset = m_vOffset;
        dir = offset - camera;
    }
    if (dir == ka::Vector3()) {
        dir = ka::Vector3(Fixed(), Fixed(), Fixed(-1));
    }
    dir.y = Fixed();
    // Straight above or below flattens to nothing: it stays the zero vector.
    ka::Vector3 normalised;
    dir = dir.safeNormalize(normalised) ? normalised : ka::Vector3();
}

void TargetDirector::Draw() const
{
    if (m_pTarget == nullptr) {
        return;
    }
    ka::Vector3 dir;
    ka::Vector3 offset;
    GetCameraDir(dir, offset);
    ka::Vector3 const& position = m_pTarget->GetPosition();
    GLfixed const one = Fixed(1).GetRaw();
    glEnableClientState(GL_VERTEX_ARRAY);
    DrawLine(position, position + offset, one, 0, 0);
    DrawLine(position, position + dir, 0, one, 0);
    DrawLine(position, position + m_pTarget->GetForward(), 0, 0, one);
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace kafw
