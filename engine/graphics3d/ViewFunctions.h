// Free functions of the 3D view code. Angles are 16.16 degrees: yaw from +z
// toward +x in [0, 360), pitch the elevation in [-90, 90].
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace ka {

class Window;

// 180 / pi in 16.16: radians (16.16) times this, as a 16.16 product, are degrees.
constexpr std::int32_t kRadiansToDegreesRaw = 3754939;

// atan2(v.x, v.z) in degrees, 360 added when negative: 0 along +z, 90 along +x.
FixedPoint<long, 16u> GetVectorYaw(Vector3 const& v);
// The elevation of v, measured in whichever vertical plane (y-z or x-y) v lies
// closer to; the zero vector gives 0.
FixedPoint<long, 16u> GetVectorPitch(Vector3 const& v);

// A look-at rotation in Matrix4 order: rows s, u, -f with f = normalize(target
// - eye), s = normalize(f x up), u = s x f; m3, m7, m11 and the translation 0,
// m15 1.0 (the eye is not applied). The identity when eye and target meet or
// up lies along the view direction.
void CreateLookAtMatrix(FixedPoint<long, 16u>* out, Vector3 const& eye, Vector3 const& target, Vector3 const& up);

// Loads a perspective projection for the window: identity, the turn for its
// screen's orientation, then a symmetric frustum of vertical field `fov`
// (degrees) and the window's width/height aspect; leaves the model-view
// matrix selected. A null window changes nothing; a zero height or a fov of
// 180 degrees leaves out the frustum.
void ApplyPerspectiveProjection(Window const* window, FixedPoint<long, 16u> fov, FixedPoint<long, 16u> near,
                                FixedPoint<long, 16u> far);

}  // namespace ka
