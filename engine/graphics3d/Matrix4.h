// 4x4 matrix of 16.16 values in OpenGL ES's column-major order: element (row r,
// column c) is m[4c + r], the translation is m12..m14 and the bottom row is
// m3, m7, m11, m15. Handed to glLoadMatrixx/glMultMatrixx unconverted.
// Vectors are columns (x' = m0 x + m4 y + m8 z + m12). Every product is the
// 16.16 product (floor), truncated on its own; sums wrap in 32 bits; nothing
// here divides, allocates or fails.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

class Matrix4 {
public:
    typedef FixedPoint<long, 16u> Fixed;
    enum { kValues = 16 };

    // The zero matrix (not the identity); then the 16 values of `values` in
    // storage order when it is not null.
    explicit Matrix4(Fixed const* values = nullptr);

    void Set(Fixed const* values);
    void SetZero();
    void SetIdentity();

    Matrix4 operator+(Matrix4 const& b) const;
    Matrix4 operator-(Matrix4 const& b) const;
    // this . b, all 16 values (bottom row included).
    Matrix4 operator*(Matrix4 const& b) const;

    void Transpose(Matrix4& out) const;
    // Upper 3x3 transposed; translation negated but not turned by it (exact
    // inverse only when the rotation leaves the translation unchanged); bottom
    // row (0, 0, 0, 1.0).
    void OrthogonalInverse(Matrix4& out) const;

    // Column c (0 to 3): m[4c..4c+2] = v, m[4c+3] = w (the bottom-row entry).
    void SetColumn(std::uint32_t c, Vector3 const& v, Fixed w);
    Vector3 GetColumn(std::uint32_t c) const;
    // Row r (0 to 3): m[r], m[r+4], m[r+8] = v, m[r+12] = w (the translation entry).
    void SetRow(std::uint32_t r, Vector3 const& v, Fixed w);
    Vector3 GetRow(std::uint32_t r) const;

    Vector3 GetTranslationPortion() const;
    void SetTranslationPortion(Vector3 const& v);
    // Identity, then translation v.
    void CreateTranslation(Vector3 const& v);
    // The diagonal (m0, m5, m10).
    Vector3 GetScalePortion() const;
    void SetScalePortion(Vector3 const& v);
    // Identity, then diagonal v.
    void CreateScale(Vector3 const& v);
    // The upper 3x3 alone: no translation, bottom row (0, 0, 0, 1.0).
    Matrix4 GetRotation() const;

    // Upper 3x4: the translation is added unscaled, no w, no division.
    Vector3 FastTransformPoint(Vector3 const& p) const;
    // The point of three unsigned bytes, each a whole number.
    void FastTransformPoint(std::uint8_t const* p, Vector3& out) const;
    // Upper 3x3 only, not renormalised.
    Vector3 FastTransformNormal(Vector3 const& n) const;
    // The shared normal table's entry `index`; the matrix is not applied.
    void FastTransformNormal(std::uint8_t index, Vector3& out) const;

    // The 16 raw 32-bit values in storage order, as glLoadMatrixx takes them.
    void CopyRaw(std::int32_t* out) const;

    Fixed& operator[](std::uint32_t i) { return m[i]; }
    Fixed operator[](std::uint32_t i) const { return m[i]; }

    Fixed m[kValues];
};

static_assert(sizeof(Matrix4) == 64, "sixteen 32-bit values, as GL takes them");

}  // namespace ka
