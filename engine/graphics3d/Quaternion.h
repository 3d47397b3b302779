// Rotation as a quaternion (x, y, z vector part, w scalar part) in 16.16.
// Angles are degrees. Every product is the 16.16 product (floor), truncated
// on its own; sums wrap in 32 bits. Nothing normalises on its own: only a
// unit axis gives a unit quaternion.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace ka {

class Matrix4;

class Quaternion {
public:
    typedef FixedPoint<long, 16u> Fixed;

    // The identity rotation (0, 0, 0, 1.0).
    Quaternion();
    Quaternion(Fixed xValue, Fixed yValue, Fixed zValue, Fixed wValue);
    // The turn by `angle` degrees about `axis` (not normalised).
    Quaternion(Vector3 const& axis, Fixed angle);
    // The turn taking `from` onto `to` (the shortest one for unit vectors),
    // divided by its length. Opposite vectors give a zero length: the
    // identity then, as no single turn is preferred.
    Quaternion(Vector3 const& from, Vector3 const& to);

    void Set(Fixed xValue, Fixed yValue, Fixed zValue, Fixed wValue);
    // Half the angle is the raw angle shifted right (raw -3 gives -2).
    void Set(Vector3 const& axis, Fixed angle);

    // (x, y, z, 0).
    Quaternion Pure() const;
    // (-x, -y, -z, w).
    Quaternion Conjugate() const;
    // The Hamilton product this . b.
    Quaternion operator*(Quaternion const& b) const;
    // The length (not its square).
    Fixed Norm() const;
    // The conjugate divided by the length (not its square), which for a unit
    // quaternion is the conjugate. The zero quaternion gives itself.
    Quaternion Inverse() const;

    // Writes all 16 values. Rows 0, 1, 2 of the upper 3x3 are the images of
    // the x, y and z axes under Transform, so the matrix applied to column
    // vectors turns by the conjugate; placement code relies on this layout.
    void ToMatrix(Matrix4& out) const;
    // v turned by this quaternion.
    Vector3 Transform(Vector3 const& v) const;

    // Always zero: kept for callers that ask, nothing is computed.
    Vector3 GetAxis() const;
    Fixed GetAngle() const;

    Fixed x;
    Fixed y;
    Fixed z;
    Fixed w;
};

}  // namespace ka
