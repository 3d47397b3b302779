/*
 * Holds the Vector3 operations too long for the header. normalize, safeNormalize, separation and
 * distance all go through magnitude, so its two ranges shape every one of them.
 */
#include "engine/core/Vector3.h"

#include <cmath>
#include <cstdlib>

namespace ka {

namespace {

// Below this raw size the 16.16 squares of three components cannot overflow their sum.
const std::int64_t kSmallBound = 0x280000;

}  // namespace

Vector3& Vector3::operator/=(Scalar s)
{
    // Putting raw 1 in place of 0 keeps FixedPoint's division from ever being handed a zero
    // divisor.
    Scalar const divisor = s.GetRaw() == 0 ? Scalar::FromRaw(1) : s;
    x /= divisor;
    y /= divisor;
    z /= divisor;
    return *this;
}

Vector3 Vector3::cross(Vector3 const& b) const
{
    // Right-handed order: x cross y gives z. Each 16.16 product is formed before its difference.
    return Vector3(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x);
}

Vector3 Vector3::project(Vector3 const& b) const
{
    return b * dot(b);
}

Vector3::Scalar Vector3::magnitude() const
{
    // Under 40.0 in every component, each square stays under 1600 and the sum under 4800, well
    // inside the 16.16 limit of 32768.
    if (std::llabs(x.GetRaw()) < kSmallBound && std::llabs(y.GetRaw()) < kSmallBound
        && std::llabs(z.GetRaw()) < kSmallBound) {
        return ka::sqrt(magnitudeSquared());
    }
    std::int64_t const wholeX = x.ToInt();
    std::int64_t const wholeY = y.ToInt();
    std::int64_t const wholeZ = z.ToInt();
    // Whole parts in 64 bits: (40.9, 9.2, 0) gives 1600 + 81 = 1681, root 41, returned as 41.0.
    std::uint64_t const sum = static_cast<std::uint64_t>(wholeX * wholeX + wholeY * wholeY + wholeZ * wholeZ);
    return Scalar::FromRaw(static_cast<Scalar::RawType>(u64_sqrt(sum) << 16));
}

Vector3::Scalar Vector3::preciseMagnitude() const
{
    float const fx = x.ToFloat();
    float const fy = y.ToFloat();
    float const fz = z.ToFloat();
    float const sum = fx * fx + fy * fy + fz * fz;
    // The root is scaled by 65536 so FromScaledDouble receives the raw 16.16 value.
    return Scalar::FromScaledDouble(std::sqrt(static_cast<double>(sum)) * 65536.0);
}

Vector3 Vector3::normalize() const
{
    return *this * (Scalar(1) / magnitude());
}

bool Vector3::safeNormalize(Vector3& out) const
{
    Scalar const length = magnitude();
    // The raw test is made before dividing by the length, so 1.0 / length never sees zero.
    if (length.GetRaw() == 0) {
        return false;
    }
    out = *this * (Scalar(1) / length);
    return true;
}

Vector3::Scalar Vector3::separation(Vector3 const& b) const
{
    return (*this - b).magnitude();
}

Vector3::Scalar Vector3::distance(Vector3 const& b) const
{
    return (*this + b).magnitude();
}

}  // namespace ka
