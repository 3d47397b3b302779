/*
 * Holds six inward-facing planes and tests points, spheres and boxes by the signed distance from
 * each plane's point; Set derives all six from a combined projection-view matrix.
 */
#include "engine/graphics3d/Frustum.h"

#include "engine/graphics3d/Box.h"
#include "engine/graphics3d/Matrix4.h"
#include "engine/graphics3d/SafeQuotient.h"

namespace ka {

namespace {

typedef Frustum::Fixed Fixed;

// Signed distance when the normal is unit length: positive inside, negative outside.
Fixed Side(Frustum::Plane const& plane, Vector3 const& p)
{
    return (p - plane.m_Point).dot(plane.m_Normal);
}

}  // namespace

Frustum::Plane::Plane() : m_Normal(Fixed(), Fixed(), Fixed(1)), m_Point(), m_Distance()
{
}

Frustum::Frustum() = default;

bool Frustum::ContainsPoint(Vector3 const& p) const
{
    for (Plane const& plane : m_Planes) {
        if (Side(plane, p) < Fixed()) {
            return false;
        }
    }
    return true;
}

bool Frustum::ContainsSphere(Vector3 const& centre, Fixed radius) const
{
    for (Plane const& plane : m_Planes) {
        if (Side(plane, centre) < -radius) {
            return false;
        }
    }
    return true;
}

bool Frustum::ContainsAxisAlignedBox(Box const& box) const
{
    for (Plane const& plane : m_Planes) {
        bool passed = false;
        // Stops at the first corner strictly inside this plane.
        for (int i = 0; i < 8 && !passed; ++i) {
            passed = Side(plane, box.m_Corners[i]) > Fixed();
        }
        if (!passed) {
            return false;
        }
    }
    return true;
}

void Frustum::Set(Matrix4 const& m)
{
    // Top takes column 1 from column 3 and bottom adds it; left adds column 0 and right takes it;
    // near adds column 2 and far takes it.
    struct Row {
        int column;  // added to or taken from column 3
        bool add;
    } const rows[kPlaneCount] = {{1, false}, {1, true}, {0, true}, {0, false}, {2, true}, {2, false}};

    for (int i = 0; i < kPlaneCount; ++i) {
        int const c = rows[i].column;
        Fixed const sign = rows[i].add ? Fixed(1) : Fixed(-1);
        // sign * value is exact for 1.0 and -1.0.
        Vector3 const n(m.m[12] + sign * m.m[4 * c], m.m[13] + sign * m.m[4 * c + 1], m.m[14] + sign * m.m[4 * c + 2]);
        Fixed const w = m.m[15] + sign * m.m[4 * c + 3];
        Fixed k;
        // A zero-length normal has no reciprocal, so that plane keeps its old values. E.g. n (0,
        // 3, 4), w 10: k 0.2, normal (0, 0.6, 0.8), distance 2, point (0, -1.2, -1.6).
        if (!SafeQuotient(Fixed(1), n.magnitude(), k)) {
            continue;
        }
        Plane& plane = m_Planes[i];
        plane.m_Distance = k * w;
        plane.m_Normal = Vector3(n.x * k, n.y * k, n.z * k);
        plane.m_Point = plane.m_Normal * -plane.m_Distance;
    }
}

void Frustum::SetPlane(ePlane which, Vector3 const& normal, Vector3 const& point)
{
    Plane& plane = m_Planes[which];
    plane.m_Normal = normal;
    plane.m_Point = point;
    plane.m_Distance = normal.dot(point);
}

}  // namespace ka
