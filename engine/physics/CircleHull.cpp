/*
 * Keeps a circular collision hull centred on its particle. It supplies extents and axis
 * projections for the pool's sweeps, an octagon for debug drawing, double-dispatched shape tests
 * that hand off to CollisionDetector, and a segment test. A radius change set by SetTargetRadius
 * runs through update, which marks the projections dirty so the next sweep retakes the extents.
 * The segment test sums 16.16 products in 64 bits, so long segments keep their squares.
 */
#include "engine/physics/CircleHull.h"

#include "engine/physics/CollisionDetector.h"
#include "engine/physics/GradualChange.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/RectangleHull.h"

#include <cstdint>

namespace ka {

namespace {

typedef CircleHull::Scalar Scalar;

// 46333/65536, just under the cosine of 45 degrees: the octagon's diagonal points.
const Scalar kDiagonal = Scalar::FromRaw(0xB4FD);

// Squares and dot products of vectors longer than about 181 units leave
// 16.16. These keep each 16.16 product as it is and sum them in 64 bits, so
// every result that fits is the one the 32-bit arithmetic gives.
std::int64_t Product(Scalar a, Scalar b)
{
    // The full 64-bit product of the raw values, shifted back to 16.16; 300.0 x 300.0 gives raw
    // 90000 x 65536, which a 32-bit 16.16 value could not hold.
    return (static_cast<std::int64_t>(a.GetRaw()) * b.GetRaw()) >> 16;
}

std::int64_t Dot(Vector2 const& a, Vector2 const& b)
{
    return Product(a.x, b.x) + Product(a.y, b.y);
}

// ka::sqrt of a raw value that may pass 32 bits: the whole root of raw * 65536,
// cut to the largest 16.16 value.
Scalar Sqrt(std::int64_t raw)
{
    // Zero or negative inputs give 0, which also keeps the unsigned cast below in range.
    if (raw <= 0) {
        return Scalar();
    }
    // Digit-by-digit integer root: rest starts as raw x 65536, so the root is itself a 16.16 raw
    // value; raw 262144 (4.0) gives rest 2^34 and root 2^17 (2.0).
    unsigned __int128 rest = static_cast<unsigned __int128>(raw) << 16;
    unsigned __int128 root = 0;
    // A power of four above any rest (raw is below 2^63, so rest is below 2^79); the loop below
    // lowers it to the highest power of four not above rest.
    unsigned __int128 bit = static_cast<unsigned __int128>(1) << 80;
    while (bit > rest) {
        bit >>= 2;
    }
    for (; bit != 0; bit >>= 2) {
        if (rest >= root + bit) {
            rest -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    // Roots past the largest 16.16 value are held at it instead of wrapping.
    return Scalar::FromRaw(root > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(root));
}

// The 16.16 quotient of two raw values that may pass 32 bits.
Scalar Quotient(std::int64_t dividend, std::int64_t divisor)
{
    // Widening to 128 bits keeps dividend x 2^32 in range; dropping 16 bits leaves dividend x
    // 65536 / divisor, so equal inputs give raw 65536 (1.0). The divisor must be non-zero.
    __int128 const quotient = static_cast<__int128>(dividend) * (static_cast<__int128>(1) << 32) / divisor;
    return Scalar::FromRaw(static_cast<std::int32_t>(static_cast<std::int64_t>(quotient >> 16)));
}

// A point strictly between the two ends of the segment, seen along e.
bool LiesWithin(Vector2 const& e, Vector2 const& point, Vector2 const& origin, Vector2 const& destination)
{
    // Both ends exclude equality, so a point exactly at origin or destination fails.
    return Dot(e, point - origin) > 0 && Dot(e, point - destination) < 0;
}

}  // namespace

// The base gets no particle, zero elasticity, friction and depth, and same-owner collisions off.
CircleHull::CircleHull()
    : AbstractHull(nullptr, Scalar(), Scalar(), nullptr, nullptr, Scalar(), false)
    , m_rRadius()
    , m_rTargetRadius()
    , m_rRadiusStep(Scalar::FromRaw(0x8000))
    , m_bRadiusChanging(false)
{
}

CircleHull::CircleHull(Particle* particle, Scalar radius, Scalar elasticity, Scalar friction,
                       CollisionNotifier* notifier, RTTIBase* owner, Scalar depth)
    : AbstractHull(particle, elasticity, friction, notifier, owner, depth, false)
    , m_rRadius(radius)
    , m_rTargetRadius()
    , m_rRadiusStep(Scalar::FromRaw(0x8000))
    , m_bRadiusChanging(false)
{
    // Marks the projections dirty so the pool retakes extents for this radius before its next
    // sweep.
    SetProjectionDirty(true);
}

CircleHull::~CircleHull() = default;

void CircleHull::Initialize(Particle* particle, Scalar radius, Scalar elasticity, Scalar friction,
                            CollisionNotifier* notifier, RTTIBase* owner, Scalar depth)
{
    // Target and step are untouched, so a change started earlier continues from the new radius.
    AbstractHull::Initialize(particle, elasticity, friction, notifier, owner, depth, false);
    SetProjectionDirty(true);
    m_rRadius = radius;
}

Interval CircleHull::getProjection(Vector2 const& axis) const
{
    // For a unit axis the circle projects to a band of width 2r around its centre's projection.
    Scalar const middle = getPosition().dot(axis);
    return Interval{middle - m_rRadius, middle + m_rRadius};
}

Scalar CircleHull::GetHeight() const
{
    // Doubles the raw radius with a shift on the unsigned value; a radius of 3.0 (raw 196608)
    // gives raw 393216, 6.0.
    return Scalar::FromRaw(static_cast<Scalar::RawType>(static_cast<std::uint32_t>(m_rRadius.GetRaw()) << 1));
}

Scalar CircleHull::GetWidth() const
{
    return GetHeight();
}

void CircleHull::update()
{
    if (!m_bRadiusChanging) {
        return;
    }
    // Marked dirty on every step of a change, including the one that reaches the target, so the
    // pool retakes this step's extents.
    SetProjectionDirty(true);
    // The result of StepTowardTarget decides whether the change keeps running.
    m_bRadiusChanging = StepTowardTarget(m_rRadius, m_rTargetRadius, m_rRadiusStep);
}

void CircleHull::Draw(Vector2 const&, std::uint32_t colour)
{
    Vector3 const c = getPosition();
    Scalar const r = m_rRadius;
    // kDiagonal x r is each coordinate of the diagonal corners; with r = 2.0 they sit about 1.414
    // out along each axis.
    Scalar const k = r * kDiagonal;
    Vector2 const around[8] = {
        Vector2(Scalar(), -r), Vector2(k, -k), Vector2(r, Scalar()), Vector2(k, k),
        Vector2(Scalar(), r),  Vector2(-k, k), Vector2(-r, Scalar()), Vector2(-k, -k),
    };
    Vector3 const lineColour = PhysicsDebugColour(colour);
    // The offset is not applied; each edge joins one compass point to the next, the last wrapping
    // to the first, in the z = 0 plane.
    for (int i = 0; i < 8; ++i) {
        Vector2 const& from = around[i];
        Vector2 const& to = around[(i + 1) % 8];
        PhysicsDebugLine(Vector3(c.x + from.x, c.y + from.y, Scalar()), Vector3(c.x + to.x, c.y + to.y, Scalar()),
                         lineColour);
    }
}

CollisionInfo CircleHull::collide(AbstractHull& other)
{
    // Double dispatch: other's overload for CircleHull picks the shape test, with other as its
    // first hull.
    return other.collide(*this);
}

CollisionInfo CircleHull::collide(RectangleHull& other)
{
    // The detector's normal moves the box; negated, moving this circle by depth along it separates
    // the pair instead.
    CollisionInfo info = CollisionDetector::testOBBvsCircle(other, *this);
    info.m_vNormal = -info.m_vNormal;
    return info;
}

CollisionInfo CircleHull::collide(CircleHull& other)
{
    return CollisionDetector::testCirclevsCircle(*this, other);
}

CollisionInfo CircleHull::collide(PolyHull& other)
{
    return CollisionDetector::testCirclevsPoly(*this, other);
}

bool CircleHull::intersectsRay(Vector3 origin3, Vector3 destination3, Vector3& point)
{
    Vector3 const centre3 = getPosition();
    Vector2 const c(centre3.x, centre3.y);
    Vector2 const origin(origin3.x, origin3.y);
    Vector2 const destination(destination3.x, destination3.y);
    Vector2 const d = destination - origin;

    // Squared length in 64 bits; a zero-length segment has no direction and would also be the
    // divisor below.
    std::int64_t const lengthSquared = Dot(d, d);
    if (lengthSquared == 0) {
        return false;
    }
    Scalar const length = Sqrt(lengthSquared);
    // t is the fraction along the segment of the point nearest the centre: origin (0,0),
    // destination (10,0) and centre (5,0) give t = 0.5 and nearest (5,0).
    Scalar const t = Quotient(Dot(d, c - origin), lengthSquared);
    Vector2 const nearest = origin + d * t;
    std::int64_t const s2 = Dot(nearest - c, nearest - c);
    std::int64_t const r2 = Product(m_rRadius, m_rRadius);
    // Farther from the line than the radius: the line misses the circle.
    if (s2 > r2) {
        return false;
    }
    // Exactly tangent: the touching point is reported without checking that it lies on the
    // segment.
    if (s2 == r2) {
        point = Vector3(nearest.x, nearest.y, Scalar());
        return true;
    }
    // A line through the centre has a half chord equal to the radius; else it is sqrt(r^2 - s^2),
    // with s first rounded through its own root.
    Scalar halfChord = m_rRadius;
    if (s2 != 0) {
        Scalar const q = Sqrt(s2);
        halfChord = Sqrt(r2 - Product(q, q));
    }
    // e runs along the segment with the half chord's length, so nearest +/- e are the two
    // crossings; in the example with radius 2 they are (7,0) and (3,0).
    Vector2 const e = (d * (Scalar(1) / length)) * halfChord;
    Vector2 const farPoint = nearest + e;
    Vector2 const nearPoint = nearest - e;

    // When the segment starts inside, the far crossing is its exit: with origin (5,0) only (7,0)
    // lies within and is returned.
    bool const farCounts = LiesWithin(e, farPoint, origin, destination);
    if (farCounts) {
        point = Vector3(farPoint.x, farPoint.y, Scalar());
    }
    if (LiesWithin(e, nearPoint, origin, destination)) {
        // With both crossings on the segment the one nearer the origin wins, the far one on a tie;
        // in the example that is (3,0).
        if (farCounts && origin.separation(farPoint) <= origin.separation(nearPoint)) {
            return true;
        }
        point = Vector3(nearPoint.x, nearPoint.y, Scalar());
        return true;
    }
    return farCounts;
}

Interval CircleHull::getIntervalX() const
{
    Scalar const x = getPosition().x;
    return Interval{x - m_rRadius, x + m_rRadius};
}

Interval CircleHull::getIntervalY() const
{
    Scalar const y = getPosition().y;
    return Interval{y - m_rRadius, y + m_rRadius};
}

void CircleHull::SetTargetRadius(Scalar target)
{
    m_rTargetRadius = target;
    m_bRadiusChanging = true;
}

}  // namespace ka
