// Helpers shared by the physics suites: raw 16.16 values, vector checks, a
// scripted hull, a pair of pools and a recorder of debug drawing.
#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/PhysicsEngine.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace physicstest {

using ka::Fixed;

inline Fixed R(std::int32_t raw)
{
    return Fixed::FromRaw(raw);
}

inline ka::Vector3 V3(std::int32_t x, std::int32_t y, std::int32_t z)
{
    return ka::Vector3(R(x), R(y), R(z));
}

inline ka::Vector2 V2(std::int32_t x, std::int32_t y)
{
    return ka::Vector2(R(x), R(y));
}

// Whole units as raw values: U(3) is 3.0.
constexpr std::int32_t U(std::int32_t whole)
{
    return whole * 0x10000;
}

inline void ExpectRaw(ka::Vector3 const& expected, ka::Vector3 const& actual)
{
    EXPECT_EQ(expected.x.GetRaw(), actual.x.GetRaw());
    EXPECT_EQ(expected.y.GetRaw(), actual.y.GetRaw());
    EXPECT_EQ(expected.z.GetRaw(), actual.z.GetRaw());
}

inline void ExpectRaw(ka::Vector2 const& expected, ka::Vector2 const& actual)
{
    EXPECT_EQ(expected.x.GetRaw(), actual.x.GetRaw());
    EXPECT_EQ(expected.y.GetRaw(), actual.y.GetRaw());
}

inline ka::Particle ParticleAt(std::int32_t x, std::int32_t y, std::int32_t z = 0)
{
    ka::Particle particle;
    particle.m_vPosition = V3(x, y, z);
    return particle;
}

// A particle at rest at position, moving with velocity (previous = position - velocity).
inline ka::Particle MovingParticle(ka::Vector3 const& position, ka::Vector3 const& velocity)
{
    ka::Particle particle;
    particle.m_vPosition = position;
    particle.m_vPreviousPosition = position - velocity;
    particle.m_bMoved = false;
    return particle;
}

// One segment against a hull: whether it meets it, and where.
struct RayCase {
    char const* label;
    ka::Vector3 origin;
    ka::Vector3 destination;
    bool hit;
    ka::Vector3 point;  // checked only on a hit
};

template <std::size_t N>
void ExpectRays(ka::AbstractHull& hull, RayCase const (&cases)[N])
{
    for (RayCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::Vector3 point;
        EXPECT_EQ(c.hit, hull.intersectsRay(c.origin, c.destination, point));
        if (c.hit) {
            ExpectRaw(c.point, point);
        }
    }
}

// One interval a hull answered, against its expected raw ends.
struct ExtentCase {
    char const* label;
    ka::Interval interval;
    std::int32_t min;
    std::int32_t max;
};

template <std::size_t N>
void ExpectExtents(ExtentCase const (&cases)[N])
{
    for (ExtentCase const& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.min, c.interval.min.GetRaw());
        EXPECT_EQ(c.max, c.interval.max.GetRaw());
    }
}

// A hull whose shape test is scripted: every typed collide returns the set
// contact (or none) and counts the call; it projects as a 2.0-wide band around
// its particle. Its response is the base one, counted.
class ProbeHull : public ka::AbstractHull {
public:
    using AbstractHull::AbstractHull;

    void Script(bool contact, ka::Vector3 const& normal, Fixed depth)
    {
        m_bContact = contact;
        m_vNormal = normal;
        m_rDepth = depth;
    }

    ka::Interval getProjection(ka::Vector2 const& axis) const override
    {
        Fixed const middle = getPosition().dot(axis);
        return ka::Interval{middle - Fixed(1), middle + Fixed(1)};
    }
    void Draw(ka::Vector2 const&, std::uint32_t) override {}
    void resolveCollision(ka::Vector3 offset, ka::Vector3 velocity, ka::Vector3 normal, Fixed depth,
                          Fixed sign) override
    {
        ++m_iResolveCalls;
        m_rLastSign = sign;
        AbstractHull::resolveCollision(offset, velocity, normal, depth, sign);
    }
    ka::CollisionInfo collide(ka::AbstractHull& other) override { return Scripted(other); }
    ka::CollisionInfo collide(ka::RectangleHull&) override { return Scripted(*this); }
    ka::CollisionInfo collide(ka::CircleHull&) override { return Scripted(*this); }
    ka::CollisionInfo collide(ka::PolyHull&) override { return Scripted(*this); }
    bool intersectsRay(ka::Vector3, ka::Vector3, ka::Vector3&) override { return false; }

    int m_iCollideCalls = 0;
    int m_iResolveCalls = 0;
    Fixed m_rLastSign;

private:
    ka::CollisionInfo Scripted(ka::AbstractHull& first)
    {
        ++m_iCollideCalls;
        ka::CollisionInfo info(first, m_bContact, ka::InteractionType::ShapeTest);
        info.m_vNormal = m_vNormal;
        info.m_rDepth = m_rDepth;
        return info;
    }

    bool m_bContact = false;
    ka::Vector3 m_vNormal;
    Fixed m_rDepth;
};

// An owner of its own for a hull, so that pairs pass the same-owner rule.
struct TestOwner : ka::RTTIBase {
};

// A probe hull with a name, on its own owner, that writes to a shared log what
// pools and the detector do with it: "project <name>" when a pool updates it
// (while m_bLogUpdates is set) and "<a>-<b>" for each pair the detector tests,
// a being the hull of the sweeping pool and b this one.
class NamedHull : public ProbeHull {
public:
    NamedHull(std::vector<std::string>* log, char const* name, ka::Particle* particle)
        : ProbeHull(particle, Fixed(), Fixed(), nullptr, &m_Owner, Fixed(1), false)
        , m_pLog(log)
        , m_sName(name)
    {
    }

    void update() override
    {
        if (m_bLogUpdates) {
            m_pLog->push_back("project " + m_sName);
        }
    }
    ka::CollisionInfo collide(ka::AbstractHull& other) override
    {
        NamedHull const* const first = dynamic_cast<NamedHull const*>(&other);
        m_pLog->push_back((first != nullptr ? first->m_sName : std::string("?")) + "-" + m_sName);
        return ProbeHull::collide(other);
    }

    bool m_bLogUpdates = false;

private:
    TestOwner m_Owner;
    std::vector<std::string>* m_pLog;
    std::string m_sName;
};

// Two real pools on a small engine, for tests where the pools only travel into
// contact records. The pools go before the engine, as they must.
struct PoolPair {
    ka::PhysicsEngine engine{Fixed(1), 4u};
    ka::CollisionPool a{engine, 0xFFFFFFFFu, false};
    ka::CollisionPool b{engine, 0xFFFFFFFFu, false};
};

// While alive, physics debug lines and points are recorded here.
class DebugDrawRecorder {
public:
    struct Line {
        ka::Vector3 from;
        ka::Vector3 to;
        ka::Vector3 colour;
    };
    struct Point {
        ka::Vector3 at;
        ka::Vector3 colour;
    };

    DebugDrawRecorder()
    {
        Lines().clear();
        Points().clear();
        ka::SetPhysicsDebugSinks(&RecordLine, &RecordPoint);
    }
    ~DebugDrawRecorder() { ka::SetPhysicsDebugSinks(nullptr, nullptr); }
    DebugDrawRecorder(DebugDrawRecorder const&) = delete;
    DebugDrawRecorder& operator=(DebugDrawRecorder const&) = delete;

    static std::vector<Line>& Lines()
    {
        static std::vector<Line> s_lines;
        return s_lines;
    }
    static std::vector<Point>& Points()
    {
        static std::vector<Point> s_points;
        return s_points;
    }

private:
    static void RecordLine(ka::Vector3 const& from, ka::Vector3 const& to, ka::Vector3 const& colour)
    {
        Lines().push_back(Line{from, to, colour});
    }
    static void RecordPoint(ka::Vector3 const& at, ka::Vector3 const& colour)
    {
        Points().push_back(Point{at, colour});
    }
};

}  // namespace physicstest
