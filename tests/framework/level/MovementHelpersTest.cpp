/*
 * Drives the level movement helpers against a probe character from the kit fixture and checks the
 * directions and velocities they derive: walker turns, flyer speeds, climbs and dives, sight rays,
 * bound turns, way points, and path approach and following. Notify hands a contact straight to a
 * hull's notifiers, so a SurfaceDetector on that hull sees it without a physics step. Random draws
 * are made reproducible by seeding std::rand, drawing the expected value, then reseeding so the
 * helper draws the same number.
 */
#include "framework/level/BasicGroundMover.h"
#include "framework/level/PathMoveHelper.h"
#include "framework/level/SightHelper.h"
#include "framework/level/SurfaceDetector.h"
#include "framework/level/WanderFlightHelper.h"
#include "framework/level/WanderMoveHelper.h"
#include "framework/level/WayPointHelper.h"

#include "engine/core/Path.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/CollisionPool.h"
#include "tests/framework/level/KitFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace kittest {
namespace {

const Fixed kOne = Fixed(1);

// Calls each notifier linked on the hull with the object it registered, as the collision system
// would on a contact; the walk ends at the null m_pNext.
void Notify(ka::AbstractHull& hull, ka::CollisionInfo const& info)
{
    for (ka::CollisionNotifier* n = hull.GetNotifiers(); n != nullptr; n = n->m_pNext) {
        n->m_pCallback(n->m_pObject, info);
    }
}

TEST(BasicGroundMover, ClampsToDirectionValuesAndComparesWithinATolerance)
{
    // A raw fraction between 0 and 1, a negative whole number and zero: clamping keeps only the
    // sign, giving 1, -1 and 0.
    ka::Vector3 v(Fixed::FromRaw(0x4ccc), Fixed(-7), Fixed());
    kafw::BasicGroundMover::ClampToDirValues(v);
    ExpectVector(V3(kOne, -kOne, Fixed()), v);

    // With a tolerance of 2, a shift of exactly 2 still counts as equal, so the bound is
    // inclusive; raw 137625, just under 2.1, does not; zero does.
    struct Case {
        Fixed distance;
        bool equal;
    } const cases[] = {{Fixed(2), true}, {Fixed::FromRaw(137625), false}, {Fixed(), true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.distance.GetRaw());
        EXPECT_EQ(c.equal, kafw::BasicGroundMover::TolerablyEqual(V3(Fixed(5), Fixed(1)),
                                                                  V3(Fixed(5) + c.distance, Fixed(1)), Fixed(2)));
    }
}

// Builds a probe character at (100, 100) before each test for the helpers to steer.
class MoverTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        m_pCharacter = &MakeCharacter(V3(Fixed(100), Fixed(100)));
    }

    ProbeCharacter* m_pCharacter = nullptr;
};

TEST_F(MoverTest, ADisabledMoverChangesNothing)
{
    Block body(Fixed(100), Fixed(80), Fixed(20), Fixed(40));
    kafw::SurfaceDetector detector(&body.hull, nullptr);
    Notify(body.hull, Contact(body.hull, body.hull, Pool("Platform"), -kOne, kOne));
    kafw::WanderMoveHelper walker;
    walker.m_pCharacter = m_pCharacter;
    walker.m_pSurfaceDetector = &detector;
    walker.m_vQueryDirection = V3(kOne, kOne, kOne);
    walker.m_vMoveDirection = V3(-kOne, Fixed());
    // A fresh walker is disabled, so this update must leave both preset directions exactly as set.
    walker.Update(16u);
    ExpectVector(V3(kOne, kOne, kOne), walker.m_vQueryDirection);
    ExpectVector(V3(-kOne, Fixed()), walker.m_vMoveDirection);

    walker.SetEnabled(true);
    walker.Update(16u);
    // Once enabled, the same contact rewrites the query direction to (-1, 0), the side the
    // contact's normal x points to.
    ExpectVector(V3(-kOne, Fixed()), walker.m_vQueryDirection);
    // Turned away from the wall on the left.
    ExpectVector(V3(kOne, Fixed()), walker.m_vMoveDirection);
}

TEST_F(MoverTest, AWalkerTurnsAtWallsAndLedges)
{
    // Each row sets up contacts, updates the detector, then checks the move x after one walker
    // update starting from +1: a probe at 110 touching nothing turns it to -1 unless ledge turns
    // are off or there is no ground contact, a probe at 90 leaves +1, and a wall sets the sign
    // opposite to its normal x.
    struct Case {
        char const* label;
        bool ground;
        Fixed wallNormalX;  // 0: no wall
        int probeX;         // 0: no probe
        bool probeTouches;
        bool ledgeTurnOff;
        Fixed moveX;  // from 1.0
    } const cases[] = {
        {"ledge on the right", true, Fixed(), 110, false, false, -kOne},
        {"ledge on the left", true, Fixed(), 90, false, false, kOne},
        {"ground under the probe", true, Fixed(), 110, true, false, kOne},
        {"ledges ignored", true, Fixed(), 110, false, true, kOne},
        {"in the air", false, Fixed(), 110, false, false, kOne},
        {"wall on the right", true, kOne, 0, false, false, -kOne},
        {"wall on the left", true, -kOne, 0, false, false, kOne},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        Block body(Fixed(100), Fixed(80), Fixed(20), Fixed(40));
        // The probe block is built in every row but reaches the detector only when probeX is not
        // 0.
        Block probe(Fixed(c.probeX), Fixed(105), Fixed(4), Fixed(4));
        kafw::SurfaceDetector detector(&body.hull, c.probeX != 0 ? &probe.hull : nullptr);
        if (c.ground) {
            Notify(body.hull, Contact(body.hull, body.hull, Pool("Platform"), Fixed(), kOne));
        }
        if (c.wallNormalX != Fixed()) {
            Notify(body.hull, Contact(body.hull, body.hull, Pool("Platform"), c.wallNormalX, Fixed()));
        }
        if (c.probeTouches) {
            Notify(probe.hull, Contact(probe.hull, body.hull, Pool("Platform"), Fixed(), kOne));
        }
        detector.Update(16u);
        kafw::WanderMoveHelper walker;
        walker.m_pCharacter = m_pCharacter;
        walker.m_pSurfaceDetector = &detector;
        walker.m_bLedgeTurnOff = c.ledgeTurnOff;
        walker.m_vMoveDirection = V3(kOne, Fixed());
        walker.SetEnabled(true);
        walker.Update(16u);
        EXPECT_EQ(c.moveX, walker.m_vMoveDirection.x);
    }
}

// Distinct values in the three speed vectors show which vector each velocity component came from;
// bounds of 0 to 200 enclose the character at (100, 100), which starts moving right.
class FlightTest : public MoverTest {
protected:
    void SetUp() override
    {
        MoverTest::SetUp();
        m_Flyer.m_pCharacter = m_pCharacter;
        m_Flyer.m_vLevelSpeed = V3(Fixed(2), Fixed(3), Fixed(4));
        m_Flyer.m_vUpSpeed = V3(Fixed(5), Fixed(6), Fixed(7));
        m_Flyer.m_vDownSpeed = V3(Fixed(8), Fixed(9), Fixed(10));
        m_Flyer.m_rLeft = Fixed(0);
        m_Flyer.m_rTop = Fixed(0);
        m_Flyer.m_rRight = Fixed(200);
        m_Flyer.m_rBottom = Fixed(200);
        m_Flyer.SetEnabled(true);
        m_pCharacter->SetMoveDirection(V3(kOne, Fixed()));
    }

    kafw::WanderFlightHelper m_Flyer;
};

TEST_F(FlightTest, VelocityFollowsTheVerticalSenseAndLevelFlightHoldsAgainstGravity)
{
    // Each component is the up, down or level speed times the direction's sign: for "down", (8, 9,
    // 10) with (1, 1, -1) gives (8, 9, -10). In level flight y works against gravity, -3 for
    // downward and +3 for upward gravity, and is 0 when gravity is zero or switched off.
    struct Case {
        char const* label;
        Fixed dirY;
        Fixed gravityY;
        bool gravityOff;
        ka::Vector3 velocity;  // for direction (1, dirY, -1)
    } const cases[] = {
        {"up", -kOne, Fixed::FromRaw(0xcccc), false, V3(Fixed(5), Fixed(-6), Fixed(-7))},
        {"down", kOne, Fixed::FromRaw(0xcccc), false, V3(Fixed(8), Fixed(9), Fixed(-10))},
        {"level, gravity down", Fixed(), Fixed::FromRaw(0xcccc), false, V3(Fixed(2), Fixed(-3), Fixed(-4))},
        {"level, gravity up", Fixed(), -kOne, false, V3(Fixed(2), Fixed(3), Fixed(-4))},
        {"level, gravity off", Fixed(), kOne, true, V3(Fixed(2), Fixed(), Fixed(-4))},
        {"level, no gravity", Fixed(), Fixed(), false, V3(Fixed(2), Fixed(), Fixed(-4))},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        m_pCharacter->SetGravity(ka::Vector2(Fixed(), c.gravityY));
        m_pCharacter->SetGravityOff(c.gravityOff);
        m_Flyer.m_vMoveDirection = V3(kOne, c.dirY, -kOne);
        ExpectVector(c.velocity, m_Flyer.GetMoveVelocity());
    }
}

TEST_F(FlightTest, RandomVerticalChangeStartsOrEndsAClimbOrDive)
{
    // From level flight a climb or dive is chosen at random with a timer period of 3; from a full
    // climb or dive the target is level with a period of 5; from 0.5 nothing changes and the query
    // y keeps its preset 7.
    struct Case {
        char const* label;
        Fixed last;
        unsigned seed;
        bool changed;
        Fixed period;
    } const cases[] = {
        {"level, seed 1", Fixed(), 1u, true, Fixed(3)},
        {"level, seed 2", Fixed(), 2u, true, Fixed(3)},
        {"climbing", -kOne, 3u, true, Fixed(5)},
        {"diving", kOne, 3u, true, Fixed(5)},
        {"half way", Fixed::FromRaw(0x8000), 3u, false, Fixed(3)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        kafw::WanderFlightHelper flyer;
        flyer.m_rLastVertical = c.last;
        flyer.m_vQueryDirection = V3(Fixed(), Fixed(7));
        std::srand(c.seed);
        // Mirrors the helper's draw when leaving level flight: an odd rand() gives +1, an even one
        // -1.
        Fixed expected = c.last == Fixed() ? (std::rand() % 2 == 1 ? kOne : -kOne) : Fixed();
        if (!c.changed) {
            expected = Fixed(7);
        }
        std::srand(c.seed);
        flyer.RandomVerticalChange();
        EXPECT_EQ(expected, flyer.m_vQueryDirection.y);
        EXPECT_EQ(c.changed, flyer.m_bVerticalChange);
        EXPECT_EQ(c.changed, flyer.m_HeightTimer.m_bActive);
        EXPECT_EQ(c.period, flyer.m_HeightTimer.m_rPeriod);
        // A started timer has its full period left; an untouched helper already holds 3 in both
        // fields, as the unchanged row shows.
        EXPECT_EQ(c.changed ? c.period : Fixed(3), flyer.m_HeightTimer.m_rRemaining);
    }
}

TEST_F(FlightTest, SightRaysTurnTheFlyerAwayFromWhatItSees)
{
    // Rays of length 30 are cast from (100, 100); a 6 by 6 block on one side sets the query
    // component toward it and flags that axis as changed, while one at (500, 500) is out of reach
    // and leaves everything clear.
    struct Case {
        char const* label;
        int blockX, blockY;
        Fixed queryX, queryY;
        bool horizontal, vertical;
    } const cases[] = {
        {"wall on the right", 120, 100, kOne, Fixed(), true, false},
        {"wall on the left", 80, 100, -kOne, Fixed(), true, false},
        {"ceiling", 100, 80, Fixed(), -kOne, false, true},
        {"floor", 100, 120, Fixed(), kOne, false, true},
        {"nothing near", 500, 500, Fixed(), Fixed(), false, false},
    };
    ka::CollisionPool* const pool = Pool("Platform");
    kafw::SightHelper sight(m_pCharacter);
    m_Flyer.SetupSightDetecting(&sight, Fixed(30));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        Block block(Fixed(c.blockX), Fixed(c.blockY), Fixed(6), Fixed(6));
        pool->addHull(&block.hull);
        // Clearing first is what lets the "nothing near" row expect zeros after earlier rows set
        // values.
        m_Flyer.ClearQueryData();
        ka::Vector3 position = V3(Fixed(100), Fixed(100));
        m_Flyer.SightCheck(position, pool);
        pool->removeHull(&block.hull);
        EXPECT_EQ(c.queryX, m_Flyer.m_vQueryDirection.x);
        EXPECT_EQ(c.queryY, m_Flyer.m_vQueryDirection.y);
        EXPECT_EQ(c.horizontal, m_Flyer.m_bHorizontalChange);
        EXPECT_EQ(c.vertical, m_Flyer.m_bVerticalChange);
    }
}

TEST_F(FlightTest, AnUpdateClimbsOffTheGroundTurnsAtTheBoundsAndRestartsTheTimer)
{
    ka::CollisionPool* const pool = Pool("Platform");
    // A wide floor at y 130 below the character at (100, 100), and a right bound of 90 to its
    // left, so a single update meets both.
    Block ground(Fixed(100), Fixed(130), Fixed(300), Fixed(10));
    pool->addHull(&ground.hull);
    m_Flyer.m_bBoundsOnly = true;
    m_Flyer.m_rRight = Fixed(90);
    m_Flyer.m_vMoveDirection = V3(kOne, Fixed());
    m_Flyer.Update(16u);
    pool->removeHull(&ground.hull);
    EXPECT_EQ(-kOne, m_Flyer.m_vMoveDirection.y) << "ground within 40 below: climb";
    EXPECT_EQ(-kOne, m_Flyer.m_vMoveDirection.x) << "right of the right bound: back left";
    EXPECT_TRUE(m_Flyer.m_HeightTimer.m_bActive);
    EXPECT_EQ(Fixed(), m_Flyer.m_rLastVertical) << "the character's own direction y";

    // The timer's expiry changes height at the next update.
    m_pCharacter->SetMoveDirection(V3(kOne, Fixed()));
    // With the bound out of reach again, only the expiring timer can change the height.
    m_Flyer.m_rRight = Fixed(200);
    std::srand(4u);
    // After that first update an odd draw means -1 and an even one +1, the reverse of the direct
    // RandomVerticalChange call above.
    Fixed const expected = std::rand() % 2 == 1 ? -kOne : kOne;
    std::srand(4u);
    m_Flyer.Update(3000u);
    EXPECT_EQ(expected, m_Flyer.m_vMoveDirection.y);
}

TEST_F(FlightTest, AStillCharacterPicksAHorizontalDirectionAtRandom)
{
    // With a zero move direction an update picks +1 for an odd rand() and -1 for an even one.
    m_pCharacter->SetMoveDirection(V3(Fixed(), Fixed()));
    m_Flyer.m_bBoundsOnly = true;
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        Fixed const expected = std::rand() % 2 == 1 ? kOne : -kOne;
        std::srand(seed);
        m_Flyer.Update(16u);
        EXPECT_EQ(expected, m_Flyer.m_vMoveDirection.x);
    }
}

TEST_F(MoverTest, WayPointsWithinTwoAreReachedInTurn)
{
    // From (100, 100) a first point exactly 2 away is reached and dropped, so the helper heads for
    // (150, 50) with direction (1, -1); one 2.1 away stays, giving (1, 0). The velocity is the
    // direction times the speed of 3.
    struct Case {
        char const* label;
        Fixed firstX;
        ka::Vector3 direction;
        std::size_t left;
    } const cases[] = {
        {"2.0 away is reached", Fixed(102), V3(kOne, -kOne), 1u},
        {"2.1 away is not", Fixed::FromRaw(102 * 65536 + 6554), V3(kOne, Fixed()), 2u},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        kafw::WayPointHelper helper;
        helper.m_pCharacter = m_pCharacter;
        helper.m_rSpeed = Fixed(3);
        helper.m_WayPoints = {V3(c.firstX, Fixed(100)), V3(Fixed(150), Fixed(50))};
        helper.SetEnabled(true);
        helper.Update(16u);
        ExpectVector(c.direction, helper.m_vMoveDirection);
        EXPECT_EQ(c.left, helper.m_WayPoints.size());
        ExpectVector(c.direction * Fixed(3), helper.GetMoveVelocity());
        EXPECT_FALSE(helper.m_bArrived);
    }

    kafw::WayPointHelper helper;
    helper.m_pCharacter = m_pCharacter;
    helper.m_WayPoints = {V3(Fixed(101), Fixed(99))};
    helper.m_vMoveDirection = V3(kOne, kOne);
    helper.SetEnabled(true);
    helper.m_bHalted = true;
    helper.Update(16u);
    EXPECT_EQ(1u, helper.m_WayPoints.size()) << "halted";
    helper.m_bHalted = false;
    helper.Update(16u);
    EXPECT_TRUE(helper.m_bArrived);
    ExpectVector(ka::Vector3(), helper.m_vMoveDirection);
    // Reset must discard the points set just before it as well as the arrived flag.
    helper.m_WayPoints = {V3(Fixed(), Fixed())};
    helper.Reset();
    EXPECT_FALSE(helper.m_bArrived);
    EXPECT_TRUE(helper.m_WayPoints.empty());
}

class PathMoveTest : public MoverTest {
protected:
    // A path from (x0, 0) to (x1, 0) with the given arc length.
    void MakePath(int x0, int x1, int length)
    {
        std::istringstream in("2 " + std::to_string(x0) + " 0 1 0 0 0 " + std::to_string(x1) + " 0 1 0 0 " +
                              std::to_string(length) + " 0");
        // ASSERT in a void helper returns only from the helper; the calling test goes on after a
        // parse failure.
        ASSERT_TRUE(m_Path.Initialise(in));
    }

    // Reset at the character, then the path, speed 10 and offset (0, 0).
    void Start(kafw::PathMoveHelper& helper)
    {
        // Path and speed are set after Reset, so the update sees these values whatever Reset does.
        helper.m_pCharacter = m_pCharacter;
        helper.Reset();
        helper.m_pPath = &m_Path;
        helper.m_rSpeed = Fixed(10);
    }

    ka::Path m_Path;
};

TEST_F(PathMoveTest, ApproachesTheStartAtItsSpeedThenFollowsInTheSameUpdate)
{
    // The character at (100, 0) is 10 from the path start at (110, 0), exactly one step at speed
    // 10.
    MakePath(110, 210, 100);
    m_pCharacter->SetPosition(V3(Fixed(100), Fixed()));
    kafw::PathMoveHelper helper;
    Start(helper);
    EXPECT_TRUE(helper.IsApproaching());
    helper.Update(16u);
    // Exactly one speed step away: following starts at once.
    EXPECT_FALSE(helper.IsApproaching());
    ka::Vector2 const expected = m_Path.Interpolate(Fixed::FromRaw(0x10000 / 40));  // (0 + 10 / 4) / 100
    ExpectVector(V3(expected.x, expected.y), helper.GetTargetPosition());
    EXPECT_FALSE(helper.IsFinished());

    // Beyond one step: one step toward the start, offset included.
    m_pCharacter->SetPosition(V3(Fixed(80), Fixed(), Fixed(3)));
    Start(helper);
    // The start aimed at is the path start less this offset, (110, 40): from (80, 0) that is (30,
    // 40), length 50, so a step of 10 lands at (86, 8).
    helper.m_vStartOffset = ka::Vector2(Fixed(), Fixed(-40));
    helper.Update(16u);
    EXPECT_TRUE(helper.IsApproaching());
    // (30, 40) normalised, in 16.16.
    EXPECT_NEAR(86.0, static_cast<double>(helper.GetTargetPosition().x.ToFloat()), 0.01);
    EXPECT_NEAR(8.0, static_cast<double>(helper.GetTargetPosition().y.ToFloat()), 0.01);
    EXPECT_EQ(Fixed(3), helper.GetTargetPosition().z);
}

TEST_F(PathMoveTest, SteepSamplesAdvanceFasterAndTheEndFinishes)
{
    MakePath(100, 200, 100);
    kafw::PathMoveHelper helper;
    Start(helper);
    helper.m_rArcLength = Fixed(10);
    // At an angle of -90 the parameter gains the full speed of 10, against 10 / 4 in the previous
    // test.
    helper.m_rAngle = Fixed(-90);
    EXPECT_EQ(Fixed::FromRaw(0x10000 / 5), helper.GetCurveParameter());  // (10 + 10) / 100
    // 95 plus one step passes the length of 100, so with approaching turned off this update
    // finishes the path.
    helper.m_rArcLength = Fixed(95);
    helper.m_bApproaching = false;
    helper.Update(16u);
    EXPECT_TRUE(helper.IsFinished());
}

TEST_F(PathMoveTest, WithoutAPathOrWithAPathOfNoLengthNothingDividesByZero)
{
    kafw::PathMoveHelper helper;
    Start(helper);
    helper.m_pPath = nullptr;
    helper.Update(16u);
    EXPECT_TRUE(helper.IsApproaching());
    ExpectVector(ka::Vector3(), helper.GetTargetPosition());

    // Both ends at (100, 0) with length 0 and the character already there: the parameter goes
    // straight to 1 and the target stays put.
    MakePath(100, 100, 0);
    m_pCharacter->SetPosition(V3(Fixed(100), Fixed()));
    Start(helper);
    helper.Update(16u);
    EXPECT_EQ(kOne, helper.GetCurveParameter());
    EXPECT_TRUE(helper.IsFinished());
    ExpectVector(V3(Fixed(100), Fixed()), helper.GetTargetPosition());
}

}  // namespace
}  // namespace kittest
