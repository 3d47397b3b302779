/*
 * Checks the collision setup of the stealth scene. It covers which pools are defined, in what
 * order and colour, which pool pairs interact and how, and what one physics step does to a player
 * hull against each pool. It also covers how HasLineOfSight treats each pool, its two flags,
 * switched-off hulls, depth and segments that miss. Each test loads an empty level through the
 * sight fixture and reads the scene's physics engine and pool map. The hull tests add rectangles
 * with AddHull, and the sight test removes each one with RemoveHull, because it reuses one scene.
 */
#include "engine/core/HashString.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"
#include "tests/game/stealth/SightFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace sighttest {
namespace {

typedef ka::FixedPoint<long, 16u> Fixed;
typedef ka::InteractionType IT;

class A1ScenePhysicsTest : public SightFixture {};

TEST_F(A1ScenePhysicsTest, PoolsAreDefinedInOrderWithTheirColours)
{
    struct Pool {
        char const* name;
        std::uint32_t colour;
    };
    Pool const expected[] = {
        {"PlayerCollision", 0x0000FFFFu}, {"Enemy", 0xFF0000FFu},      {"EnemyFeeler", 0xFF0000FFu},
        {"Wall", 0x00FF00FFu},            {"PassThrough", 0x00FF00FFu}, {"Trigger", 0x00FF00FFu},
        {"EnemyPausePoint", 0x00FF00FFu}, {"LevelDoor", 0x008080FFu},   {"ActivityDoor", 0x008080FFu},
        {"Train", 0x008080FFu},           {"Pig", 0x008080FFu},         {"PickupBase", 0x008080FFu},
        {"Spitball", 0x008080FFu},        {"Candle", 0x008080FFu},      {"Bed", 0x008080FFu},
        {"InteractableBase", 0x800080FFu}, {"InteractableCollidable", 0x800080FFu}, {"Gong", 0x800080FFu},
    };
    game::A1Scene& scene = Load({});
    std::vector<ka::CollisionPool*> const& engineOrder = scene.GetPhysicsEngine().GetPools();
    // The engine's list and the map must both hold 18 pools, so no pool exists beyond the expected
    // table.
    ASSERT_EQ(engineOrder.size(), std::size(expected));
    EXPECT_EQ(scene.GetCollisionPoolMap().GetPoolCount(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        // Pools are found by the hash of their name, so a misspelt name gives null and the assert
        // stops that case.
        ka::CollisionPool* const pool = scene.GetCollisionPoolMap().GetPool(ka::HashString(expected[i].name));
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(engineOrder[i], pool) << "the engine collides pools in the order they are defined";
        EXPECT_EQ(pool->GetColour(), expected[i].colour);
        EXPECT_FALSE(pool->IsYSorted());
    }
}

// Each pair is listed once, on its first pool, in the order set.
TEST_F(A1ScenePhysicsTest, SeventeenInteractionsEachOnItsFirstPool)
{
    // The interaction is held as an int, so the IT constants and the pool's stored interactions
    // compare within one tuple type.
    typedef std::tuple<std::string, std::string, int> Pair;
    std::vector<Pair> const expected = {
        {"PlayerCollision", "Wall", IT::Resolve},
        {"PlayerCollision", "LevelDoor", IT::Notify},
        {"PlayerCollision", "Trigger", IT::Notify},
        {"PlayerCollision", "PickupBase", IT::Notify},
        {"PlayerCollision", "InteractableBase", IT::Notify},
        {"PlayerCollision", "InteractableCollidable", IT::Resolve},
        {"PlayerCollision", "Bed", IT::ResolveAndNotify},
        {"PlayerCollision", "Train", IT::Resolve},
        {"PlayerCollision", "Enemy", IT::Notify},
        {"Enemy", "Wall", IT::ResolveAndNotify},
        {"Enemy", "EnemyPausePoint", IT::Notify},
        {"Enemy", "Train", IT::Resolve},
        {"Enemy", "ActivityDoor", IT::Resolve},
        {"EnemyFeeler", "Wall", IT::Notify},
        {"Spitball", "Wall", IT::Notify},
        {"Spitball", "Candle", IT::Notify},
        {"Spitball", "Gong", IT::Notify},
    };
    // This is the same order as the pool definitions, so the walk below produces pairs in the
    // expected order.
    char const* const names[] = {"PlayerCollision", "Enemy",      "EnemyFeeler",     "Wall",
                                 "PassThrough",     "Trigger",    "EnemyPausePoint", "LevelDoor",
                                 "ActivityDoor",    "Train",      "Pig",             "PickupBase",
                                 "Spitball",        "Candle",     "Bed",             "InteractableBase",
                                 "InteractableCollidable", "Gong"};
    game::A1Scene& scene = Load({});
    ka::CollisionPoolMap& pools = scene.GetCollisionPoolMap();
    // Maps a partner pointer back to its name by looking up each known name. A pool outside the
    // list comes out as "?" and fails the comparison.
    auto const nameOf = [&](ka::CollisionPool const* pool) {
        for (char const* name : names) {
            if (pools.GetPool(ka::HashString(name)) == pool) {
                return std::string(name);
            }
        }
        return std::string("?");
    };

    // Walked pool by pool in definition order, each pool's partners in the order set.
    std::vector<Pair> actual;
    for (char const* name : names) {
        ka::CollisionPool const* const pool = pools.GetPool(ka::HashString(name));
        ASSERT_NE(pool, nullptr) << name;
        // Partners and interactions are parallel lists, with entry i of one belonging to entry i
        // of the other, so equal sizes are checked before both are indexed.
        ASSERT_EQ(pool->GetPartners().size(), pool->GetInteractions().size());
        for (std::size_t i = 0; i < pool->GetPartners().size(); ++i) {
            actual.emplace_back(name, nameOf(pool->GetPartners()[i]), pool->GetInteractions()[i]);
        }
    }
    // A pair appears only on its first pool. For example, Wall lists no partners of its own, and
    // Enemy appears only as a partner of PlayerCollision.
    EXPECT_EQ(actual, expected);
}

// Counts every contact callback that the player hull's notifier receives during the step.
struct ContactCount {
    void OnContact(ka::CollisionInfo const&) { ++count; }
    int count = 0;
};

// A free player hull overlapping a fixed hull of the other pool, one physics step.
TEST_F(A1ScenePhysicsTest, ThePlayerIsStoppedByBedsAndOnlyToldOfEnemies)
{
    struct Case {
        char const* pool;
        bool pushed;
        bool told;
    };
    // The rows follow the interaction table: Resolve pushes, Notify tells, and ResolveAndNotify
    // does both. Pig has no pair with PlayerCollision, so it does neither.
    Case const cases[] = {
        {"Bed", true, true},
        {"Enemy", false, true},
        {"Wall", true, false},
        {"LevelDoor", false, true},
        {"InteractableCollidable", true, false},
        {"Pig", false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.pool);
        game::A1Scene& scene = Load({});
        ContactCount contacts;
        ka::CollisionNotifier notifier{&contacts, &ka::HullCallback<ContactCount, &ContactCount::OnContact>, nullptr};
        // The player spans x 100 to 120 and the other hull spans x 110 to 150, a 10 pixel overlap,
        // so a resolving pair has something to push apart.
        ka::RectangleHull& player = AddHull("PlayerCollision", {100, 100, 120, 120}, false, &notifier);
        AddHull(c.pool, {110, 100, 150, 120});
        ka::Vector3 const before = player.getPosition();
        scene.GetPhysicsEngine().step(1);
        // A push is detected only as a change of the player's position after exactly one step.
        EXPECT_EQ(c.pushed, player.getPosition() != before);
        EXPECT_EQ(c.told, contacts.count > 0);
    }
}

// A 20 x 40 box on the segment from (100, 100) to (300, 100), in one pool.
TEST_F(A1ScenePhysicsTest, LineOfSightByPoolAndFlags)
{
    struct Case {
        char const* pool;  // null: nothing on the segment
        bool switchedOff;
        // Expected for the flags (passThroughIsClear, candlesBlock) =
        // (false, false), (false, true), (true, false), (true, true).
        bool clear[4];
    };
    // clear is indexed by passThroughIsClear times 2 plus candlesBlock, so index 1 is (false,
    // true). For example, the Candle row {true, false, true, false} blocks exactly when
    // candlesBlock is set, and PassThrough blocks only while passThroughIsClear is false.
    Case const cases[] = {
        {nullptr, false, {true, true, true, true}},
        {"Wall", false, {false, false, false, false}},
        {"Wall", true, {true, true, true, true}},
        {"PassThrough", false, {false, false, true, true}},
        {"Candle", false, {true, false, true, false}},
        {"ActivityDoor", false, {false, false, false, false}},
        {"ActivityDoor", true, {true, true, true, true}},
        // Pools that no trace looks at.
        {"Enemy", false, {true, true, true, true}},
        {"InteractableCollidable", false, {true, true, true, true}},
        {"Pig", false, {true, true, true, true}},
        {"LevelDoor", false, {true, true, true, true}},
    };
    // One scene serves every case, so each hull is removed at the end of its case to leave the
    // segment empty for the next one.
    game::A1Scene& scene = Load({});
    ka::Vector3 const from(Fixed(100), Fixed(100), Fixed());
    ka::Vector3 const to(Fixed(300), Fixed(100), Fixed());
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.pool != nullptr ? c.pool : "nothing") + (c.switchedOff ? " switched off" : ""));
        ka::RectangleHull* hull = nullptr;
        if (c.pool != nullptr) {
            hull = &AddHull(c.pool, {190, 80, 210, 120});
            // A hull with collidable off leaves the Wall and ActivityDoor rows clear under all
            // four flag settings.
            hull->SetCollidable(!c.switchedOff);
        }
        for (int flags = 0; flags < 4; ++flags) {
            bool const passThroughIsClear = (flags & 2) != 0;
            bool const candlesBlock = (flags & 1) != 0;
            EXPECT_EQ(c.clear[flags], scene.HasLineOfSight(from, to, passThroughIsClear, candlesBlock))
                << "passThroughIsClear " << passThroughIsClear << ", candlesBlock " << candlesBlock;
            // The reversed segment must give the same answer as the forward one.
            EXPECT_EQ(c.clear[flags], scene.HasLineOfSight(to, from, passThroughIsClear, candlesBlock))
                << "backwards";
        }
        if (hull != nullptr) {
            RemoveHull(c.pool, *hull);
        }
    }
}

TEST_F(A1ScenePhysicsTest, SightIgnoresDepthAndWhatLiesBesideTheSegment)
{
    // The wall spans x 190 to 210 and y 80 to 120, so it crosses y 100 between the two ends.
    game::A1Scene& scene = Load({}, {{190, 80, 210, 120}});
    Fixed const far(2000);
    struct Case {
        char const* what;
        ka::Vector3 from;
        ka::Vector3 to;
        bool clear;
    };
    // The first two rows stay blocked at depth 2000 and with 4000 between the ends, so sight is
    // judged on x and y only. y 70 passes above the wall's top at 80, and x 180 stops short of its
    // left side at 190.
    Case const cases[] = {
        {"across the wall, far in front", {Fixed(100), Fixed(100), far}, {Fixed(300), Fixed(100), far}, false},
        {"across the wall, far apart in depth", {Fixed(100), Fixed(100), -far}, {Fixed(300), Fixed(100), far}, false},
        {"above the wall", {Fixed(100), Fixed(70), Fixed()}, {Fixed(300), Fixed(70), Fixed()}, true},
        {"short of the wall", {Fixed(100), Fixed(100), Fixed()}, {Fixed(180), Fixed(100), Fixed()}, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // passThroughIsClear is true and candlesBlock is false, so of what lies here only the wall
        // can block.
        EXPECT_EQ(c.clear, scene.HasLineOfSight(c.from, c.to, true, false));
    }
}

}  // namespace
}  // namespace sighttest
