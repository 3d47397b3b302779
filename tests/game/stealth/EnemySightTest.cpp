// What an enemy sees: view distances in shadow and light, the view cone, the
// Judge's close sense and capture, hidden players, walls, and what a
// sighting starts.
#include "game/stealth/A1Scene.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/Player.h"
#include "game/stealth/StealthUnits.h"
#include "tests/game/stealth/EnemyFixture.h"

#include <gtest/gtest.h>

namespace {

using game::Enemy;

constexpr std::uint32_t kCaptured = 0x8976019du;
constexpr std::int32_t kX = 200;
// The enemy's place; every offset passed to Sees is relative to it.
constexpr std::int32_t kY = 150;

class EnemySightTest : public enemytest::EnemyFixture {
protected:
    // One enemy at (200, 150) facing right.
    Enemy& EnterFacingRight(bool judge = false, std::vector<enemytest::Box> const& walls = {})
    {
        Enter({EnemyAt(kX, kY, game::kOrientationRight, judge)}, walls);
        return TheEnemy();
    }
    // Both back to the start: enemy idle at home, player free.
    void Restart(Enemy& enemy)
    {
        ThePlayer().SwitchToState(game::Player::kStateIdle);
        enemy.Reset();
        enemy.m_StateMachine.SwitchToState(game::EnemyIdleState::kId);
        // Direction 0 faces along +x, the "right" the enemy was entered with.
        enemy.m_Direction = Fixed();
        // Cleared after the switch to idle above, so that entry's event is not counted.
        m_Events.types.clear();
    }
    // Sight with the player at offset (dx, dy) from the enemy.
    bool Sees(Enemy& enemy, bool lit, bool moving, std::int32_t dx, std::int32_t dy)
    {
        Restart(enemy);
        // The light is set on the scene by hand rather than taken from the level's lights.
        m_pScene->m_bPlayerLit = lit;
        PlacePlayer(kX + dx, kY + dy, moving);
        // One look only; the caller checks the state it leaves.
        return enemy.LookForPlayer();
    }
};

struct SightCase {
    char const* what;
    bool judge;
    bool lit;
    bool moving;
    std::int32_t dx;
    std::int32_t dy;
    bool seen;
    std::uint32_t state;  // after the look
    // True when the player ends in the captured state.
    bool caught;
};

constexpr std::uint32_t kIdle = game::EnemyIdleState::kId;
constexpr std::uint32_t kChase = game::EnemyChaseState::kId;
constexpr std::uint32_t kStunned = game::EnemyStunnedState::kId;

// The thresholds, traced case by case. A basic enemy sees 10 ahead in shadow but not 11, and 150
// ahead in light but not 151. (100, 40) lies about 107.7 away at atan(0.4) ≈ 21.8 degrees, inside
// the 65-degree half-cone, while (0, 100) is at 90 degrees and outside it. The judge catches a
// moving, lit player up to 39 behind. In shadow it catches at 39 ahead, only chases at 40 and sees
// nothing at 41.
SightCase const kSightCases[] = {
    {"basic, shadow, 10 ahead", false, false, false, 10, 0, true, kChase, false},
    {"basic, shadow, 11 ahead", false, false, false, 11, 0, false, kIdle, false},
    {"basic, shadow, 10 behind", false, false, false, -10, 0, false, kIdle, false},
    {"basic, light, 150 ahead", false, true, false, 150, 0, true, kChase, false},
    {"basic, light, 151 ahead", false, true, false, 151, 0, false, kIdle, false},
    {"basic, light, 100 ahead and 40 down", false, true, true, 100, 40, true, kChase, false},
    {"basic, light, 100 down", false, true, false, 0, 100, false, kIdle, false},
    {"basic, light, moving, 5 behind", false, true, true, -5, 0, false, kIdle, false},
    {"judge, light, moving, 39 behind", true, true, true, -39, 0, true, kStunned, true},
    {"judge, light, moving, 41 behind", true, true, true, -41, 0, false, kIdle, false},
    {"judge, light, standing, 39 behind", true, true, false, -39, 0, false, kIdle, false},
    {"judge, shadow, moving, 39 behind", true, false, true, -39, 0, false, kIdle, false},
    {"judge, shadow, 39 ahead", true, false, false, 39, 0, true, kStunned, true},
    {"judge, shadow, 40 ahead", true, false, false, 40, 0, true, kChase, false},
    {"judge, shadow, 41 ahead", true, false, false, 41, 0, false, kIdle, false},
    {"judge, light, 150 ahead", true, true, false, 150, 0, true, kChase, false},
};

TEST_F(EnemySightTest, DistancesConeAndTheJudgesCloseSenseDecideWhatIsSeen)
{
    for (bool const judge : {false, true}) {
        // A fresh scene for each kind, with every case of that kind played on the same enemy
        // through Restart.
        Enemy& enemy = EnterFacingRight(judge);
        for (SightCase const& c : kSightCases) {
            if (c.judge != judge) {
                continue;
            }
            SCOPED_TRACE(c.what);
            EXPECT_EQ(c.seen, Sees(enemy, c.lit, c.moving, c.dx, c.dy));
            EXPECT_EQ(c.state, enemy.GetStateId());
            // Relies on Restart having cleared the events, so the count belongs to this look
            // alone.
            EXPECT_EQ(c.seen ? 1 : 0, m_Events.Count(Enemy::kEventChaseStart)) << "player-seen once per seeing look";
            EXPECT_EQ(c.caught ? kCaptured : game::Player::kStateIdle, ThePlayer().GetStateId());
            if (c.seen && !c.caught) {
                EXPECT_EQ(ThePlayer().GetPosition(), enemy.m_ChaseState.m_Target) << "the chase goes where it was seen";
            }
        }
    }
}

TEST_F(EnemySightTest, TheConeEdgesAt65DegreesAreInsideAndOneStepBeyondIsNot)
{
    Enemy& enemy = EnterFacingRight();
    // Half the cone on each side of the facing, 130 degrees in all.
    EXPECT_EQ(Fixed(65), enemy.m_HalfViewAngle);
    m_pScene->m_bPlayerLit = true;
    // The player's bearing as the sight test measures it.
    Fixed const bearing = game::DegreesOfRadians(ka::atan2(Fixed(60), Fixed(80)));
    for (int side : {-1, 1}) {
        for (int beyond : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "side " << side << ", beyond " << beyond);
            Restart(enemy);
            // 80 right and 60 down is a distance of 100, within the lit 150, so only the angle
            // decides.
            PlacePlayer(kX + 80, kY + 60);
            // Facing so that the player lies exactly at (or one raw step past) the cone's edge.
            enemy.m_Direction = bearing - Fixed(65 * side) - Fixed::FromRaw(beyond * side);
            EXPECT_EQ(beyond == 0, enemy.LookForPlayer());
        }
    }
}

TEST_F(EnemySightTest, AHiddenOrCaughtPlayerAndOneBehindAWallAreNeverSeen)
{
    // A judge with a wall 20 to 24 units ahead of it, spanning 30 above and 30 below.
    Enemy& enemy = EnterFacingRight(true, {{kX + 20, kY - 30, kX + 24, kY + 30}});
    m_pScene->m_bPlayerLit = true;
    for (std::uint32_t const state : {game::Player::kStateBearRug, kCaptured}) {
        Restart(enemy);
        ThePlayer().SwitchToState(state);
        // A player 5 units away, moving and lit, would be seen at once if it were not hidden or
        // already caught.
        PlacePlayer(kX + 5, kY, true);
        EXPECT_FALSE(enemy.LookForPlayer()) << "right beside the judge";
        EXPECT_EQ(kIdle, enemy.GetStateId());
    }
    // 60 ahead is beyond the wall; 15 ahead is on the enemy's side of it.
    EXPECT_FALSE(Sees(enemy, true, false, 60, 0)) << "the wall lies between";
    EXPECT_TRUE(Sees(enemy, true, false, 15, 0)) << "before the wall";
    EXPECT_EQ(0, m_Events.Count(Enemy::kEventChaseEnd)) << "no idle entry since the restart";
}

TEST_F(EnemySightTest, AChaserThatSeesThePlayerWithinItsLungeRadiusLunges)
{
    struct Case {
        bool judge;
        std::int32_t distance;
        std::uint32_t state;
    } const cases[] = {
        {false, 34, game::EnemyLungeState::kId},
        {false, 35, kChase},
        {true, 54, game::EnemyLungeState::kId},
        {true, 55, kChase},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.judge ? "judge " : "basic ") << c.distance);
        Enemy& enemy = EnterFacingRight(c.judge);
        // 55² = 3025 and 35² = 1225.
        EXPECT_EQ(c.judge ? 55u * 55u : 35u * 35u, enemy.m_uLungeRadiusSq);
        // In light a basic enemy sees to 150, so every distance here is visible.
        EXPECT_TRUE(Sees(enemy, true, false, c.distance, 0));
        ASSERT_EQ(kChase, enemy.GetStateId()) << "the first sight starts a chase";
        // The second look, made during the chase, is the one that can lunge.
        EXPECT_TRUE(enemy.LookForPlayer());
        // 34² = 1156 is below 1225 and lunges; 35² = 1225 is not below it and keeps chasing. The
        // judge splits the same way at 54 and 55.
        EXPECT_EQ(c.state, enemy.GetStateId());
        EXPECT_TRUE(enemy.LookForPlayer());
        EXPECT_EQ(c.state, enemy.GetStateId()) << "a lunge goes on";
    }
}

}  // namespace
