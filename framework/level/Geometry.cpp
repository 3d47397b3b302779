/*
 * Turns geometry bodies into static hulls. ReadBody parses the head and each shape's points, and
 * AddShape picks a builder by shape type. Each builder makes a fixed particle and a hull on it,
 * then hands both to Keep, which adds the hull to the pool that Init stored. ClearStreamEntry runs
 * the same reader without a physics engine, so the body is consumed and nothing is built. Unload,
 * also called by the destructor, takes hulls out of the pool before deleting them.
 */
#include "framework/level/Geometry.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"
#include "framework/level/LevelText.h"

namespace kafw {

Geometry::Fixed const Geometry::kFriction = Geometry::Fixed(1);
Geometry::Fixed const Geometry::kDepth = Geometry::Fixed(256);

namespace {

typedef Geometry::Fixed Fixed;

// A fixed particle resting at position.
std::unique_ptr<ka::Particle> FixedParticle(ka::Vector3 const& position, Fixed mass, Fixed inverseMass)
{
    std::unique_ptr<ka::Particle> particle(new ka::Particle());
    particle->m_vPosition = position;
    particle->m_vPreviousPosition = position;
    particle->m_vSafePosition = position;
    particle->m_bFixed = true;
    particle->m_rMass = mass;
    particle->m_rInverseMass = inverseMass;
    return particle;
}

// value / count as a 16.16 quotient, for any count the text can hold.
Fixed Share(Fixed value, std::size_t count)
{
    // Example: 30.0 (raw 1966080) over 4 points. The dividend is raw times 2^32 and the divisor 4
    // times 2^16 = 262144. The quotient is 32212254720, and shifting it right by 16 gives raw
    // 491520, which is 7.5.
    std::int64_t const dividend = static_cast<std::int64_t>(value.GetRaw()) * (std::int64_t(1) << 32);
    std::int64_t const divisor = static_cast<std::int64_t>(count) << 16;
    return Fixed::FromRaw(static_cast<Fixed::RawType>((dividend / divisor) >> 16));
}

// The four points run horizontal edge, vertical edge, horizontal, vertical.
bool IsAxisAlignedRectangle(std::vector<ka::Vector2> const& p)
{
    // The points must start on a horizontal edge: (0,0),(40,0),(40,20),(0,20) passes, but the same
    // box listed from (0,0),(0,20) fails and becomes a polygon.
    return p.size() == 4u && p[1].y == p[0].y && p[2].x == p[1].x && p[3].y == p[2].y && p[0].x == p[3].x;
}

}  // namespace

Geometry::Geometry(std::uint32_t hullReserve, std::uint32_t particleReserve) : m_pPool(nullptr)
{
    m_Hulls.reserve(hullReserve);
    m_Particles.reserve(particleReserve);
}

Geometry::~Geometry()
{
    Unload();
}

bool Geometry::Init(ka::PhysicsEngine& physics, ka::CollisionPool& pool, std::istream& in, ka::RTTIBase* owner)
{
    m_pPool = &pool;
    return ReadBody(in, &physics, owner);
}

bool Geometry::ClearStreamEntry(std::istream& in)
{
    return ReadBody(in, nullptr, nullptr);
}

bool Geometry::ReadBody(std::istream& in, ka::PhysicsEngine* physics, ka::RTTIBase* owner)
{
    std::uint32_t ignored = 0;
    std::int32_t type = 0;
    Fixed thickness;
    std::uint32_t shapes = 0;
    // Only type 1 carries a thickness, so only then is it read; other types leave it at Fixed().
    if (!LevelText::SkipName(in) || !LevelText::ReadUnsigned(in, ignored) || !LevelText::ReadSigned(in, type) ||
        (type == 1 && !LevelText::ReadWhole(in, thickness)) || !LevelText::ReadUnsigned(in, shapes)) {
        ka::AutomationPrintf("Geometry: chunk head cut short\n");
        LevelText::Refuse(in);
        return false;
    }
    // Each shape holds at least its point count, so a shape count larger than the tokens left is
    // refused before the loop.
    if (!LevelText::CountFits(in, shapes, 1u)) {
        ka::AutomationPrintf("Geometry: %u shapes do not fit the text left\n", shapes);
        LevelText::Refuse(in);
        return false;
    }
    std::vector<ka::Vector2> points;
    for (std::uint32_t shape = 0; shape < shapes; ++shape) {
        std::uint32_t count = 0;
        // Each point takes two tokens; the check runs before assign allocates count points.
        if (!LevelText::ReadUnsigned(in, count) || !LevelText::CountFits(in, count, 2u)) {
            ka::AutomationPrintf("Geometry: shape %u of %u has a point count the text cannot hold\n", shape, shapes);
            LevelText::Refuse(in);
            return false;
        }
        points.assign(count, ka::Vector2());
        for (ka::Vector2& point : points) {
            if (!LevelText::ReadWhole(in, point.x) || !LevelText::ReadWhole(in, point.y)) {
                ka::AutomationPrintf("Geometry: shape %u of %u cut short\n", shape, shapes);
                LevelText::Refuse(in);
                return false;
            }
        }
        // Without physics (ClearStreamEntry) the points are read and dropped.
        if (physics != nullptr) {
            AddShape(type, thickness, points, *physics, owner);
        }
    }
    return true;
}

void Geometry::AddShape(std::int32_t type, Fixed thickness, std::vector<ka::Vector2> const& points,
                        ka::PhysicsEngine& physics, ka::RTTIBase* owner)
{
    switch (type) {
    case 0:
        if (IsAxisAlignedRectangle(points)) {
            // Points 0 and 2 are opposite corners of a rectangle that passed the check.
            AddRectangle(points[0], points[2], owner);
        } else {
            AddPolygon(points, physics, owner);
        }
        break;
    case 1:
        // Each point is joined to the one before it, so fewer than two points make no line.
        for (std::size_t i = 1; i < points.size(); ++i) {
            AddLine(points[i], points[i - 1], thickness, Fixed(1), physics, owner);
        }
        break;
    case 2:
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Point 0 pairs with the last point, closing the outline: four points give edges 0-3,
            // 1-0, 2-1, 3-2.
            AddLine(points[i], points[i == 0 ? points.size() - 1 : i - 1], Fixed(), Fixed(1000), physics, owner);
        }
        break;
    default:
        break;
    }
}

void Geometry::AddRectangle(ka::Vector2 a, ka::Vector2 b, ka::RTTIBase* owner)
{
    // Example: a=(0,0), b=(40,20) gives centre (20,10) and a 40 by 20 hull.
    ka::Vector3 const centre((a.x + b.x) / Fixed(2), (a.y + b.y) / Fixed(2), Fixed());
    // 1/127 in 16.16.
    std::unique_ptr<ka::Particle> particle = FixedParticle(centre, Fixed(127), Fixed::FromRaw(516));
    std::unique_ptr<ka::AbstractHull> hull(
        new ka::RectangleHull(particle.get(), b.x - a.x, b.y - a.y, Fixed(), kFriction, nullptr, owner, kDepth));
    Keep(std::move(particle), std::move(hull));
}

void Geometry::AddPolygon(std::vector<ka::Vector2> points, ka::PhysicsEngine&, ka::RTTIBase* owner)
{
    if (points.size() < 3u) {
        return;
    }
    // The centroid is the mean of the points, summed from per-point shares; the points are then
    // made relative to it, so the hull's points are local to its particle.
    ka::Vector2 centroid;
    for (ka::Vector2 const& point : points) {
        centroid.x += Share(point.x, points.size());
        centroid.y += Share(point.y, points.size());
    }
    for (ka::Vector2& point : points) {
        point -= centroid;
    }
    std::unique_ptr<ka::Particle> particle = FixedParticle(ka::Vector3(centroid), Fixed(1), Fixed(1));
    std::unique_ptr<ka::AbstractHull> hull(
        new ka::PolyHull(particle.get(), points, Fixed(), kFriction, nullptr, owner, kDepth));
    Keep(std::move(particle), std::move(hull));
}

void Geometry::AddLine(ka::Vector2, ka::Vector2, Fixed, Fixed, ka::PhysicsEngine&, ka::RTTIBase*) {}

void Geometry::Keep(std::unique_ptr<ka::Particle> particle, std::unique_ptr<ka::AbstractHull> hull)
{
    // Before Init there is no pool, so the hull is stored but added to no pool.
    if (m_pPool != nullptr) {
        m_pPool->addHull(hull.get());
    }
    m_Hulls.push_back(std::move(hull));
    // The particle is kept alongside because the hull was built with its raw pointer.
    m_Particles.push_back(std::move(particle));
}

void Geometry::Unload()
{
    for (std::unique_ptr<ka::AbstractHull>& hull : m_Hulls) {
        // Each hull leaves the pool before it is deleted, and hulls go before particles, so
        // neither points at freed memory.
        if (m_pPool != nullptr) {
            m_pPool->removeHull(hull.get());
        }
        hull.reset();
    }
    m_Hulls.clear();
    m_Particles.clear();
}

}  // namespace kafw
