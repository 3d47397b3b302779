// Six planes, each a normal pointing into the volume, a point on the plane
// and a distance: 0 top, 1 bottom, 2 left, 3 right, 4 near, 5 far. The
// containment tests measure from each plane's point; none reads the distance.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace ka {

class Matrix4;
struct Box;

class Frustum {
public:
    typedef FixedPoint<long, 16u> Fixed;
    enum ePlane { eTop = 0, eBottom = 1, eLeft = 2, eRight = 3, eNear = 4, eFar = 5, kPlaneCount = 6 };

    struct Plane {
        // Normal (0, 0, 1.0), point and distance 0.
        Plane();

        Vector3 m_Normal;
        Vector3 m_Point;
        Fixed m_Distance;
    };

    Frustum();

    // A point on a plane is inside.
    bool ContainsPoint(Vector3 const& p) const;
    // Outside only when the centre lies more than r beyond a plane.
    bool ContainsSphere(Vector3 const& centre, Fixed radius) const;
    // Inside each plane when some corner lies strictly inside it; a box that
    // only touches a plane from outside is outside.
    bool ContainsAxisAlignedBox(Box const& box) const;

    // The planes of a combined projection-view matrix: each from column 3
    // plus or minus column 0, 1 or 2, divided by the length of its normal
    // part; the distance is the divided fourth value and the point is the
    // normal times minus that distance, which lies on the plane. A row whose
    // normal part has length 0 leaves that plane as it was.
    void Set(Matrix4 const& m);

    // Sets plane `which` from a normal and a point; distance = normal . point.
    void SetPlane(ePlane which, Vector3 const& normal, Vector3 const& point);
    Plane const& GetPlane(ePlane which) const { return m_Planes[which]; }

private:
    Plane m_Planes[kPlaneCount];
};

}  // namespace ka
