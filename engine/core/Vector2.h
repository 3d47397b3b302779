// Two-component vector of 16.16 numbers: positions, velocities, offsets, sizes
// and normals. A plain value type; every product is the 16.16 product of
// FixedPoint, formed before any sum, and sums wrap in 32 bits.
#pragma once

#include "engine/core/FixedPoint.h"

namespace ka {

class Vector2 {
public:
    typedef FixedPoint<long, 16u> Scalar;

    constexpr Vector2() : x(), y() {}
    constexpr Vector2(Scalar xValue, Scalar yValue) : x(xValue), y(yValue) {}

    Vector2& operator+=(Vector2 const& b)
    {
        x += b.x;
        y += b.y;
        return *this;
    }
    Vector2& operator-=(Vector2 const& b)
    {
        x -= b.x;
        y -= b.y;
        return *this;
    }
    Vector2& operator*=(Scalar s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Componentwise product.
    Vector2& operator*=(Vector2 const& b)
    {
        x *= b.x;
        y *= b.y;
        return *this;
    }
    // A zero divisor is taken as the raw value 1 (1/65536).
    Vector2& operator/=(Scalar s);

    Scalar dot(Vector2 const& b) const { return x * b.x + y * b.y; }
    // The scalar x * b.y - y * b.x.
    Scalar cross(Vector2 const& b) const { return x * b.y - y * b.x; }
    // (y, -x).
    Vector2 perpendicular() const { return Vector2(y, -x); }
    // b scaled by dot(b); b is not divided by its squared length, so this is the
    // projection only for a b of length 1.0.
    Vector2 project(Vector2 const& b) const;

    Scalar magnitudeSquared() const { return x * x + y * y; }
    // Below 127.0 in both components: sqrt of the 16.16 sum of squares; else the
    // integer root of the whole parts' squares, a whole number.
    Scalar magnitude() const;
    // Length through single-precision squares and the C library's sqrt.
    Scalar preciseMagnitude() const;
    // Each component times 1.0 / magnitude(); a zero vector is outside its
    // domain (the division asserts): use safeNormalize where one can occur.
    Vector2 normalize() const;
    // False, out untouched, when magnitude() is 0; else out = normalize().
    bool safeNormalize(Vector2& out) const;
    // magnitude() of this - b.
    Scalar separation(Vector2 const& b) const;
    // magnitude() of this + b (the sum, not the difference).
    Scalar distance(Vector2 const& b) const;

    friend Vector2 operator+(Vector2 a, Vector2 const& b) { return a += b; }
    friend Vector2 operator-(Vector2 a, Vector2 const& b) { return a -= b; }
    friend Vector2 operator*(Vector2 a, Scalar s) { return a *= s; }
    friend Vector2 operator*(Scalar s, Vector2 a) { return a *= s; }
    friend Vector2 operator/(Vector2 a, Scalar s) { return a /= s; }
    Vector2 operator-() const { return Vector2(-x, -y); }

    friend bool operator==(Vector2 const& a, Vector2 const& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(Vector2 const& a, Vector2 const& b) { return !(a == b); }

    Scalar x;
    Scalar y;
};

}  // namespace ka
