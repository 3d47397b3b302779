/*
 * Perspective camera. SetFrustum builds a GL-style projection from field-of-view angles and clip
 * distances, and every change of angles, position or rotation rebuilds the six world-space culling
 * planes from the transform. Rotation calls also refresh the cached yaw and pitch from the forward
 * vector. The first camera constructed becomes the current camera until it is destroyed, and
 * ApplyProjection and ApplyView feed its matrices to fixed-point GL.
 */
#include "engine/graphics3d/Camera3D.h"

#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics3d/Quaternion.h"
#include "engine/graphics3d/SafeQuotient.h"
#include "engine/graphics3d/ViewFunctions.h"

#include <GLES/gl.h>

namespace ka {

namespace {

typedef Camera3D::Fixed Fixed;

Fixed Half(Fixed angle)
{
    // Halves by shifting the raw 16.16 value; a negative angle rounds down.
    return Fixed::FromRaw(angle.GetRaw() >> 1);
}

// Sets `plane` from the normalised normal; false, plane untouched, for a
// zero normal.
bool SetPlaneFrom(Frustum& frustum, Frustum::ePlane plane, Vector3 const& normal, Vector3 const& point)
{
    Vector3 unit;
    if (!normal.safeNormalize(unit)) {
        return false;
    }
    frustum.SetPlane(plane, unit, point);
    return true;
}

}  // namespace

Camera3D* Camera3D::sm_pCurrentCamera = nullptr;

Camera3D::Camera3D()
    : m_Transform(), m_HorizontalAngle(), m_VerticalAngle(), m_Near(), m_Far(), m_Projection(), m_Frustum(), m_Yaw(),
      m_Pitch()
{
    // Default field of view is 45 by 45 degrees, clipping from 1 to 1000.
    SetFrustum(Fixed(45), Fixed(45), Fixed(1), Fixed(1000));
    // Only the first live camera registers; a later camera never replaces it, and destroying a
    // camera that is not current leaves the pointer alone.
    if (sm_pCurrentCamera == nullptr) {
        sm_pCurrentCamera = this;
    }
}

Camera3D::~Camera3D()
{
    if (sm_pCurrentCamera == this) {
        sm_pCurrentCamera = nullptr;
    }
}

void Camera3D::SetFrustum(Fixed horizontal, Fixed vertical, Fixed near, Fixed far)
{
    m_HorizontalAngle = horizontal;
    m_VerticalAngle = vertical;
    m_Near = near;
    m_Far = far;

    Matrix4 projection;
    // The diagonal starts from the previous values, so a term whose tangent fails keeps its old
    // value instead of resetting.
    projection.m[0] = m_Projection.m[0];
    projection.m[5] = m_Projection.m[5];
    projection.m[10] = m_Projection.m[10];
    projection.m[14] = m_Projection.m[14];
    Fixed const twiceNear = near + near;
    Fixed tangent;
    if (SafeTan(Half(horizontal), tangent)) {
        Fixed const halfWidth = near * tangent;
        // m[0] = 2n / (2n tan(h/2)) = 1 / tan(h/2); for the default 45 degrees, tan 22.5 is about
        // 0.414, giving about 2.414.
        SafeQuotient(twiceNear, halfWidth + halfWidth, projection.m[0]);
    }
    if (SafeTan(Half(vertical), tangent)) {
        Fixed const halfHeight = near * tangent;
        SafeQuotient(twiceNear, halfHeight + halfHeight, projection.m[5]);
    }
    // With near 1 and far 1000, m[10] = -1001 / 999, about -1.002, and m[14] = -2000 / 999, about
    // -2.002; m[11] = -1 puts -z into w for the perspective divide.
    SafeQuotient(-(far + near), far - near, projection.m[10]);
    projection.m[11] = Fixed(-1);
    SafeQuotient(-(twiceNear * far), far - near, projection.m[14]);
    m_Projection = projection;

    UpdateFrustum();
}

void Camera3D::SetPosition(Vector3 const& position)
{
    m_Transform.SetPosition(position);
    UpdateFrustum();
}

void Camera3D::MoveLocal(Vector3 const& v)
{
    m_Transform.MoveLocal(v);
    UpdateFrustum();
}

void Camera3D::MoveWorld(Vector3 const& v)
{
    m_Transform.MoveWorld(v);
    UpdateFrustum();
}

void Camera3D::RotateLocal(Quaternion const& q)
{
    m_Transform.RotateLocal(q);
    ComputeEuler();
    UpdateFrustum();
}

void Camera3D::RotateWorld(Quaternion const& q)
{
    m_Transform.RotateWorld(q);
    ComputeEuler();
    UpdateFrustum();
}

void Camera3D::SetRotation(Quaternion const& q)
{
    m_Transform.SetRotation(q);
    ComputeEuler();
    UpdateFrustum();
}

void Camera3D::ClearRotation()
{
    m_Transform.ClearRotation();
    m_Yaw = Fixed();
    m_Pitch = Fixed();
    UpdateFrustum();
}

// Yaw and pitch are always derived from the forward vector, never stored on their own, so they
// follow every rotation call.
void Camera3D::ComputeEuler()
{
    Vector3 const& forward = m_Transform.GetForward();
    m_Yaw = GetVectorYaw(forward);
    m_Pitch = GetVectorPitch(-forward);
}

void Camera3D::UpdateFrustum()
{
    Fixed tx;
    Fixed ty;
    // When either half-angle has no tangent, all six planes keep their previous values.
    if (!SafeTan(Half(m_HorizontalAngle), tx) || !SafeTan(Half(m_VerticalAngle), ty)) {
        return;
    }
    // Half extents of the near and far rectangles in camera space, where the camera looks down -z.
    Fixed const nx = m_Near * tx;
    Fixed const ny = m_Near * ty;
    Fixed const fx = m_Far * tx;
    Fixed const fy = m_Far * ty;
    Matrix4 const& M = m_Transform.GetWorldMatrix();
    Vector3 const ntl = M.FastTransformPoint(Vector3(-nx, ny, -m_Near));
    Vector3 const ntr = M.FastTransformPoint(Vector3(nx, ny, -m_Near));
    Vector3 const nbl = M.FastTransformPoint(Vector3(-nx, -ny, -m_Near));
    Vector3 const nbr = M.FastTransformPoint(Vector3(nx, -ny, -m_Near));
    Vector3 const ftl = M.FastTransformPoint(Vector3(-fx, fy, -m_Far));
    Vector3 const ftr = M.FastTransformPoint(Vector3(fx, fy, -m_Far));
    // Seven corners suffice, because each side plane needs only three of them.
    Vector3 const fbr = M.FastTransformPoint(Vector3(fx, -fy, -m_Far));

    // The camera's +z axis in world space, not normalised.
    Vector3 const dir
        = M.FastTransformPoint(Vector3(Fixed(), Fixed(), Fixed(1))) - M.FastTransformPoint(Vector3());
    // The near and far normals point opposite ways along the view axis; they take dir as it is,
    // while the side normals go through safeNormalize.
    m_Frustum.SetPlane(Frustum::eNear, -dir, M.FastTransformPoint(Vector3(Fixed(), Fixed(), -m_Near)));
    m_Frustum.SetPlane(Frustum::eFar, dir, M.FastTransformPoint(Vector3(Fixed(), Fixed(), -m_Far)));
    // Each side normal is the cross product of two edges leaving a corner on that side; the
    // operand order fixes which way it faces. A degenerate side with a zero normal keeps its old
    // plane.
    SetPlaneFrom(m_Frustum, Frustum::eLeft, (nbl - ntl).cross(ftl - ntl), ntl);
    SetPlaneFrom(m_Frustum, Frustum::eBottom, (fbr - nbr).cross(nbl - nbr), nbl);
    SetPlaneFrom(m_Frustum, Frustum::eRight, (ntr - nbr).cross(fbr - nbr), nbr);
    SetPlaneFrom(m_Frustum, Frustum::eTop, (ntl - ntr).cross(ftr - ntr), ntr);
}

void Camera3D::SetProjection(Fixed const* values)
{
    // Only the matrix is replaced; the stored angles, distances and culling planes are left
    // unchanged.
    m_Projection.Set(values);
}

void Camera3D::SetView(Fixed const* values)
{
    Matrix4 const view(values);
    // The rows of the view rotation are the camera's axes, and its position is the negated
    // translation carried back through them.
    Vector3 const right = view.GetRow(0);
    Vector3 const up = view.GetRow(1);
    Vector3 const forward = view.GetRow(2);
    Vector3 const t = view.GetTranslationPortion();
    m_Transform.SetAxes(right, up, forward);
    m_Transform.SetPosition(-(right * t.x + up * t.y + forward * t.z));
    ComputeEuler();
    UpdateFrustum();
}

void Camera3D::ApplyProjection() const
{
    GLfixed matrix[kMatrixValues];
    m_Projection.CopyRaw(matrix);
    glLoadMatrixx(matrix);

    ScreenManager const* const screen = ScreenManager::Get();
    // Then rotates for the device orientation, using 0 when there is no screen manager.
    RotateForOrientation(screen != nullptr ? screen->GetOrientation() : 0u);
}

void Camera3D::ApplyView() const
{
    GLfixed matrix[kMatrixValues];
    m_Transform.GetViewMatrix().CopyRaw(matrix);
    // Multiplies rather than loads, so the view composes with the model-view the caller already
    // set.
    glMultMatrixx(matrix);
}

void Camera3D::Draw()
{
    Vector3 const saved = m_Transform.GetPosition();
    // Draws the transform as if it stood 5 units behind the camera, then restores the position;
    // the frustum is not rebuilt because the transform is changed directly and ends where it
    // started.
    m_Transform.SetPosition(saved - m_Transform.GetForward() * Fixed(5));
    m_Transform.Draw();
    m_Transform.SetPosition(saved);
}

void Camera3D::CreateLookAtMatrix()
{
}

}  // namespace ka
