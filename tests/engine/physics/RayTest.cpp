/*
 * Checks how the ray answers against lists of collision pools: the first listed pool with a hit
 * decides, removing a pool drops every copy of it, and Init either keeps or replaces the list it
 * holds. The fixture lays a segment from x 0 to 100 along y 0 over three pools, two holding walls
 * 10 wide centred at x 60 and 30, so their near faces are at x 55 and 25. Queries seed the output
 * point at (7, 7, 7), so a case can tell whether the ray wrote it.
 */
#include "engine/physics/Ray.h"

#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace physicstest;

// A segment from (0, 0) to (100, 0) and three pools: one empty, one with a
// wall whose near face is at x 55, one with a wall whose near face is at x 25.
class RayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Far.addHull(&m_FarWall);
        m_Near.addHull(&m_NearWall);
    }
    // The walls are declared after the pools and so are destroyed before them; removing them here
    // keeps the pools from holding pointers to destroyed hulls.
    void TearDown() override
    {
        m_Far.removeHull(&m_FarWall);
        m_Near.removeHull(&m_NearWall);
    }

    // What a query with the ray's own pools answers; point starts at (7, 7, 7).
    bool Query(ka::Ray& ray, ka::Vector3& point)
    {
        point = V3(U(7), U(7), U(7));
        return ray.resolveIntersection(nullptr, point, false);
    }

    ka::PhysicsEngine m_Engine{Fixed(1), 8u};
    ka::CollisionPool m_Empty{m_Engine, 0xFFFFFFFFu, false};
    ka::CollisionPool m_Far{m_Engine, 0xFFFFFFFFu, false};
    ka::CollisionPool m_Near{m_Engine, 0xFFFFFFFFu, false};
    ka::Particle m_Origin = ParticleAt(0, 0);
    ka::Particle m_Destination = ParticleAt(U(100), 0);
    ka::Particle m_FarCentre = ParticleAt(U(60), 0);
    ka::Particle m_NearCentre = ParticleAt(U(30), 0);
    TestOwner m_Owner;
    // Each wall is 10 wide and 100 tall, so it covers the segment's y and its face toward the
    // origin lies 5 short of its centre.
    ka::RectangleHull m_FarWall{&m_FarCentre, Fixed(10), Fixed(100), Fixed(), Fixed(), nullptr, &m_Owner, Fixed(10)};
    ka::RectangleHull m_NearWall{&m_NearCentre, Fixed(10), Fixed(100), Fixed(), Fixed(), nullptr, &m_Owner,
                                 Fixed(10)};
};

TEST_F(RayTest, FirstPoolWithAHitAnswers)
{
    struct Case {
        char const* label;
        std::vector<ka::CollisionPool*> pools;
        bool hit;
        ka::Vector3 point;
    } const cases[] = {
        {"empty pool, then a wall", {&m_Empty, &m_Far}, true, V3(U(55), 0, 0)},
        // The list order decides, not the distance.
        {"far wall listed first", {&m_Far, &m_Near}, true, V3(U(55), 0, 0)},
        {"near wall listed first", {&m_Near, &m_Far}, true, V3(U(25), 0, 0)},
        {"nothing met", {&m_Empty}, false, V3(U(100), 0, 0)},
        {"no pools", {}, false, V3(U(7), U(7), U(7))},
    };
    // On a miss against at least one pool, the point comes back as the destination, x 100; with no
    // pools it keeps the seed.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::Ray ray(&m_Origin, &m_Destination, c.pools);
        EXPECT_TRUE(ray.IsInitialised());
        ka::Vector3 point;
        EXPECT_EQ(c.hit, Query(ray, point));
        ExpectRaw(c.point, point);
    }
}

TEST_F(RayTest, RemovingAPoolRemovesEveryCopy)
{
    ka::Ray ray;
    ray.Init(&m_Origin, &m_Destination);
    ray.addToIntersectableVector(&m_Far);
    ray.addToIntersectableVector(&m_Far);
    ray.addToIntersectableVector(&m_Empty);
    ray.addToIntersectableVector(&m_Far);
    ray.addToIntersectableVector(&m_Near);
    // Far was added three times and one removal drops all three, leaving Empty and then Near to
    // answer at 25.
    ray.removeFromIntersectableVector(&m_Far);
    ka::Vector3 point;
    EXPECT_TRUE(Query(ray, point));
    ExpectRaw(V3(U(25), 0, 0), point);

    // With the list cleared there is nothing to test, so the seed is kept.
    ray.clearIntersectableVector();
    EXPECT_FALSE(Query(ray, point));
    ExpectRaw(V3(U(7), U(7), U(7)), point);
}

TEST_F(RayTest, InitKeepsAppendsOrReplacesThePools)
{
    ka::Ray ray(&m_Origin, &m_Destination, &m_Empty);
    // Empty never hits, so Far answering at 55 does not tell whether this Init appended Far or
    // replaced the list.
    ray.Init(&m_Origin, &m_Destination, &m_Far);
    ka::Vector3 point;
    EXPECT_TRUE(Query(ray, point));
    ExpectRaw(V3(U(55), 0, 0), point);

    std::vector<ka::CollisionPool*> nearOnly{&m_Near};
    // Init with a vector replaces the list: had it appended, Far would answer first at 55 instead
    // of Near at 25.
    ray.Init(&m_Origin, &m_Destination, nearOnly);
    // Init with no pool argument keeps the list it holds.
    ray.Init(&m_Origin, &m_Destination);
    EXPECT_TRUE(Query(ray, point));
    ExpectRaw(V3(U(25), 0, 0), point);

    // Each query reads where the particles are now.
    m_Destination.m_vPosition = V3(U(20), 0, 0);
    // The destination at x 20 stops short of the near face at 25, and the miss reports the new
    // destination.
    EXPECT_FALSE(Query(ray, point));
    ExpectRaw(V3(U(20), 0, 0), point);
}

}  // namespace
