/*
 * Rectangle hull turned by an angle. setAxes stores two perpendicular axes and marks the cached
 * projections dirty, and getProjection projects the box onto any axis through those axes. The X
 * and Y projections are that same projection onto the world axes, and both constructors start at
 * angle 0.
 */
#include "engine/physics/RotateRectHull.h"

namespace ka {

namespace {

typedef RotateRectHull::Scalar Scalar;

// 57.29582: degrees per radian.
const Scalar kDegreesPerRadian = Scalar::FromRaw(3754939);

Scalar Abs(Scalar value)
{
    return value < Scalar() ? -value : value;
}

}  // namespace

RotateRectHull::RotateRectHull()
{
    setAxes(Scalar());
}

RotateRectHull::RotateRectHull(Particle* particle, Scalar width, Scalar height, Scalar elasticity, Scalar friction,
                               CollisionNotifier* notifier, RTTIBase* owner, Scalar depth)
    : RectangleHull(particle, width, height, elasticity, friction, notifier, owner, depth)
{
    setAxes(Scalar());
}

RotateRectHull::~RotateRectHull() = default;

Interval RotateRectHull::getProjection(Vector2 const& axis) const
{
    Vector3 const c = getPosition();
    // Projection radius is the half width times |axis·first| plus the half height times
    // |axis·second|. At angle 0 with axis (1,0) this is exactly the half width.
    Scalar const reach = Abs(axis.dot(m_vFirstAxis)) * m_rHalfWidth + Abs(axis.dot(m_vSecondAxis)) * m_rHalfHeight;
    Scalar const middle = Vector2(c.x, c.y).dot(axis);
    return Interval{middle - reach, middle + reach};
}

Interval RotateRectHull::GetProjectionX() const
{
    return getProjection(Vector2(Scalar(1), Scalar()));
}

Interval RotateRectHull::GetProjectionY() const
{
    return getProjection(Vector2(Scalar(), Scalar(1)));
}

bool RotateRectHull::IsAABB() const
{
    return false;
}

void RotateRectHull::setAxes(Scalar angle)
{
    // The angle arrives in radians and is converted to degrees before sin and cos are taken.
    Scalar const degrees = angle * kDegreesPerRadian;
    Scalar const s = ka::sin(degrees);
    Scalar const k = ka::cos(degrees);
    // Turning changes the extents, so cached projections must be rebuilt.
    SetProjectionDirty(true);
    m_vFirstAxis = Vector2(k, s);
    m_vSecondAxis = Vector2(-s, k);
}

}  // namespace ka
