/*
 * Answers the queries the collision system puts to an aligned box: projections onto any axis and
 * onto x and y, edges, a debug outline and a three-dimensional segment test that uses the
 * particle's depth. Pair tests use double dispatch: collide(AbstractHull&) calls back on the other
 * hull, so the overload for the concrete type runs, and each typed overload passes both hulls to
 * the matching CollisionDetector test. Sizes are stored as halves, so Half and Twice convert
 * between full and half sizes by raw bit shifts.
 */
#include "engine/physics/RectangleHull.h"

#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/PhysicsDebugDraw.h"

namespace ka {

namespace {

typedef RectangleHull::Scalar Scalar;

Scalar Half(Scalar value)
{
    // Shifts the raw value right once: raw 5 becomes 2, so GetWidth later gives raw 4.
    return Scalar::FromRaw(value.GetRaw() >> 1);
}

Scalar Twice(Scalar value)
{
    return Scalar::FromRaw(static_cast<Scalar::RawType>(static_cast<std::uint32_t>(value.GetRaw()) << 1));
}

Scalar Abs(Scalar value)
{
    return value < Scalar() ? -value : value;
}

Scalar Smaller(Scalar a, Scalar b)
{
    return b < a ? b : a;
}

Scalar Larger(Scalar a, Scalar b)
{
    return a < b ? b : a;
}

// A hull's aligned box for the ray test: centre and half sizes in x, y and z.
struct Box {
    Vector3 centre;
    Vector3 half;
};

// Picks a component by index (0 is x, 1 is y, anything else z) so the loops below treat the three
// axes alike. This form returns a reference that CrossesFace writes through.
Scalar& Along(Vector3& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Scalar Along(Vector3 const& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Whether the segment origin + t x d crosses the box's face across axis: the face
// on the origin's side (the lower one when the centre is level with the origin),
// the other two coordinates taken at the crossing. point gets the crossing.
bool CrossesFace(Box const& box, Vector3 const& origin, Vector3 const& d, int axis, Vector3& point)
{
    Scalar const centre = Along(box.centre, axis);
    // centre < origin means the origin lies on the upper side of the box, so the upper face is the
    // near one.
    Scalar const face = centre < Along(origin, axis) ? centre + Along(box.half, axis) : centre - Along(box.half, axis);
    // t is the fraction of d travelled when the segment reaches the face's plane.
    Scalar const t = (face - Along(origin, axis)) / Along(d, axis);
    bool inside = true;
    for (int other = 0; other < 3; ++other) {
        if (other == axis) {
            Along(point, other) = face;
            continue;
        }
        Scalar const value = Along(origin, other) + Along(d, other) * t;
        Along(point, other) = value;
        inside = inside && Along(box.centre, other) - Along(box.half, other) <= value
            && value <= Along(box.centre, other) + Along(box.half, other);
    }
    return inside;
}

}  // namespace

RectangleHull::RectangleHull()
    : AbstractHull(nullptr, Scalar(), Scalar(), nullptr, nullptr, Scalar(), false)
    , m_rHalfWidth()
    , m_rHalfHeight()
    , m_vFirstAxis(Scalar(1), Scalar())
    , m_vSecondAxis(Scalar(), Scalar(1))
{
}

RectangleHull::RectangleHull(Particle* particle, Scalar width, Scalar height, Scalar elasticity, Scalar friction,
                             CollisionNotifier* notifier, RTTIBase* owner, Scalar depth)
    : AbstractHull(particle, elasticity, friction, notifier, owner, depth, false)
    , m_rHalfWidth(Half(width))
    , m_rHalfHeight(Half(height))
    , m_vFirstAxis(Scalar(1), Scalar())
    , m_vSecondAxis(Scalar(), Scalar(1))
{
}

RectangleHull::~RectangleHull() = default;

void RectangleHull::Initialize(Particle* particle, Scalar width, Scalar height, Scalar elasticity, Scalar friction,
                               CollisionNotifier* notifier, RTTIBase* owner, Scalar depth)
{
    AbstractHull::Initialize(particle, elasticity, friction, notifier, owner, depth, false);
    m_rHalfWidth = Half(width);
    m_rHalfHeight = Half(height);
    m_vFirstAxis = Vector2(Scalar(1), Scalar());
    m_vSecondAxis = Vector2(Scalar(), Scalar(1));
}

Interval RectangleHull::getProjection(Vector2 const& axis) const
{
    Vector3 const c = getPosition();
    // The projection radius of an aligned box: with axis (0.6, 0.8), half width 10 and half height
    // 5, reach is 6 + 4 = 10 on either side of the centre's projection.
    Scalar const reach = Abs(axis.x) * m_rHalfWidth + Abs(axis.y) * m_rHalfHeight;
    Scalar const middle = Vector2(c.x, c.y).dot(axis);
    return Interval{middle - reach, middle + reach};
}

Interval RectangleHull::GetProjectionX() const
{
    Scalar const x = getPosition().x;
    return Interval{x - m_rHalfWidth, x + m_rHalfWidth};
}

Interval RectangleHull::GetProjectionY() const
{
    Scalar const y = getPosition().y;
    return Interval{y - m_rHalfHeight, y + m_rHalfHeight};
}

Scalar RectangleHull::GetHeight() const
{
    return Twice(m_rHalfHeight);
}

Scalar RectangleHull::GetWidth() const
{
    return Twice(m_rHalfWidth);
}

void RectangleHull::Draw(Vector2 const&, std::uint32_t colour)
{
    Vector3 const c3 = getPosition();
    Vector2 const c(c3.x, c3.y);
    Vector2 const u = m_vFirstAxis * m_rHalfWidth;
    Vector2 const v = m_vSecondAxis * m_rHalfHeight;
    // The corners run round the rectangle, so joining each to the next, with (i + 1) % 4 wrapping
    // the last back to the first, closes the outline.
    Vector2 const corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
    Vector3 const lineColour = PhysicsDebugColour(colour);
    for (int i = 0; i < 4; ++i) {
        PhysicsDebugLine(Vector3(corners[i]), Vector3(corners[(i + 1) % 4]), lineColour);
    }
}

CollisionInfo RectangleHull::collide(AbstractHull& other)
{
    // Calls back on other with this as the concrete type, so other's overload for RectangleHull
    // chooses the test.
    return other.collide(*this);
}

CollisionInfo RectangleHull::collide(RectangleHull& other)
{
    return CollisionDetector::testOBBvsOBB(*this, other);
}

CollisionInfo RectangleHull::collide(CircleHull& other)
{
    return CollisionDetector::testOBBvsCircle(*this, other);
}

CollisionInfo RectangleHull::collide(PolyHull& other)
{
    return CollisionDetector::testOBBvsPoly(*this, other);
}

bool RectangleHull::intersectsRay(Vector3 origin, Vector3 destination, Vector3& point)
{
    Box const box{getPosition(), Vector3(m_rHalfWidth, m_rHalfHeight, GetHalfDepth())};
    for (int axis = 0; axis < 3; ++axis) {
        // Rejects at once when, on any axis, the segment's own extent misses the box's extent.
        Scalar const low = Smaller(Along(origin, axis), Along(destination, axis));
        Scalar const high = Larger(Along(origin, axis), Along(destination, axis));
        Scalar const centre = Along(box.centre, axis);
        Scalar const half = Along(box.half, axis);
        if (!(low <= centre + half && centre - half <= high)) {
            return false;
        }
    }
    Vector3 const d = destination - origin;
    // Axes are tried in the order x, y, z, and the first crossing that lands inside its face
    // returns true. Example: box at the origin with half sizes (2, 2, 1), segment (-5, 0, 0) to
    // (5, 0, 0): the overlap test passes, the x face is -2, t = 3 / 10, y and z are 0 and inside,
    // so point is (-2, 0, 0).
    for (int axis = 0; axis < 3; ++axis) {
        // An axis the segment does not move along has no face crossing and would divide by zero in
        // CrossesFace.
        if (Along(d, axis) != Scalar() && CrossesFace(box, origin, d, axis, point)) {
            return true;
        }
    }
    return false;
}

void RectangleHull::SetWidth(Scalar width)
{
    SetProjectionDirty(true);
    m_rHalfWidth = Half(width);
}

void RectangleHull::SetHeight(Scalar height)
{
    SetProjectionDirty(true);
    m_rHalfHeight = Half(height);
}

Scalar RectangleHull::GetLeft() const
{
    return getPosition().x - m_rHalfWidth;
}

Scalar RectangleHull::GetTop() const
{
    return getPosition().y - m_rHalfHeight;
}

Scalar RectangleHull::GetRight() const
{
    return getPosition().x + m_rHalfWidth;
}

Scalar RectangleHull::GetBottom() const
{
    return getPosition().y + m_rHalfHeight;
}

bool RectangleHull::IsAABB() const
{
    // True whatever the axes hold, since the projections above never read them.
    return true;
}

}  // namespace ka
