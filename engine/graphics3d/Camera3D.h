// The 3D camera: its projection and view matrices, which it loads into the
// current GL matrices. For now it holds only what the debug overlay draws
// through; the placement and frustum join it with the rest of 3D rendering.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/graphics2d/View3D.h"

namespace ka {

class Camera3D : public View3D {
public:
    typedef FixedPoint<long, 16u> Fixed;
    enum { kMatrixValues = 16 };

    // Both matrices zero.
    Camera3D();
    virtual ~Camera3D();
    Camera3D(Camera3D const&) = delete;
    Camera3D& operator=(Camera3D const&) = delete;

    // Replaces the matrix with 16 values in GL's column-major order.
    void SetProjection(Fixed const* values);
    void SetView(Fixed const* values);
    Fixed const* GetProjection() const { return m_Projection; }
    Fixed const* GetView() const { return m_View; }

    // Loads the projection into the current GL matrix, then turns it about z
    // by screen 0's orientation (1: -90 degrees, 2: +90, 3: 180). The caller
    // selects the projection matrix first.
    void ApplyProjection() const override;
    // Multiplies the current GL matrix by the view; the caller selects the
    // model-view matrix first.
    void ApplyView() const override;

private:
    Fixed m_Projection[kMatrixValues];
    Fixed m_View[kMatrixValues];
};

}  // namespace ka
