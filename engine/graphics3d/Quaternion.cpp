/*
 * Implements the quaternion in 16.16 with two helpers, Doubled and DivideBy. The constructors fill
 * the four values through Set. The from-to constructor and Inverse divide by Norm through
 * DivideBy, which leaves the value as it was when the norm is zero.
 */
#include "engine/graphics3d/Quaternion.h"

#include "engine/graphics3d/Matrix4.h"
#include "engine/graphics3d/SafeQuotient.h"

namespace ka {

namespace {

typedef Quaternion::Fixed Fixed;

Fixed Doubled(Fixed value)
{
    // Doubles by shifting the raw bits left once in 32 bits; raw 0x8000 (0.5) becomes 0x10000
    // (1.0).
    return Fixed::FromRaw(static_cast<Fixed::RawType>(static_cast<std::uint32_t>(value.GetRaw()) << 1));
}

// Each value divided by n; false, q untouched, for a zero n.
bool DivideBy(Quaternion& q, Fixed n)
{
    Quaternion result;
    // Only the first quotient is checked because all four share n. The result is built apart so
    // that a zero n leaves q as it was.
    if (!SafeQuotient(q.x, n, result.x)) {
        return false;
    }
    SafeQuotient(q.y, n, result.y);
    SafeQuotient(q.z, n, result.z);
    SafeQuotient(q.w, n, result.w);
    q = result;
    return true;
}

}  // namespace

Quaternion::Quaternion() : x(), y(), z(), w(1)
{
}

Quaternion::Quaternion(Fixed xValue, Fixed yValue, Fixed zValue, Fixed wValue)
    : x(xValue), y(yValue), z(zValue), w(wValue)
{
}

Quaternion::Quaternion(Vector3 const& axis, Fixed angle) : x(), y(), z(), w()
{
    Set(axis, angle);
}

Quaternion::Quaternion(Vector3 const& from, Vector3 const& to) : x(), y(), z(), w()
{
    Vector3 const axis = from.cross(to);
    // For unit vectors, (cross, dot + 1) is 2 cos(half angle) times the unit rotation, so dividing
    // by the norm gives that rotation. For example, x onto y gives (0, 0, 1, 1) with norm sqrt 2,
    // so the result is (0, 0, 0.7071, 0.7071), a 90-degree turn about z.
    Set(axis.x, axis.y, axis.z, from.dot(to) + Fixed(1));
    if (!DivideBy(*this, Norm())) {
        Set(Fixed(), Fixed(), Fixed(), Fixed(1));
    }
}

void Quaternion::Set(Fixed xValue, Fixed yValue, Fixed zValue, Fixed wValue)
{
    x = xValue;
    y = yValue;
    z = zValue;
    w = wValue;
}

void Quaternion::Set(Vector3 const& axis, Fixed angle)
{
    Fixed const half = Fixed::FromRaw(angle.GetRaw() >> 1);
    // For example, 90 degrees about a unit axis gives s and the cosine both about 0.7071.
    Fixed const s = ka::sin(half);
    Set(axis.x * s, axis.y * s, axis.z * s, ka::cos(half));
}

Quaternion Quaternion::Pure() const
{
    return Quaternion(x, y, z, Fixed());
}

Quaternion Quaternion::Conjugate() const
{
    return Quaternion(-x, -y, -z, w);
}

Quaternion Quaternion::operator*(Quaternion const& b) const
{
    // For unit quaternions, (a * b).Transform(v) turns v by b first, then by a.
    return Quaternion(w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                      w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z);
}

Fixed Quaternion::Norm() const
{
    return ka::sqrt(x * x + y * y + z * z + w * w);
}

Quaternion Quaternion::Inverse() const
{
    Quaternion result = Conjugate();
    DivideBy(result, Norm());
    return result;
}

void Quaternion::ToMatrix(Matrix4& out) const
{
    // Doubling first gives each term 2ab from one multiply; for the identity all nine products are
    // zero and the upper 3x3 is the unit matrix.
    Fixed const x2 = Doubled(x);
    Fixed const y2 = Doubled(y);
    Fixed const z2 = Doubled(z);
    Fixed const w2 = Doubled(w);
    Fixed const xx = x2 * x, yy = y2 * y, zz = z2 * z;
    Fixed const xy = x2 * y, xz = x2 * z, yz = y2 * z;
    Fixed const wx = w2 * x, wy = w2 * y, wz = w2 * z;
    Fixed const one(1);

    out.m[0] = one - yy - zz;
    out.m[1] = xy - wz;
    out.m[2] = wy + xz;
    out.m[3] = Fixed();
    out.m[4] = wz + xy;
    out.m[5] = one - xx - zz;
    out.m[6] = yz - wx;
    out.m[7] = Fixed();
    out.m[8] = xz - wy;
    out.m[9] = wx + yz;
    out.m[10] = one - yy - xx;
    out.m[11] = Fixed();
    out.m[12] = out.m[13] = out.m[14] = Fixed();
    out.m[15] = one;
}

Vector3 Quaternion::Transform(Vector3 const& v) const
{
    // Computes v + w t + u x t with t = 2 (u x v). For example, (0, 0, 0.7071, 0.7071) on (1, 0,
    // 0) gives t about (0, 1.414, 0), and the result is (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) = (0,
    // 1, 0).
    Vector3 const u(x, y, z);
    Vector3 const c = u.cross(v);
    Vector3 const t(Doubled(c.x), Doubled(c.y), Doubled(c.z));
    return v + Vector3(t.x * w, t.y * w, t.z * w) + u.cross(t);
}

Vector3 Quaternion::GetAxis() const
{
    return Vector3();
}

Fixed Quaternion::GetAngle() const
{
    return Fixed();
}

}  // namespace ka
