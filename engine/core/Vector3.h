// Three-component vector of 16.16 numbers: positions with depth in z, 3-D
// offsets and normals, and RGB modulation colours (x red, y green, z blue).
// The arithmetic is that of Vector2: 16.16 products, sums wrapping in 32 bits.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

namespace ka {

class Vector3 {
public:
    typedef FixedPoint<long, 16u> Scalar;

    constexpr Vector3() : x(), y(), z() {}
    constexpr Vector3(Scalar xValue, Scalar yValue, Scalar zValue) : x(xValue), y(yValue), z(zValue) {}
    // x and y of v, z = 0.
    explicit constexpr Vector3(Vector2 const& v) : x(v.x), y(v.y), z() {}
    constexpr Vector3(Vector2 const& v, Scalar zValue) : x(v.x), y(v.y), z(zValue) {}

    Vector3& operator+=(Vector3 const& b)
    {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    Vector3& operator-=(Vector3 const& b)
    {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    Vector3& operator*=(Scalar s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Componentwise product.
    Vector3& operator*=(Vector3 const& b)
    {
        x *= b.x;
        y *= b.y;
        z *= b.z;
        return *this;
    }
    // A zero divisor is taken as the raw value 1 (1/65536).
    Vector3& operator/=(Scalar s);

    Scalar dot(Vector3 const& b) const { return x * b.x + y * b.y + z * b.z; }
    // x * b.x + y * b.y; z is ignored.
    Scalar dot(Vector2 const& b) const { return x * b.x + y * b.y; }
    Vector3 cross(Vector3 const& b) const;
    // b scaled by dot(b); the projection only for a b of length 1.0.
    Vector3 project(Vector3 const& b) const;

    Scalar magnitudeSquared() const { return x * x + y * y + z * z; }
    // Below 40.0 in every component: sqrt of the 16.16 sum of squares; else the
    // integer root of the whole parts' squares, a whole number.
    Scalar magnitude() const;
    // Length through single-precision squares and the C library's sqrt.
    Scalar preciseMagnitude() const;
    // Each component times 1.0 / magnitude(); a zero vector is outside its
    // domain (the division asserts): use safeNormalize where one can occur.
    Vector3 normalize() const;
    // False, out untouched, when magnitude() is 0; else out = normalize().
    bool safeNormalize(Vector3& out) const;
    // magnitude() of this - b.
    Scalar separation(Vector3 const& b) const;
    // magnitude() of this + b (the sum, not the difference).
    Scalar distance(Vector3 const& b) const;

    friend Vector3 operator+(Vector3 a, Vector3 const& b) { return a += b; }
    friend Vector3 operator-(Vector3 a, Vector3 const& b) { return a -= b; }
    friend Vector3 operator*(Vector3 a, Scalar s) { return a *= s; }
    friend Vector3 operator*(Scalar s, Vector3 a) { return a *= s; }
    friend Vector3 operator/(Vector3 a, Scalar s) { return a /= s; }
    Vector3 operator-() const { return Vector3(-x, -y, -z); }

    friend bool operator==(Vector3 const& a, Vector3 const& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend bool operator!=(Vector3 const& a, Vector3 const& b) { return !(a == b); }

    Scalar x;
    Scalar y;
    Scalar z;
};

}  // namespace ka
