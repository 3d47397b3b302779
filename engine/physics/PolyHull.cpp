/*
 * Stores a polygon's corners relative to its particle, with repeated corners dropped, and derives
 * a normal and a distance for each edge. A projection onto an axis adds the particle's projected
 * position to the corners' extent, and the x projection is cached until the particle moves or the
 * hull is marked dirty. Collisions go by double dispatch to CollisionDetector. Ray tests first
 * reject by a bounding box built on first use, then cross the segment with each edge in single
 * precision.
 */
#include "engine/physics/PolyHull.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsDebugDraw.h"

#include <cstdint>
#include <cstdlib>

namespace ka {

namespace {

typedef PolyHull::Scalar Scalar;

// The smallest 16.16 step: a magnitude below it is zero.
const Scalar epsilon = Scalar::FromRaw(1);

// Marks a bounding corner that has not been computed yet.
const Vector3 kUncomputed(Scalar::FromRaw(1), Scalar::FromRaw(1), Scalar::FromRaw(1));

bool BelowEpsilon(Scalar value)
{
    // Because epsilon is raw 1, only a raw value of 0 passes this test: raw -1 gives an absolute
    // value of 1, which is not below 1.
    return std::llabs(static_cast<std::int64_t>(value.GetRaw())) < epsilon.GetRaw();
}

// The corners without any that repeats the one before it (the last is
// compared with the first).
std::vector<Vector2> WithoutRepeatedCorners(std::vector<Vector2> const& vertices)
{
    std::vector<Vector2> kept;
    kept.reserve(vertices.size());
    for (Vector2 const& vertex : vertices) {
        // Corners A, A, B, C, A become A, B, C: the second A repeats the one before it, and the
        // trailing A equals the front, so the message reports 2 corners dropped from 5.
        if (kept.empty() || vertex != kept.back()) {
            kept.push_back(vertex);
        }
    }
    // The size check keeps a lone corner rather than emptying the list.
    while (kept.size() > 1u && kept.back() == kept.front()) {
        kept.pop_back();
    }
    if (kept.size() != vertices.size()) {
        AutomationPrintf("PolyHull: %u repeated corners dropped from a polygon of %u",
                         static_cast<unsigned int>(vertices.size() - kept.size()),
                         static_cast<unsigned int>(vertices.size()));
    }
    return kept;
}

// Single-precision copies of 16.16 values for the ray test's edge crossings.
struct FloatPoint {
    float x;
    float y;
};

FloatPoint ToFloat(Scalar x, Scalar y)
{
    return FloatPoint{x.ToFloat(), y.ToFloat()};
}

Scalar Smaller(Scalar a, Scalar b)
{
    return a < b ? a : b;
}

Scalar Larger(Scalar a, Scalar b)
{
    return a > b ? a : b;
}

}  // namespace

PolyHull::PolyHull(Particle* particle, std::vector<Vector2> const& vertices, Scalar elasticity, Scalar friction,
                   CollisionNotifier* notifier, RTTIBase* owner, Scalar depth)
    : AbstractHull(particle, elasticity, friction, notifier, owner, depth, false)
    , m_Vertices(WithoutRepeatedCorners(vertices))
    , m_vBoundingMin(kUncomputed)
    , m_vBoundingMax(kUncomputed)
    , m_CachedProjectionX{Scalar(), Scalar()}
{
    m_FaceNormals.reserve(m_Vertices.size());
    m_FaceDistances.reserve(m_Vertices.size());
    // A zero centre makes each face distance relative to the particle's position.
    ConvertPointsToExtents(m_Vertices, Vector2());
    // Marking the projection dirty makes the first GetProjectionX compute the projection rather
    // than return the zeroed cache.
    SetProjectionDirty(true);
}

PolyHull::~PolyHull() = default;

void PolyHull::ConvertPointsToExtents(std::vector<Vector2>& points, Vector2 centre)
{
    m_FaceNormals.clear();
    m_FaceDistances.clear();
    m_FaceNormals.reserve(points.size());
    m_FaceDistances.reserve(points.size());
    if (points.empty()) {
        return;
    }
    // Starting from the last corner makes the first edge the one that closes the polygon.
    Vector2 previous = points.back();
    for (Vector2 const& point : points) {
        Vector2 normal;
        // An edge of no length has no direction: its normal stays zero.
        static_cast<void>((point - previous).perpendicular().safeNormalize(normal));
        m_FaceNormals.push_back(normal);
        // The distance is the corner's offset from the centre taken along the edge's normal, so
        // edges of no length get distance 0.
        m_FaceDistances.push_back((point - centre).dot(normal));
        previous = point;
    }
}

Interval PolyHull::getProjection(Vector2 const& axis) const
{
    Scalar low;
    Scalar high;
    // Only as many corners are read as there are normals, so a corner list longer than the normals
    // is not read past them.
    std::size_t const count = m_FaceNormals.size() < m_Vertices.size() ? m_FaceNormals.size() : m_Vertices.size();
    for (std::size_t i = 0; i < count; ++i) {
        Scalar const d = m_Vertices[i].dot(axis);
        high = Larger(high, d);
        low = Smaller(low, d);
    }
    Scalar const middle = getPosition().dot(axis);
    // For example, corners (-1, 0), (1, 0) and (0, 1) on axis (1, 0), with the particle at x = 5,
    // give the interval [4, 6].
    return Interval{low + middle, high + middle};
}

Interval PolyHull::GetProjectionX() const
{
    Particle const* const particle = GetParticle();
    bool const moved = particle != nullptr && particle->m_bMoved;
    // The cache is rebuilt when the particle moved in x or y or the hull is marked dirty; a hull
    // without a particle relies on the dirty flag alone.
    if (!moved && !IsProjectionDirty()) {
        return m_CachedProjectionX;
    }
    m_CachedProjectionX = getProjection(Vector2(Scalar(1), Scalar()));
    return m_CachedProjectionX;
}

void PolyHull::Draw(Vector2 const&, std::uint32_t colour)
{
    if (m_Vertices.empty()) {
        return;
    }
    Vector3 const position = getPosition();
    // The outline is drawn at depth 0 whatever the particle's z.
    Vector3 const centre(position.x, position.y, Scalar());
    Vector3 const lineColour = PhysicsDebugColour(colour);
    Vector2 previous = m_Vertices.back();
    for (Vector2 const& vertex : m_Vertices) {
        PhysicsDebugLine(centre + Vector3(previous), centre + Vector3(vertex), lineColour);
        previous = vertex;
    }
}

CollisionInfo PolyHull::collide(AbstractHull& other)
{
    // Calling back on the other hull picks the overload for PolyHull, so the pair reaches the test
    // written for both concrete types.
    return other.collide(*this);
}

CollisionInfo PolyHull::collide(RectangleHull& other)
{
    CollisionInfo info = CollisionDetector::testOBBvsPoly(other, *this);
    // The detector takes the rectangle first; the normal is negated so it reads as it does when
    // this hull is first, as in testPolyvsPoly.
    info.m_vNormal = -info.m_vNormal;
    return info;
}

CollisionInfo PolyHull::collide(CircleHull& other)
{
    CollisionInfo info = CollisionDetector::testCirclevsPoly(other, *this);
    // The same negation is applied as for rectangles, because the circle is passed to the detector
    // first.
    info.m_vNormal = -info.m_vNormal;
    return info;
}

CollisionInfo PolyHull::collide(PolyHull& other)
{
    return CollisionDetector::testPolyvsPoly(*this, other);
}

bool PolyHull::intersectsRay(Vector3 origin, Vector3 destination, Vector3& point)
{
    // The box is built on the first ray test and is not rebuilt afterwards.
    if (m_vBoundingMax == kUncomputed || m_vBoundingMin == kUncomputed) {
        ComputeBoundingBox();
    }
    Vector3 const low(Smaller(origin.x, destination.x), Smaller(origin.y, destination.y),
                      Smaller(origin.z, destination.z));
    Vector3 const high(Larger(origin.x, destination.x), Larger(origin.y, destination.y),
                       Larger(origin.z, destination.z));
    // Comparing the segment's own box with the hull's box rejects far rays, depth included, before
    // any edge is tested.
    if (m_vBoundingMax.x < low.x || high.x < m_vBoundingMin.x || m_vBoundingMax.y < low.y
        || high.y < m_vBoundingMin.y || m_vBoundingMax.z < low.z || high.z < m_vBoundingMin.z) {
        return false;
    }

    Vector3 const c = getPosition();
    FloatPoint const o = ToFloat(origin.x, origin.y);
    FloatPoint const d = ToFloat(destination.x, destination.y);
    FloatPoint const r{d.x - o.x, d.y - o.y};
    std::size_t const count = m_Vertices.size();
    for (std::size_t i = 0; i < count; ++i) {
        Vector2 const& from = m_Vertices[i];
        // The last corner pairs with the first, closing the polygon.
        Vector2 const& to = m_Vertices[i + 1u < count ? i + 1u : 0u];
        FloatPoint const a{c.x.ToFloat() + from.x.ToFloat(), c.y.ToFloat() + from.y.ToFloat()};
        FloatPoint const b{c.x.ToFloat() + to.x.ToFloat(), c.y.ToFloat() + to.y.ToFloat()};
        FloatPoint const e{b.x - a.x, b.y - a.y};
        float const den = e.x * r.y - e.y * r.x;
        // A zero denominator means the edge is parallel to the segment, and that edge is skipped
        // even where it overlaps.
        if (den == 0.0f) {
            continue;
        }
        FloatPoint const w{a.x - o.x, a.y - o.y};
        float const s = (w.y * r.x - w.x * r.y) / den;  // along the edge
        // Origin (0, 0), destination (2, 0) and an edge from (1, -1) to (1, 1) give den -4, s 0.5
        // and t 0.5, so the point is (1, 0).
        float const t = (w.y * e.x - w.x * e.y) / den;  // along the segment
        if (s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f) {
            // The first crossing in corner order is returned, which need not be the one nearest
            // the origin; its z is 0.
            point = Vector3(Scalar(o.x + t * r.x), Scalar(o.y + t * r.y), Scalar());
            return true;
        }
    }
    return false;
}

bool PolyHull::LineIntersect(Vector2& a1, Vector2& a2, Vector2& b1, Vector2& b2, Vector2& out)
{
    Vector2 const d1 = a2 - a1;
    Vector2 const d2 = b2 - b1;
    Vector2 const w = a1 - b1;
    Scalar const na = d2.x * w.y - d2.y * w.x;
    Scalar const nb = d1.x * w.y - d1.y * w.x;
    Scalar const den = d2.y * d1.x - d2.x * d1.y;
    // All three being zero means the segments lie on one line; halving the raw sum gives the
    // midpoint, rounded down in raw units.
    if (BelowEpsilon(na) && BelowEpsilon(nb) && BelowEpsilon(den)) {
        // On one line: the middle of the first segment.
        out = Vector2(Scalar::FromRaw((a1.x + a2.x).GetRaw() >> 1), Scalar::FromRaw((a1.y + a2.y).GetRaw() >> 1));
        return true;
    }
    // A zero denominator with a nonzero numerator means the lines are parallel and distinct, so
    // nothing is written except the zero output.
    if (BelowEpsilon(den)) {
        out = Vector2();
        return false;
    }
    // Segments (0, 0) to (2, 0) and (1, -1) to (1, 1) give na 2, nb 2 and den 4, so ua and ub are
    // both 0.5 and the result is (1, 0).
    Scalar const inverse = Scalar(1) / den;
    Scalar const ua = na * inverse;
    Scalar const ub = nb * inverse;
    // Both parameters must lie within [0, 1], so a crossing of the extended lines outside either
    // segment is refused.
    if (ua >= Scalar() && ua <= Scalar(1) && ub >= Scalar() && ub <= Scalar(1)) {
        out = a1 + d1 * ua;
        return true;
    }
    out = Vector2();
    return false;
}

void PolyHull::ComputeBoundingBox()
{
    // The box of the corners, so that it holds every edge a ray can cross. It is
    // made once, at the first ray test: the particles of level geometry stay put.
    Vector3 const c = getPosition();
    Scalar const halfDepth = GetHalfDepth();
    // The z extent spans half the depth on each side of the particle.
    m_vBoundingMin = Vector3(c.x, c.y, c.z - halfDepth);
    m_vBoundingMax = Vector3(c.x, c.y, c.z + halfDepth);
    for (std::size_t i = 0; i < m_Vertices.size(); ++i) {
        Scalar const x = c.x + m_Vertices[i].x;
        Scalar const y = c.y + m_Vertices[i].y;
        // The first corner replaces the centre's x and y, so the box holds only the corners; with
        // no corners it stays a point at the centre.
        if (i == 0u) {
            m_vBoundingMin.x = x;
            m_vBoundingMin.y = y;
            m_vBoundingMax.x = x;
            m_vBoundingMax.y = y;
            continue;
        }
        m_vBoundingMin.x = Smaller(m_vBoundingMin.x, x);
        m_vBoundingMin.y = Smaller(m_vBoundingMin.y, y);
        m_vBoundingMax.x = Larger(m_vBoundingMax.x, x);
        m_vBoundingMax.y = Larger(m_vBoundingMax.y, y);
    }
}

}  // namespace ka
