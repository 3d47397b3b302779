/*
 * Holds the Vector2 operations too long for the header. normalize, safeNormalize, separation and
 * distance all go through magnitude, so its two ranges shape every one of them.
 */
#include "engine/core/Vector2.h"

#include <cmath>
#include <cstdlib>

namespace ka {

namespace {

// Below this raw size the 16.16 squares of both components cannot overflow their sum.
const std::int64_t kSmallBound = 0x7f0000;

}  // namespace

Vector2& Vector2::operator/=(Scalar s)
{
    // Putting raw 1 in place of 0 keeps FixedPoint's division from ever being handed a zero
    // divisor.
    Scalar const divisor = s.GetRaw() == 0 ? Scalar::FromRaw(1) : s;
    x /= divisor;
    y /= divisor;
    return *this;
}

Vector2 Vector2::project(Vector2 const& b) const
{
    return b * dot(b);
}

Vector2::Scalar Vector2::magnitude() const
{
    std::int64_t const rawX = x.GetRaw();
    std::int64_t const rawY = y.GetRaw();
    // Under 127.0 in both components, each square stays under 16129 and their sum under 32258,
    // inside the 16.16 limit of 32768.
    if (std::llabs(rawX) < kSmallBound && std::llabs(rawY) < kSmallBound) {
        return ka::sqrt(magnitudeSquared());
    }
    // Only whole parts are squared, in 64 bits: (300.7, 400.2) gives 300 and 400, whose squares
    // sum to 250000, root 500, returned as 500.0.
    std::int64_t const wholeX = x.ToInt();
    std::int64_t const wholeY = y.ToInt();
    std::uint32_t const root = u64_sqrt(static_cast<std::uint64_t>(wholeX * wholeX + wholeY * wholeY));
    return Scalar::FromRaw(static_cast<Scalar::RawType>(root << 16));
}

Vector2::Scalar Vector2::preciseMagnitude() const
{
    float const fx = x.ToFloat();
    float const fy = y.ToFloat();
    float const sum = fx * fx + fy * fy;
    // The root is scaled by 65536 so FromScaledDouble receives the raw 16.16 value.
    return Scalar::FromScaledDouble(std::sqrt(static_cast<double>(sum)) * 65536.0);
}

Vector2 Vector2::normalize() const
{
    return *this * (Scalar(1) / magnitude());
}

bool Vector2::safeNormalize(Vector2& out) const
{
    Scalar const length = magnitude();
    // The raw test is made before dividing by the length, so 1.0 / length never sees zero.
    if (length.GetRaw() == 0) {
        return false;
    }
    out = *this * (Scalar(1) / length);
    return true;
}

Vector2::Scalar Vector2::separation(Vector2 const& b) const
{
    return (*this - b).magnitude();
}

Vector2::Scalar Vector2::distance(Vector2 const& b) const
{
    return (*this + b).magnitude();
}

}  // namespace ka
