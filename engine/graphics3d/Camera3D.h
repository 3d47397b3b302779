// The 3D camera: a placement that looks along its own -z axis with +y up, a
// symmetric perspective projection from a horizontal and a vertical field of
// view, and a world-space frustum rebuilt on every move (Draw excepted) for
// culling. The first camera constructed while none is current becomes the
// current camera until it is destroyed.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/graphics2d/View3D.h"
#include "engine/graphics3d/Frustum.h"
#include "engine/graphics3d/Matrix4.h"
#include "engine/graphics3d/Transformable.h"

namespace ka {

class Quaternion;

class Camera3D : public View3D {
public:
    typedef FixedPoint<long, 16u> Fixed;
    enum { kMatrixValues = 16 };

    // At the origin looking down -z; SetFrustum(45.0, 45.0, 1.0, 1000.0).
    Camera3D();
    virtual ~Camera3D();
    Camera3D(Camera3D const&) = delete;
    Camera3D& operator=(Camera3D const&) = delete;

    // The current camera, or null.
    static Camera3D* GetCurrentCamera() { return sm_pCurrentCamera; }

    // Full fields of view in degrees and the plane distances; rebuilds the
    // projection and the frustum. Where a quotient is undefined (a zero or
    // 180-degree angle, near equal to far) that projection entry keeps its
    // value, and a frustum plane that cannot be formed keeps its own.
    void SetFrustum(Fixed horizontal, Fixed vertical, Fixed near, Fixed far);

    // Each does the placement's operation of the same name and rebuilds the
    // frustum; the turns also measure yaw and pitch again.
    void SetPosition(Vector3 const& position);
    void MoveLocal(Vector3 const& v);
    void MoveWorld(Vector3 const& v);
    void RotateLocal(Quaternion const& q);
    void RotateWorld(Quaternion const& q);
    void SetRotation(Quaternion const& q);
    // Unit axes; yaw and pitch 0 without measuring.
    void ClearRotation();

    // yaw = GetVectorYaw(forward), pitch = GetVectorPitch(-forward).
    void ComputeEuler();
    // The six planes from the world matrix, the fields of view and the plane
    // distances.
    void UpdateFrustum();

    // Replaces the projection with 16 values in GL's column-major order (a
    // projection of one's own, such as an orthographic one for debug drawing);
    // the frustum keeps following the fields of view.
    void SetProjection(Fixed const* values);
    // Places the camera so that its view matrix is `values`, a rigid view
    // (rows of the upper 3x3 are the axes, translation -R . position); the
    // placement, yaw, pitch and frustum follow.
    void SetView(Fixed const* values);

    // Loads the projection into the current GL matrix, then turns it about z
    // by screen 0's orientation (1: -90 degrees, 2: +90, 3: 180). The caller
    // selects the projection matrix first.
    void ApplyProjection() const override;
    // Multiplies the current GL matrix by the view; the caller selects the
    // model-view matrix first.
    void ApplyView() const override;

    // Debug axes of the placement drawn 5 units behind it (along -forward);
    // the placement is moved there and back, the frustum left alone.
    void Draw();
    // Does nothing.
    void CreateLookAtMatrix();

    Transformable const& GetTransform() const { return m_Transform; }
    Matrix4 const& GetProjection() const { return m_Projection; }
    Matrix4 const& GetView() const { return m_Transform.GetViewMatrix(); }
    Frustum const& GetFrustum() const { return m_Frustum; }
    Fixed GetHorizontalAngle() const { return m_HorizontalAngle; }
    Fixed GetVerticalAngle() const { return m_VerticalAngle; }
    Fixed GetNear() const { return m_Near; }
    Fixed GetFar() const { return m_Far; }
    Fixed GetYaw() const { return m_Yaw; }
    Fixed GetPitch() const { return m_Pitch; }

private:
    Transformable m_Transform;
    Fixed m_HorizontalAngle;
    Fixed m_VerticalAngle;
    Fixed m_Near;
    Fixed m_Far;
    Matrix4 m_Projection;
    Frustum m_Frustum;
    Fixed m_Yaw;
    Fixed m_Pitch;

    static Camera3D* sm_pCurrentCamera;
};

}  // namespace ka
