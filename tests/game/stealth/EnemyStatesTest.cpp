// The enemy's states: idle spells, patrols and pause points, routes, chase,
// lunge, alerted, stunned, reset; and the two retries that used to stall.
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "framework/level/Volume.h"
#include "framework/level/WallAgent.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/EnemyPausePoint.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/Player.h"
#include "game/stealth/StealthUnits.h"
#include "game/stealth/TutorialTrigger.h"
#include "tests/game/stealth/EnemyFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using game::Enemy;

constexpr std::uint32_t kIdle = game::EnemyIdleState::kId;
constexpr std::uint32_t kPatrol = game::EnemyPatrolState::kId;
constexpr std::uint32_t kPathTo = game::EnemyPathToTargetState::kId;
constexpr std::uint32_t kChase = game::EnemyChaseState::kId;
constexpr std::uint32_t kLunge = game::EnemyLungeState::kId;
constexpr std::uint32_t kAlerted = game::EnemyAlertedState::kId;
constexpr std::uint32_t kStunned = game::EnemyStunnedState::kId;
// 0.1 in 16.16 fixed point, truncated: 6553 raw.
constexpr std::int32_t kFirstSpellRaw = 0x1999;

ka::Vector2 At(std::int32_t x, std::int32_t y)
{
    // Whole units as fixed-point coordinates.
    return ka::Vector2(ka::Fixed(x), ka::Fixed(y));
}

// A hull of the owner's, for collisions a test reports by hand.
struct OwnedHull {
    // A 10 by 10 rectangle on its own particle, owned by owner. The enemy tells what it touched by
    // this owner's class, as the pause point and wall tests show.
    explicit OwnedHull(ka::RTTIBase* owner)
        : particle(), hull(&particle, ka::Fixed(10), ka::Fixed(10), ka::Fixed(), ka::Fixed(), nullptr, owner,
                           ka::Fixed(256))
    {
    }
    // A resolve-and-notify contact carrying the given axis and velocity, both zero unless passed.
    ka::CollisionInfo Contact(ka::Vector2 axis = ka::Vector2(), ka::Vector3 velocity = ka::Vector3())
    {
        ka::CollisionInfo info(hull, true, ka::InteractionType::ResolveAndNotify);
        info.m_vAxis = axis;
        info.m_vVelocity = velocity;
        return info;
    }
    // Declared before hull, so it is built first and the hull's pointer to it stays valid for the
    // hull's whole life.
    ka::Particle particle;
    ka::RectangleHull hull;
};

class EnemyStatesTest : public enemytest::EnemyFixture {
protected:
    // The patrolling enemy stands at (100, 100), faces right and names the path index; any further
    // entries join the main arena after it.
    Enemy& Patroller(std::vector<PathRecord> const& paths, std::uint32_t index = 0u,
                     std::vector<Entry> const& more = {}, std::vector<enemytest::Box> const& walls = {})
    {
        std::vector<Entry> global = {EnemyAt(100, 100, game::kOrientationRight, false, {{game::kKeyPatrolPath, index}})};
        global.insert(global.end(), more.begin(), more.end());
        Enter(global, walls, paths);
        return TheEnemy();
    }
    // Frames until the enemy is in state (at most limit); the frames taken, or -1.
    int FramesUntil(Enemy& enemy, std::uint32_t state, int limit)
    {
        // The state is checked only after each frame, so a state already held at the start is not
        // counted as frame 0.
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (enemy.GetStateId() == state) {
                return frame;
            }
        }
        return -1;
    }
    // The alert must be shown and on that sequence; a hidden alert with a matching hash does not
    // count.
    static bool AlertShows(Enemy& enemy, std::uint32_t sequence)
    {
        return enemy.m_AlertAnim->IsVisible() && enemy.m_AlertAnim->m_uCurrentSequenceHash == sequence;
    }
};

TEST_F(EnemyStatesTest, TheFirstIdleSpellLastsATenthLaterOnesTheirPeriodAndResetStartsOver)
{
    // A 96-unit line from home, so the patrol has somewhere to go.
    Enemy& enemy = Patroller({Line(100, 100, 196, 100)});
    ASSERT_EQ(kIdle, enemy.GetStateId());
    EXPECT_EQ(Fixed::FromRaw(kFirstSpellRaw), enemy.m_IdleState.m_IdleTimer.m_rRemaining);
    // Already spent by the entry made during Enter; the next entry below gets the 4 s period.
    EXPECT_FALSE(enemy.m_IdleState.m_bFirstEntry);
    EXPECT_EQ(Fixed(65), enemy.m_HalfViewAngle);
    // Two frames leave the 6553-raw spell running, one raw step short by the message; the third
    // frame ends it and starts the patrol.
    Frame(2);
    EXPECT_EQ(kIdle, enemy.GetStateId()) << "one raw step short of 0.1 s";
    Frame();
    EXPECT_EQ(kPatrol, enemy.GetStateId());
    EXPECT_EQ(Fixed(1), enemy.m_Speed);
    Frame(20);
    ASSERT_GT(enemy.GetPosition().x, Fixed(105)) << "walking its path";

    // Forced back to idle mid-walk: a later entry gets a 4 s spell and stops the enemy.
    enemy.m_StateMachine.SwitchToState(kIdle);
    EXPECT_EQ(Fixed(4), enemy.m_IdleState.m_IdleTimer.m_rRemaining);
    EXPECT_EQ(ka::Vector3(), enemy.GetVelocity());
    // m_Events was subscribed after Enter, so the scene's first idle entry is not among the
    // events; this one switch gives the count of 1, and entering the patrol fired no such event.
    EXPECT_EQ(1, m_Events.Count(Enemy::kEventChaseEnd)) << "the enemy-idle event on each entry";

    enemy.m_StateMachine.SwitchToState(kPatrol);
    Frame(5);
    // Reset during a patrol returns the enemy home, to path position 0 and to the short first
    // spell.
    enemy.Reset();
    EXPECT_EQ(kIdle, enemy.GetStateId());
    EXPECT_EQ(Fixed(100), enemy.GetPosition().x);
    EXPECT_EQ(Fixed(100), enemy.GetPosition().y);
    EXPECT_EQ(0, enemy.m_PatrolState.m_iPathPosition);
    EXPECT_EQ(Fixed::FromRaw(kFirstSpellRaw), enemy.m_IdleState.m_IdleTimer.m_rRemaining) << "a first spell again";
    EXPECT_EQ(ka::Vector3(), enemy.GetVelocity());

    // Disabled first, so Reset leaves the forced stunned state alone.
    enemy.Enable(false);
    enemy.m_StateMachine.SwitchToState(kStunned);
    enemy.Reset();
    EXPECT_EQ(kStunned, enemy.GetStateId()) << "a disabled enemy is not reset";
}

TEST_F(EnemyStatesTest, APatrolStepsTwelveUnitsTurnsOnOpenPathsAndWrapsOnClosedOnes)
{
    // positions lists the path position after each arrival, and forward the direction at that
    // point. On the open 30-unit line, 24 + 12 stops at the end 30 and turns, and 6 - 12 stops at
    // 0 and turns forward again. On the 160-unit square, 156 + 12 = 168 wraps to 8 without
    // turning.
    struct Case {
        char const* what;
        PathRecord path;
        bool closed;
        std::vector<std::int32_t> positions;  // after each point reached
        std::vector<bool> forward;
    } const cases[] = {
        {"open, 30 long", Line(100, 100, 130, 100), false, {12, 24, 30, 18, 6, 0, 12},
         {true, true, false, false, false, true, true}},
        {"closed, 160 round", Square(100, 100, 40), true, {12, 24, 36, 48, 60, 72, 84, 96, 108, 120, 132, 144, 156, 8, 20},
         std::vector<bool>(15, true)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy& enemy = Patroller({c.path});
        EXPECT_EQ(c.closed, enemy.m_bClosedPath);
        enemy.m_StateMachine.SwitchToState(kPatrol);
        ASSERT_EQ(kPatrol, enemy.GetStateId());
        // A pause point on the stack, set as the last one before every step, to see which steps
        // forget it.
        game::EnemyPausePoint point(Pool());
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            std::int32_t const before = enemy.m_PatrolState.m_iPathPosition;
            enemy.m_PatrolState.m_pLastPausePoint = &point;
            // Placing the enemy on its next point and updating with no time passed makes each
            // iteration exactly one arrival.
            enemy.SetPosition(enemy.m_PatrolState.m_NextPoint);
            enemy.m_PatrolState.OnUpdate(0u);
            EXPECT_EQ(c.positions[i], enemy.m_PatrolState.m_iPathPosition) << "step " << i;
            EXPECT_EQ(c.forward[i], enemy.m_PatrolState.m_bForward) << "step " << i;
            // Passing an end of the path forgets the last pause point.
            bool const end = c.positions[i] - before != (c.forward[i] ? 12 : -12);
            // A step other than ±12 in the current direction passed an end. 24 to 30 moves 6, 6 to
            // 0 moves -6, and the closed path's 156 to 8 moves -148.
            EXPECT_EQ(end ? nullptr : &point, enemy.m_PatrolState.m_pLastPausePoint) << "step " << i;
        }
        // Cleared before point goes out of scope at the end of the iteration, so the enemy holds
        // no pointer to it once it is gone.
        enemy.m_PatrolState.m_pLastPausePoint = nullptr;
    }
}

TEST_F(EnemyStatesTest, APausePointStopsThePatrolOncePerPassForThePauseLength)
{
    // A 10 by 10 pause point at (150, 100), halfway along the 100-unit line.
    Enemy& enemy = Patroller({Line(100, 100, 200, 100)}, 0u,
                             {{game::EnemyPausePointFactory::kElementTypeId, 150, 100,
                               {{kafw::Volume::kKeyWidth, 10u}, {kafw::Volume::kKeyHeight, 10u}}}});
    struct Stop {
        int start;
        int length;
        bool forward;
    };
    std::vector<Stop> stops;
    bool stopped = false;
    // Runs until two stops are recorded and the second has ended, so its full length is counted;
    // 900 frames bound the wait.
    for (int frame = 1; frame <= 900 && (stops.size() < 2 || stopped); ++frame) {
        Frame();
        // A stop is a patrol with zero speed, which the pause sets.
        bool const now = enemy.GetStateId() == kPatrol && enemy.m_Speed == Fixed();
        if (now && !stopped) {
            stops.push_back({frame, 0, enemy.m_PatrolState.m_bForward});
            // GetRaw() >> 16 is the whole part of x.
            EXPECT_NEAR(150, enemy.GetPosition().x.GetRaw() >> 16, 20) << "at the pause point";
        }
        if (now) {
            ++stops.back().length;
        }
        stopped = now;
    }
    ASSERT_EQ(2u, stops.size()) << "once on the way out, once on the way back";
    EXPECT_TRUE(stops[0].forward);
    EXPECT_FALSE(stops[1].forward);
    for (Stop const& stop : stops) {
        EXPECT_NEAR(60, stop.length, 1) << "3.0 s of 50 ms frames";
    }
}

TEST_F(EnemyStatesTest, OnlyAPausePointByItsTypeRecordStopsAPatrol)
{
    Enemy& enemy = Patroller({Line(100, 100, 196, 100)});
    enemy.m_StateMachine.SwitchToState(kPatrol);
    // Two owners with identical hulls, only one of them a pause point.
    game::TutorialTrigger trigger(Pool());
    game::EnemyPausePoint point(Pool());
    OwnedHull otherVolume(&trigger);
    OwnedHull pausePoint(&point);
    enemy.OnCollision(otherVolume.Contact());
    EXPECT_EQ(Fixed(1), enemy.m_Speed) << "a volume of another class";
    EXPECT_FALSE(enemy.m_PatrolState.m_PauseTimer.m_bActive);
    enemy.OnCollision(pausePoint.Contact());
    EXPECT_EQ(Fixed(), enemy.m_Speed);
    EXPECT_TRUE(enemy.m_PatrolState.m_PauseTimer.m_bActive);
    EXPECT_EQ(&point, enemy.m_PatrolState.m_pLastPausePoint);
    // 2000 ms of the pause pass without leaving the patrol.
    enemy.m_PatrolState.OnUpdate(2000u);
    enemy.OnCollision(pausePoint.Contact());
    // 3 s of pause less 2000 ms leaves 1; a restart would have put it back to 3.
    EXPECT_EQ(Fixed(1), enemy.m_PatrolState.m_PauseTimer.m_rRemaining) << "the same point does not restart the pause";
    // The last 1000 ms end the pause.
    enemy.m_PatrolState.OnUpdate(1000u);
    EXPECT_EQ(Fixed(1), enemy.m_Speed) << "walks on after the pause length";
    enemy.m_StateMachine.SwitchToState(kIdle);
    EXPECT_EQ(nullptr, enemy.m_PatrolState.m_pLastPausePoint) << "leaving the patrol forgets it";
}

TEST_F(EnemyStatesTest, AFailedRouteFromTheIdleTimerTriesAgainEveryFourSeconds)
{
    struct Case {
        char const* what;
        bool patrol;
    } const cases[] = {{"home is out of reach", false}, {"the patrol's next point is behind a wall", true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A comma expression lets both branches give an Enemy&: Enter runs, then TheEnemy() is
        // taken. The patrol case puts a wall across x = 200..204, between home at 100 and the path
        // that starts at 300.
        Enemy& enemy = c.patrol ? Patroller({Line(300, 100, 400, 100)}, 0u, {}, {{200, 40, 204, 160}})
                                : (Enter({EnemyAt(100, 100, game::kOrientationRight)}), TheEnemy());
        if (!c.patrol) {
            enemy.SetPosition(At(200, 100));  // away from home, and no graph points to get back by
        }
        // Three frames end the 0.1 s first spell; the route it asks for fails, and the enemy is
        // idle again.
        Frame(3);
        ASSERT_EQ(kIdle, enemy.GetStateId());
        EXPECT_EQ(1, m_Events.Count(Enemy::kEventChaseEnd)) << "back in Idle after the failed route";
        EXPECT_TRUE(enemy.m_IdleState.m_IdleTimer.m_bActive) << "the idle timer runs again";
        EXPECT_EQ(Fixed(4), enemy.m_IdleState.m_IdleTimer.m_rPeriod);
        // The retry comes 81 or 82 frames later, about 4 s of 50 ms frames, and the next one
        // within another 82.
        Frame(80);
        EXPECT_EQ(1, m_Events.Count(Enemy::kEventChaseEnd));
        Frame(2);
        EXPECT_EQ(2, m_Events.Count(Enemy::kEventChaseEnd)) << "tried again after 4.0 s";
        Frame(82);
        EXPECT_EQ(3, m_Events.Count(Enemy::kEventChaseEnd));
    }
}

TEST_F(EnemyStatesTest, APatrolIndexNamingNoPathOrAPathUnderOneUnitLeavesTheEnemyAtHome)
{
    struct Case {
        char const* what;
        std::vector<PathRecord> paths;
        std::uint32_t index;
    } const cases[] = {
        {"index past the paths", {Line(100, 100, 196, 100)}, 1u},
        {"no paths at all", {}, 0u},
        {"a huge index", {Line(100, 100, 196, 100)}, 0x7fffffffu},
        {"a path of no length", {Line(100, 100, 100, 100)}, 0u},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy& enemy = Patroller(c.paths, c.index);
        EXPECT_EQ(nullptr, enemy.m_pPatrolPath);
        EXPECT_TRUE(Printed("patrol path")) << "reported";
        Frame(10);
        EXPECT_EQ(kIdle, enemy.GetStateId()) << "stands at home";
        EXPECT_EQ(Fixed(100), enemy.GetPosition().x);
        EXPECT_EQ(Fixed(), enemy.m_Direction);
    }
}

TEST_F(EnemyStatesTest, RoutesRunOverGraphPointsLimitedOnesNotTooFar)
{
    std::vector<Entry> const points = {GraphPointAt(100, 100), GraphPointAt(200, 100), GraphPointAt(300, 100),
                                       GraphPointAt(300, 200)};
    // The wall spans x 150..250 and y 130..250. The straight line from (100, 100) to (300, 200) is
    // at y 150 when x is 200, inside the wall, so that route must use the graph points along y =
    // 100 and then go down.
    std::vector<enemytest::Box> const wall = {{150, 130, 250, 250}};
    struct Case {
        char const* what;
        ka::Vector2 target;
        bool anyLength;
        bool alert;
        std::uint32_t endState;
    } const cases[] = {
        {"around the wall", At(300, 200), true, false, kIdle},
        {"around the wall, alerted there", At(300, 200), true, true, kAlerted},
        {"limited and short", At(200, 100), false, false, kIdle},
        {"limited and too long", At(300, 200), false, false, kIdle},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Entry> global = points;
        global.push_back(EnemyAt(100, 100, game::kOrientationRight));
        Enter(global, wall);
        Enemy& enemy = TheEnemy();
        // Three frames carry the enemy past its 0.1 s first spell before the route is asked for.
        Frame(3);
        enemy.PathToTarget(c.target, c.anyLength, c.alert);
        // Only the limited route to (300, 200) is too long; the limited one to (200, 100) is
        // allowed.
        bool const tooLong = !c.anyLength && c.target == At(300, 200);
        if (tooLong) {
            EXPECT_EQ(kIdle, enemy.GetStateId()) << "at once";
            // No route is kept, and the idle timer gets its 4 s period.
            EXPECT_TRUE(enemy.m_Route.empty());
            EXPECT_EQ(Fixed(4), enemy.m_IdleState.m_IdleTimer.m_rPeriod);
            continue;
        }
        ASSERT_EQ(kPathTo, enemy.GetStateId());
        int const frames = FramesUntil(enemy, c.endState, 600);
        ASSERT_GT(frames, 0) << "arrives";
        // A squared distance under 50, about 7 units.
        EXPECT_LT(enemy.SquaredDistanceTo(c.target), 50u);
        // With alert set, arrival alerts the enemy to look at the target for 3 s without
        // investigating; otherwise it goes idle with the 4 s spell.
        if (c.alert) {
            EXPECT_FALSE(enemy.m_AlertedState.m_bInvestigate);
            EXPECT_EQ(Fixed(3), enemy.m_AlertedState.m_PauseTime);
            EXPECT_EQ(c.target, enemy.m_AlertedState.m_Target);
        } else {
            EXPECT_EQ(Fixed(4), enemy.m_IdleState.m_IdleTimer.m_rPeriod);
        }
    }
}

TEST_F(EnemyStatesTest, AChaseEndsAtTheLastSeenPlaceShowingConfusionWhenThePlayerIsGone)
{
    Enter({EnemyAt(100, 100, game::kOrientationRight)});
    Enemy& enemy = TheEnemy();
    // Hidden under the bear rug, so the chase never sees the player and runs to its last target
    // alone.
    ThePlayer().SwitchToState(game::Player::kStateBearRug);
    // The last seen place, 40 units ahead of the enemy.
    enemy.m_ChaseState.m_Target = ka::Vector3(Fixed(140), Fixed(100), Fixed());
    enemy.m_StateMachine.SwitchToState(kChase);
    EXPECT_TRUE(AlertShows(enemy, Enemy::kAlertPlayerSpotted));
    EXPECT_EQ(enemy.m_ChaseSpeed, enemy.m_Speed);
    Frame();
    EXPECT_TRUE(AlertShows(enemy, Enemy::kAlertConfusion)) << "the player is not seen";
    EXPECT_EQ(ka::Fixed(), enemy.m_AlertAnim->GetCurrentSpeed()) << "held on its first frame";
    ASSERT_GT(FramesUntil(enemy, kIdle, 100), 0);
    // A squared distance of 65, a little over 8 units from the last seen place.
    EXPECT_LE(enemy.SquaredDistanceTo(At(140, 100)), 49u + 16u);
    EXPECT_EQ(Fixed(4), enemy.m_IdleState.m_IdleTimer.m_rPeriod);
    EXPECT_FALSE(enemy.m_AlertAnim->IsVisible());
}

TEST_F(EnemyStatesTest, ALungeWindsUpHalfASecondThenDashesForPointEight)
{
    Enter({EnemyAt(100, 100, game::kOrientationRight)});
    Enemy& enemy = TheEnemy();
    // The lunge is entered from a chase, as a sighting leads to it in the sight test.
    enemy.m_StateMachine.SwitchToState(kChase);
    enemy.m_StateMachine.SwitchToState(kLunge);
    EXPECT_EQ(Fixed(3), enemy.m_Speed);
    EXPECT_EQ(ka::Vector3(), enemy.GetVelocity());
    // Reapplying the current direction refreshes the sequence, which during a lunge is the
    // direction's "_Lunge" form.
    enemy.SetDirection(enemy.m_Direction);
    EXPECT_EQ(ka::HashString("Right_Lunge"), SequenceOf(enemy));
    // 490 ms is short of the 0.5 s wind-up; 20 more make 510 and start the dash at the lunge speed
    // of 3.
    enemy.m_LungeState.OnUpdate(490u);
    EXPECT_EQ(ka::Vector3(), enemy.GetVelocity()) << "winding up";
    enemy.m_LungeState.OnUpdate(20u);
    EXPECT_EQ(ka::Vector3(Fixed(3), Fixed(), Fixed()), enemy.GetVelocity()) << "the dash, the way it faces";
    EXPECT_EQ(1, Played("GVCP00")) << "a lunge line";
    // The dash's timer started within that update and had its 20 ms too.
    enemy.m_LungeState.OnUpdate(770u);
    EXPECT_EQ(kLunge, enemy.GetStateId());
    enemy.m_LungeState.OnUpdate(20u);
    EXPECT_EQ(kChase, enemy.GetStateId());
    EXPECT_EQ(ka::Vector3(), enemy.GetVelocity());
    EXPECT_FALSE(enemy.m_LungeState.m_StartTimer.m_bActive);
    EXPECT_FALSE(enemy.m_LungeState.m_LengthTimer.m_bActive);
}

TEST_F(EnemyStatesTest, ALungeSlidesAlongAWallMetBelow25DegreesAndStopsAtSteeperOnes)
{
    // x and y are the wall's response velocity; alongX takes the angle of y/x, otherwise of x/y. A
    // zero component gives 0 degrees, and (-1, -2) along x gives atan(2) ≈ 63.43, far past 25.
    struct Case {
        std::int32_t x;
        std::int32_t y;
        bool alongX;
        double degrees;
        bool slides;
    } const cases[] = {
        {3, 1, true, 18.4349, true},   {-3, 1, true, -18.4349, true}, {3, 2, true, 33.6901, false},
        {1, 3, false, 18.4349, true},  {2, 2, true, 45.0, false},     {2, 2, false, 45.0, false},
        {3, 0, true, 0.0, true},       {0, 3, true, 0.0, true},       {-1, -2, true, 63.4349, false},
    };
    Enter({EnemyAt(100, 100, game::kOrientationRight)});
    Enemy& enemy = TheEnemy();
    kafw::WallAgent wall;
    OwnedHull wallHull(&wall);
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.alongX ? " along x" : " along y"));
        ka::Vector3 const r(Fixed(c.x), Fixed(c.y), Fixed());
        Fixed const angle = game::EnemyLungeState::WallAngle(r, c.alongX);
        // atan of the 16.16 ratio in 16.16 radians, truncated, times 57.2958 in 16.16.
        Fixed const quotient = c.alongX ? r.y / (c.x != 0 ? r.x : Fixed(1)) : r.x / (c.y != 0 ? r.y : Fixed(1));
        double const ratio = c.x == 0 || c.y == 0 ? 0.0 : quotient.GetRaw() / 65536.0;
        double const radians = std::trunc(std::atan(ratio) * 65536.0);
        // For (3, 1) along x, 1/3 is 21845 raw, and the result comes to about 18.43 degrees, the
        // case's 18.4349 within the 0.002 allowed.
        std::int64_t const expected = (static_cast<std::int64_t>(radians) * 0x394bbb) >> 16;
        EXPECT_NEAR(static_cast<double>(expected), static_cast<double>(angle.GetRaw()), 1.0);
        EXPECT_NEAR(c.degrees, angle.GetRaw() / 65536.0, 0.002);

        enemy.m_StateMachine.SwitchToState(kChase);
        enemy.m_StateMachine.SwitchToState(kLunge);
        // The axis lies across the wall: y for a wall along x, x for one along y.
        ka::Vector2 const axis = c.alongX ? At(0, 1) : At(1, 0);
        enemy.OnCollision(wallHull.Contact(axis, r));
        EXPECT_EQ(c.slides ? kLunge : kChase, enemy.GetStateId());
        if (c.slides) {
            // A slide keeps the wall's response as the enemy's velocity.
            EXPECT_EQ(r, enemy.GetVelocity()) << "slides on with the wall's response";
        }
    }
    game::EnemyPausePoint notAWall(Pool());
    OwnedHull other(&notAWall);
    enemy.m_StateMachine.SwitchToState(kLunge);
    // Against a non-wall owner, even a steep response leaves the lunge running; along x this one
    // is atan(3) ≈ 71.6 degrees.
    enemy.OnCollision(other.Contact(At(0, 1), ka::Vector3(Fixed(1), Fixed(3), Fixed())));
    EXPECT_EQ(kLunge, enemy.GetStateId()) << "only walls count";
}

TEST_F(EnemyStatesTest, AnAlertedEnemyStopsNarrowsItsConeThenInvestigatesOrLooks)
{
    Enter({EnemyAt(100, 100, game::kOrientationRight)});
    Enemy& enemy = TheEnemy();
    // The enemy moves toward (200, 100) at speed 1 before the alert, so the stop can be seen.
    enemy.m_Speed = Fixed(1);
    enemy.SteerTo(At(200, 100));
    // An investigating alert at (160, 100) with a 1.5 s pause (0x18000 raw).
    enemy.SetAlerted(At(160, 100), true, Fixed::FromRaw(0x18000));
    ASSERT_EQ(kAlerted, enemy.GetStateId());
    EXPECT_EQ(ka::Vector3(), enemy.GetVelocity());
    EXPECT_TRUE(AlertShows(enemy, Enemy::kAlertConfusion));
    EXPECT_EQ(Fixed(45), enemy.m_HalfViewAngle) << "20 degrees narrower each side";
    EXPECT_EQ(1, Played("GVCP00")) << "an alert line";
    // 1490 ms leave the pause running; 20 more make 1510 and end it.
    enemy.m_AlertedState.OnUpdate(1490u);
    EXPECT_EQ(kAlerted, enemy.GetStateId());
    enemy.m_AlertedState.OnUpdate(20u);
    EXPECT_EQ(At(160, 100), enemy.m_PathToTargetState.m_Target) << "investigates";
    EXPECT_FALSE(enemy.m_PathToTargetState.m_bAnyLength);
    EXPECT_TRUE(enemy.m_PathToTargetState.m_bAlertOnArrival);
    // The path-to-target state was given the target, but with no graph points there is no route,
    // and the enemy falls straight back to idle.
    EXPECT_EQ(kIdle, enemy.GetStateId()) << "no graph points: no route";
    EXPECT_FALSE(enemy.m_AlertAnim->IsVisible());
    EXPECT_TRUE(enemy.m_AlertedState.m_bInvestigate);

    // A look-only alert 60 below the enemy with a 3 s pause, which the 3010 ms end.
    enemy.SetAlerted(At(100, 160), false, Fixed(3));
    enemy.m_AlertedState.OnUpdate(3010u);
    EXPECT_EQ(kIdle, enemy.GetStateId());
    // The noise lies straight along +y, which is 90 degrees in the enemy's direction.
    EXPECT_NEAR(90.0, enemy.m_Direction.GetRaw() / 65536.0, 0.01) << "faces the noise";
    // A look ends in a 1 s idle spell, not the 4 s one.
    EXPECT_EQ(Fixed(1), enemy.m_IdleState.m_IdleTimer.m_rPeriod);
    EXPECT_EQ(Fixed(1), enemy.m_IdleState.m_IdleTimer.m_rRemaining);
    EXPECT_EQ(Fixed(65), enemy.m_HalfViewAngle);
}

TEST_F(EnemyStatesTest, AStunnedEnemyStandsThreeSecondsThenIdles)
{
    Enter({EnemyAt(100, 100, game::kOrientationRight)});
    Enemy& enemy = TheEnemy();
    enemy.m_StateMachine.SwitchToState(kStunned);
    EXPECT_TRUE(AlertShows(enemy, Enemy::kAlertConfusion));
    EXPECT_EQ(ka::Vector3(), enemy.GetVelocity());
    // 2990 ms are short of the 3 s; 20 more make 3010.
    enemy.m_StunnedState.OnUpdate(2990u);
    EXPECT_EQ(kStunned, enemy.GetStateId());
    enemy.m_StunnedState.OnUpdate(20u);
    EXPECT_EQ(kIdle, enemy.GetStateId());
    // A stun ends in a full 4 s idle spell.
    EXPECT_EQ(Fixed(4), enemy.m_IdleState.m_IdleTimer.m_rRemaining);
}

}  // namespace
