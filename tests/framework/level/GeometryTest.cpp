/*
 * Tests how the body of a geometry chunk becomes hulls and fixed particles in the "Wall" collision
 * pool. An axis-aligned four-point shape is expected as one rectangle hull, other shapes of three
 * or more points as polygon hulls, and types 1, 2 and unknown types as none. Each test writes a
 * body with LevelTextWriter, runs Init on a stream, and checks both the hulls and where the stream
 * stopped, so every shape's data must be consumed even when nothing is built. Unload is expected
 * to empty both the set and the pool.
 */
#include "framework/level/Geometry.h"

#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"
#include "framework/level/WallAgent.h"
#include "tests/framework/level/LevelSceneFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace leveltest {
namespace {

typedef ka::FixedPoint<long, 16u> Fixed;
using testsupport::LevelTextWriter;

class GeometryTest : public LevelSceneTest {
protected:
    void SetUp() override
    {
        LevelSceneTest::SetUp();
        TestScrollerScene& scene = Make();
        scene.SetupPhysics();
        m_pPool = scene.GetCollisionPoolMap().GetPool(ka::HashString("Wall"));
    }

    // The body of a geometry chunk (the text after its id).
    static std::string Body(std::int32_t type, std::vector<LevelTextWriter::Shape> const& shapes,
                            std::int32_t thickness = 0)
    {
        std::string const text = LevelTextWriter().AddGeometry(LevelTextWriter::kWall, type, shapes, thickness).Text();
        // Drops the first line, which holds the chunk id, so Init sees the stream as it would once
        // the id has been read.
        return text.substr(text.find('\n') + 1);
    }

    bool Init(kafw::Geometry& geometry, std::istringstream& in)
    {
        // Hulls go into the "Wall" pool and are expected to carry m_Owner as their owner.
        return geometry.Init(m_pScene->GetPhysicsEngine(), *m_pPool, in, &m_Owner);
    }

    ka::CollisionPool* m_pPool = nullptr;
    kafw::WallAgent m_Owner;
};

TEST_F(GeometryTest, AnAxisAlignedFourPointShapeIsOneRectangle)
{
    kafw::Geometry geometry(100u, 100u);
    // Corners (0, 400) to (800, 480) give width 800, height 80 and centre (400, 440). The trailing
    // 12345 is read back afterwards to show Init stopped at the end of the body.
    std::istringstream in(Body(0, {{{0, 400}, {800, 400}, {800, 480}, {0, 480}}}) + "12345");
    ASSERT_TRUE(Init(geometry, in));

    ASSERT_EQ(geometry.GetHulls().size(), 1u);
    ka::RectangleHull* const hull = dynamic_cast<ka::RectangleHull*>(geometry.GetHulls()[0].get());
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->GetWidth(), Fixed(800));
    EXPECT_EQ(hull->GetHeight(), Fixed(80));
    EXPECT_EQ(hull->GetHalfDepth(), Fixed(128));
    EXPECT_EQ(hull->GetFriction(), Fixed(1));
    EXPECT_EQ(hull->GetElasticity(), Fixed());
    EXPECT_EQ(hull->GetOwner(), &m_Owner);
    EXPECT_EQ(hull->GetNotifiers(), nullptr);
    ka::Particle const& particle = *geometry.GetParticles()[0];
    EXPECT_EQ(particle.m_vPosition, ka::Vector3(Fixed(400), Fixed(440), Fixed()));
    EXPECT_EQ(particle.m_vPreviousPosition, particle.m_vPosition);
    EXPECT_TRUE(particle.m_bFixed);
    EXPECT_EQ(particle.m_rMass, Fixed(127));
    // With 16 fraction bits the inverse of 127 is 65536 / 127 = 516.03, which truncates to raw
    // 516.
    EXPECT_EQ(particle.m_rInverseMass.GetRaw(), 516);
    EXPECT_EQ(m_pPool->GetHullCount(), 1u);
    std::uint32_t next = 0;
    EXPECT_TRUE(in >> next) << "the body ends where it should";
    EXPECT_EQ(next, 12345u);
}

// Shapes that are not rectangles, and those that make no hull.
TEST_F(GeometryTest, OtherShapesArePolygonsOrNothing)
{
    struct Case {
        char const* name;
        std::string body;
        std::size_t hulls;
        bool polygon;
    };
    std::vector<Case> const cases = {
        {"rectangle points in the other order", Body(0, {{{0, 400}, {0, 480}, {800, 480}, {800, 400}}}), 1u, true},
        {"triangle", Body(0, {{{0, 0}, {30, 0}, {0, 30}}}), 1u, true},
        {"two points", Body(0, {{{0, 0}, {30, 0}}}), 0u, false},
        {"lines with a thickness", Body(1, {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}}, 7), 0u, false},
        {"closed outlines", Body(2, {{{0, 0}, {30, 0}, {30, 30}, {0, 30}}}), 0u, false},
        {"unknown type", Body(9, {{{0, 0}, {30, 0}, {30, 30}, {0, 30}}}), 0u, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        kafw::Geometry geometry(10u, 10u);
        std::istringstream in(c.body + "777");
        ASSERT_TRUE(Init(geometry, in));
        EXPECT_EQ(geometry.GetHulls().size(), c.hulls);
        EXPECT_EQ(geometry.GetParticles().size(), c.hulls);
        if (c.polygon) {
            ka::PolyHull* const hull = dynamic_cast<ka::PolyHull*>(geometry.GetHulls()[0].get());
            ASSERT_NE(hull, nullptr);
            EXPECT_TRUE(geometry.GetParticles()[0]->m_bFixed);
            EXPECT_EQ(geometry.GetParticles()[0]->m_rMass, Fixed(1));
        }
        std::uint32_t next = 0;
        EXPECT_TRUE(in >> next);
        EXPECT_EQ(next, 777u) << "every shape's data is consumed";
    }
    kafw::Geometry geometry(10u, 10u);
    // There is no trailing data and Init's result goes unchecked; only the particle of the
    // reversed-order rectangle is expected, at the corners' centre (400, 440).
    std::istringstream in(Body(0, {{{0, 400}, {0, 480}, {800, 480}, {800, 400}}}));
    Init(geometry, in);
    EXPECT_EQ(geometry.GetParticles()[0]->m_vPosition, ka::Vector3(Fixed(400), Fixed(440), Fixed()));
}

TEST_F(GeometryTest, TwoChunksGoIntoOneSetAndOneUnloadTakesThemAll)
{
    kafw::Geometry geometry(10u, 10u);
    // The first chunk has two shapes and the second has one. The id between them is read by hand,
    // as a caller would, and both Init calls add to the same set.
    std::istringstream in(Body(0, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {9, 0}, {0, 9}}}) +
                          std::to_string(LevelTextWriter::kWall) + "\n" + Body(0, {{{0, 0}, {5, 0}, {5, 5}, {0, 5}}}));
    ASSERT_TRUE(Init(geometry, in));
    std::uint32_t id = 0;
    in >> id;
    ASSERT_TRUE(Init(geometry, in));
    EXPECT_EQ(geometry.GetHulls().size(), 3u);
    EXPECT_EQ(m_pPool->GetHullCount(), 3u);
    // One Unload is expected to take all three hulls from the set and the pool; the second call
    // runs on an empty set.
    geometry.Unload();
    EXPECT_EQ(geometry.GetHulls().size(), 0u);
    EXPECT_EQ(geometry.GetParticles().size(), 0u);
    EXPECT_EQ(m_pPool->GetHullCount(), 0u);
    geometry.Unload();
}

// Cut bodies and counts the text cannot hold: refused, the stream failed,
// what came whole before stays.
TEST_F(GeometryTest, CutOrLyingBodiesAreRefused)
{
    struct Case {
        char const* name;
        std::string body;
        std::size_t hulls;
    };
    // whole holds two shapes, so cutting its last 4 characters keeps the first shape whole (1 hull
    // expected) and breaks the second.
    std::string const whole = Body(0, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {9, 0}, {0, 9}}});
    std::vector<Case> const cases = {
        {"head only", "Wall 0", 0u},
        {"no shape count", "Wall 0 0", 0u},
        {"thickness missing", "Wall 0 1", 0u},
        {"shape count beyond the text", "Wall 0 0 4000000000\n4 0 0 1 0 1 1 0 1", 0u},
        {"point count beyond the text", "Wall 0 0 1\n4294967295 0 0 1 0", 0u},
        {"second shape cut", whole.substr(0, whole.size() - 4), 1u},
        {"a word for a point", "Wall 0 0 1\n4 0 0 x 0 1 1 0 1", 0u},
        {"a coordinate beyond 32 bits", "Wall 0 0 1\n3 0 0 1 0 99999999999 1", 0u},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        kafw::Geometry geometry(10u, 10u);
        std::istringstream in(c.body);
        EXPECT_FALSE(Init(geometry, in));
        EXPECT_TRUE(in.fail());
        EXPECT_EQ(geometry.GetHulls().size(), c.hulls);
        std::istringstream again(c.body);
        // A fresh copy of the same body is also expected to make ClearStreamEntry fail.
        EXPECT_FALSE(geometry.ClearStreamEntry(again));
    }
}

}  // namespace
}  // namespace leveltest
