/*
 * Implements the column-major 16.16 matrix: element-wise sums, the product, transposes, row and
 * column access, the translation and diagonal parts, and point and normal transforms. Every method
 * indexes m directly, with element (r, c) at 4c + r. Row and column numbers pass through IsLine;
 * an index past 3 writes nothing or yields a zero vector. Methods that write to an out parameter
 * first copy the source, so out may be the matrix itself.
 */
#include "engine/graphics3d/Matrix4.h"

#include "engine/core/Assert.h"
#include "engine/graphics3d/NormalTable.h"

#include <algorithm>

namespace ka {

namespace {

typedef Matrix4::Fixed Fixed;

// Rows and columns are 0 to 3; a caller past that is a bug of ours.
bool IsLine(std::uint32_t index)
{
    // The assertion reports the bad index; the returned check still makes callers skip the access
    // when the assertion does not halt.
    KA_ASSERT(index < 4u);
    return index < 4u;
}

}  // namespace

Matrix4::Matrix4(Fixed const* values) : m()
{
    // With null the matrix stays all zeros.
    if (values != nullptr) {
        Set(values);
    }
}

void Matrix4::Set(Fixed const* values)
{
    // values must hold 16 entries in storage order.
    std::copy(values, values + kValues, m);
}

void Matrix4::CopyRaw(std::int32_t* out) const
{
    for (int i = 0; i < kValues; ++i) {
        out[i] = m[i].GetRaw();
    }
}

void Matrix4::SetZero()
{
    std::fill(m, m + kValues, Fixed());
}

void Matrix4::SetIdentity()
{
    SetZero();
    // With 4c + r, the diagonal elements (0,0) to (3,3) sit at 0, 5, 10 and 15.
    m[0] = m[5] = m[10] = m[15] = Fixed(1);
}

Matrix4 Matrix4::operator+(Matrix4 const& b) const
{
    Matrix4 result;
    for (int i = 0; i < kValues; ++i) {
        result.m[i] = m[i] + b.m[i];
    }
    return result;
}

Matrix4 Matrix4::operator-(Matrix4 const& b) const
{
    Matrix4 result;
    for (int i = 0; i < kValues; ++i) {
        result.m[i] = m[i] - b.m[i];
    }
    return result;
}

Matrix4 Matrix4::operator*(Matrix4 const& b) const
{
    Matrix4 result;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // Element (r, c) sums this(r, k) at m[4k + r] times b(k, c) at b.m[4c + k] for k from
            // 0 to 3. Each of the four products is floored on its own, so the sum can be up to 4
            // raw units below the exact value. The result is a fresh matrix, so a * a reads
            // unchanged inputs.
            result.m[c * 4 + r] = m[r] * b.m[c * 4] + m[4 + r] * b.m[c * 4 + 1] + m[8 + r] * b.m[c * 4 + 2]
                                  + m[12 + r] * b.m[c * 4 + 3];
        }
    }
    return result;
}

void Matrix4::Transpose(Matrix4& out) const
{
    Matrix4 const source = *this;  // out may be this matrix
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // For example, (r = 1, c = 2) is written to out.m[9] and taken from source.m[6].
            out.m[c * 4 + r] = source.m[r * 4 + c];
        }
    }
}

void Matrix4::OrthogonalInverse(Matrix4& out) const
{
    // The source is copied because out may be this matrix.
    Matrix4 const source = *this;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            out.m[c * 4 + r] = source.m[r * 4 + c];
        }
    }
    // For example, an identity upper 3x3 with translation (2, 0, 0) yields (-2, 0, 0), an exact
    // inverse.
    out.m[12] = -source.m[12];
    out.m[13] = -source.m[13];
    out.m[14] = -source.m[14];
    // The bottom row is reset even when the source's was not (0, 0, 0, 1.0).
    out.m[3] = out.m[7] = out.m[11] = Fixed();
    out.m[15] = Fixed(1);
}

void Matrix4::SetColumn(std::uint32_t c, Vector3 const& v, Fixed w)
{
    if (IsLine(c)) {
        // A column is four consecutive values; c = 3 writes the translation m12 to m14 and m15.
        m[4 * c] = v.x;
        m[4 * c + 1] = v.y;
        m[4 * c + 2] = v.z;
        m[4 * c + 3] = w;
    }
}

Vector3 Matrix4::GetColumn(std::uint32_t c) const
{
    // An out-of-range column yields the zero vector.
    return IsLine(c) ? Vector3(m[4 * c], m[4 * c + 1], m[4 * c + 2]) : Vector3();
}

void Matrix4::SetRow(std::uint32_t r, Vector3 const& v, Fixed w)
{
    if (IsLine(r)) {
        // Row entries are 4 apart; r = 3 writes the bottom row m3, m7, m11 and m15.
        m[r] = v.x;
        m[r + 4] = v.y;
        m[r + 8] = v.z;
        m[r + 12] = w;
    }
}

Vector3 Matrix4::GetRow(std::uint32_t r) const
{
    return IsLine(r) ? Vector3(m[r], m[r + 4], m[r + 8]) : Vector3();
}

Vector3 Matrix4::GetTranslationPortion() const
{
    return Vector3(m[12], m[13], m[14]);
}

void Matrix4::SetTranslationPortion(Vector3 const& v)
{
    m[12] = v.x;
    m[13] = v.y;
    m[14] = v.z;
}

void Matrix4::CreateTranslation(Vector3 const& v)
{
    // Resetting to the identity first keeps old rotation and scale from surviving.
    SetIdentity();
    SetTranslationPortion(v);
}

Vector3 Matrix4::GetScalePortion() const
{
    return Vector3(m[0], m[5], m[10]);
}

void Matrix4::SetScalePortion(Vector3 const& v)
{
    m[0] = v.x;
    m[5] = v.y;
    m[10] = v.z;
}

void Matrix4::CreateScale(Vector3 const& v)
{
    SetIdentity();
    SetScalePortion(v);
}

Matrix4 Matrix4::GetRotation() const
{
    // result starts as the zero matrix, so the translation and m3, m7 and m11 stay 0.
    Matrix4 result;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            result.m[c * 4 + r] = m[c * 4 + r];
        }
    }
    result.m[15] = Fixed(1);
    return result;
}

Vector3 Matrix4::FastTransformPoint(Vector3 const& p) const
{
    // The translation is added as if w were 1.0. For example, the identity with m12 = 5 maps (1,
    // 2, 3) to (6, 2, 3).
    return Vector3(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                   m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
}

void Matrix4::FastTransformPoint(std::uint8_t const* p, Vector3& out) const
{
    // Each byte becomes a whole value from 0 to 255; the mesh's scale and translation are not
    // applied here.
    out = FastTransformPoint(Vector3(Fixed(p[0]), Fixed(p[1]), Fixed(p[2])));
}

Vector3 Matrix4::FastTransformNormal(Vector3 const& n) const
{
    return Vector3(m[0] * n.x + m[4] * n.y + m[8] * n.z, m[1] * n.x + m[5] * n.y + m[9] * n.z,
                   m[2] * n.x + m[6] * n.y + m[10] * n.z);
}

void Matrix4::FastTransformNormal(std::uint8_t index, Vector3& out) const
{
    out = TableNormal(index);
}

}  // namespace ka
