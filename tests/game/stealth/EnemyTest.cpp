// The enemy object: tuning by kind, level attributes, walk sequences and
// the idle blink, the alert sign and depth, pause.
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/DepthRule.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/LevelObjectConstants.h"
#include "tests/game/stealth/EnemyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game::Enemy;

constexpr std::uint32_t kIdle0 = ka::HashString("Idle0");

class EnemyTest : public enemytest::EnemyFixture {
protected:
    // Copies a voice list into a sorted vector, so the checks below hold whatever order the list
    // keeps its entries in.
    static std::vector<std::string> Lines(ka::RandomExhaustiveList<std::string> const& list)
    {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < list.Size(); ++i) {
            lines.push_back(list[i]);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

TEST_F(EnemyTest, EachKindTakesItsOwnTuningAndVoices)
{
    // Three enemies: a plain one, one with the extra flag set (used as the judge below), and one
    // whose kind key is set to 2, which is neither of those two kinds.
    Enter({EnemyAt(100, 100, game::kOrientationDown), EnemyAt(300, 100, game::kOrientationDown, true),
           EnemyAt(200, 200, game::kOrientationDown, false, {{Enemy::kKeyKind, 2u}})});
    Enemy& basic = TheEnemy(0);
    Enemy& judge = TheEnemy(1);
    // These tuning values are the same for both kinds; only the lunge radius, the shadow view
    // distance and the voices differ, as checked after the loop.
    for (Enemy* enemy : {&basic, &judge}) {
        SCOPED_TRACE(enemy == &judge ? "judge" : "basic");
        EXPECT_EQ(Fixed(1), enemy->m_MoveSpeed);
        EXPECT_EQ(Fixed::FromRaw(0x19999), enemy->m_ChaseSpeed);
        EXPECT_EQ(Fixed(3), enemy->m_LungeSpeed);
        EXPECT_EQ(Fixed::FromRaw(0x8000), enemy->m_LungePrepTime);
        EXPECT_EQ(Fixed::FromRaw(0xcccc), enemy->m_LungeDuration);
        EXPECT_EQ(Fixed(65), enemy->m_BaseHalfViewAngle);
        EXPECT_EQ(150u, enemy->m_uLightViewDist);
        // The squared field matches the distance above: 150 × 150 = 22500. The shadow pairs below
        // follow the same rule (10 → 100, 40 → 1600).
        EXPECT_EQ(22500u, enemy->m_uLightViewDistSq);
        EXPECT_EQ(25000u, enemy->m_uHearingRadiusSq);
        EXPECT_EQ(Fixed(3), enemy->m_PatrolState.m_PauseTimer.m_rPeriod);
    }
    EXPECT_EQ(35u * 35u, basic.m_uLungeRadiusSq);
    EXPECT_EQ(55u * 55u, judge.m_uLungeRadiusSq);
    EXPECT_EQ(10u, basic.m_uShadowViewDist);
    EXPECT_EQ(100u, basic.m_uShadowViewDistSq);
    EXPECT_EQ(40u, judge.m_uShadowViewDist);
    EXPECT_EQ(1600u, judge.m_uShadowViewDistSq);
    EXPECT_EQ((std::vector<std::string>{"GVCP005", "GVCP006", "GVCP007"}), Lines(basic.m_LungeVoices));
    EXPECT_EQ((std::vector<std::string>{"GVCP001", "GVCP008", "GVCP009"}), Lines(basic.m_AlertVoices));
    EXPECT_EQ((std::vector<std::string>{"GVRE005", "GVRE006", "GVRE007"}), Lines(judge.m_LungeVoices));
    EXPECT_EQ((std::vector<std::string>{"GVRE001", "GVRE008", "GVRE009"}), Lines(judge.m_AlertVoices));

    // The third enemy's kind matches neither table. It keeps the shared hearing radius but gets no
    // lunge voices and a zero light view distance.
    Enemy& other = TheEnemy(2);
    EXPECT_EQ(2u, other.m_eKind);
    EXPECT_EQ(25000u, other.m_uHearingRadiusSq) << "an unknown kind still hears";
    EXPECT_EQ(0u, other.m_LungeVoices.Size());
    EXPECT_EQ(0u, other.m_uLightViewDistSq);
}

TEST_F(EnemyTest, LevelAttributesSetDirectionModePathAndLight)
{
    // Maps each orientation value to the angle in degrees it should set. Note that left maps to
    // -180, not 180.
    struct Case {
        std::uint32_t value;
        int degrees;
    } const cases[] = {
        {game::kOrientationRight, 0},     {game::kOrientationDownRight, 45}, {game::kOrientationDown, 90},
        {game::kOrientationDownLeft, 135}, {game::kOrientationLeft, -180},  {game::kOrientationUpLeft, -135},
        {game::kOrientationUp, -90},      {game::kOrientationUpRight, -45},
    };
    std::vector<Entry> entries;
    for (Case const& c : cases) {
        // Each enemy is spawned 50 units further right, so enemy i matches case i.
        entries.push_back(EnemyAt(40 + 50 * static_cast<std::int32_t>(entries.size()), 60, c.value));
    }
    // An unknown value is taken and changes nothing: the default, then the earlier value.
    entries.push_back(EnemyAt(40, 200, 0x12345678u));
    // This enemy starts facing up, then an unknown orientation value is applied, which must leave
    // -90 in place. The same entry also sets the minimum mode, the patrol path and a light key.
    entries.push_back(EnemyAt(100, 200, game::kOrientationUp, false,
                              {{game::kKeyOrientation, 0x12345678u}, {Enemy::kKeyMinimumMode, 2u},
                               {game::kKeyPatrolPath, 7u}, {game::LightSourceBase::kKeyLight, 0u}}));
    Enter(entries);
    // None of the first eight entries carries a light key, so none of them has a light.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Fixed(cases[i].degrees), TheEnemy(i).m_Direction);
        EXPECT_EQ(Fixed(cases[i].degrees), TheEnemy(i).m_IdleState.m_HomeDirection) << "kept as the home direction";
        EXPECT_FALSE(TheEnemy(i).HasLight());
    }
    // Enemy 8 was given only the unknown value, so its direction stays at the default of zero.
    EXPECT_EQ(Fixed(), TheEnemy(8).m_Direction);
    Enemy& last = TheEnemy(9);
    EXPECT_EQ(Fixed(-90), last.m_Direction);
    EXPECT_EQ(2u, last.m_uMinimumMode);
    EXPECT_EQ(7, last.m_iPatrolPathIndex);
    EXPECT_TRUE(last.HasLight());
    // The home position is the spawn point of the entry.
    EXPECT_EQ(ka::Vector2(Fixed(100), Fixed(200)), last.m_IdleState.m_HomePosition);
}

TEST_F(EnemyTest, WalkSequencesFollowTheAngleAndLungeOnlyForBasics)
{
    // Each angle is given as a raw fixed-point value, degrees shifted left by 16. The cases sit
    // exactly on ±45 and ±135 and one raw unit past them. For example, 45 << 16 still picks Right,
    // while one unit more picks Down. Both +180 and -180 pick Left.
    struct Case {
        std::int32_t raw;
        std::uint32_t sequence;
    } const cases[] = {
        {45 << 16, game::kOrientationRight},       {(45 << 16) + 1, game::kOrientationDown},
        {-45 << 16, game::kOrientationRight},      {(-45 << 16) - 1, game::kOrientationUp},
        {-135 << 16, game::kOrientationUp},        {(-135 << 16) - 1, game::kOrientationLeft},
        {135 << 16, game::kOrientationDown},       {(135 << 16) + 1, game::kOrientationLeft},
        {180 << 16, game::kOrientationLeft},       {-180 << 16, game::kOrientationLeft},
        {0, game::kOrientationRight},
    };
    Enter({EnemyAt(100, 100, game::kOrientationDown), EnemyAt(300, 100, game::kOrientationDown, true)});
    // The same boundaries are checked for both kinds, and both the stored sequence and the one
    // shown must agree.
    for (Enemy* enemy : {&TheEnemy(0), &TheEnemy(1)}) {
        for (Case const& c : cases) {
            SCOPED_TRACE(testing::Message() << "raw angle " << c.raw);
            enemy->SetDirection(Fixed::FromRaw(c.raw));
            EXPECT_EQ(c.sequence, enemy->m_uDirectionSequence);
            EXPECT_EQ(c.sequence, SequenceOf(*enemy));
        }
        // Goes through the chase state into the lunge state, then faces left, so the sequence
        // chosen during a lunge can be compared by kind below.
        enemy->m_StateMachine.SwitchToState(game::EnemyChaseState::kId);
        enemy->m_StateMachine.SwitchToState(game::EnemyLungeState::kId);
        enemy->SetDirection(Fixed(180));
    }
    EXPECT_EQ(ka::HashString("Left_Lunge"), SequenceOf(TheEnemy(0)));
    EXPECT_EQ(game::kOrientationLeft, SequenceOf(TheEnemy(1))) << "a judge lunges with the plain sequence";
}

TEST_F(EnemyTest, OnlyABasicEnemyFacingDownBlinks)
{
    Enter({EnemyAt(60, 60, game::kOrientationDown), EnemyAt(160, 60, game::kOrientationRight),
           EnemyAt(260, 60, game::kOrientationDown, true)});
    // -1 marks an enemy that has not yet shown "Idle0".
    std::vector<int> firstBlink(3, -1);
    // 130 frames of 50 ms run well past the first blink, so the blink has ended by the checks
    // after the loop.
    for (int frame = 1; frame <= 130; ++frame) {
        Frame();
        for (std::size_t i = 0; i < 3; ++i) {
            if (firstBlink[i] < 0 && SequenceOf(TheEnemy(i)) == kIdle0) {
                firstBlink[i] = frame;
            }
        }
    }
    // 60 frames of 50 ms make the 3.0 s. The blink sequence is first seen after frame 61's update.
    EXPECT_EQ(61, firstBlink[0]) << "3.0 s of 50 ms frames";
    EXPECT_EQ(-1, firstBlink[1]);
    EXPECT_EQ(-1, firstBlink[2]);
    Enemy& blinker = TheEnemy(0);
    // After a blink, the next blink period is one of four fixed values; the check accepts any of
    // them.
    Fixed const period = blinker.m_IdleState.m_BlinkTimer.m_rPeriod;
    bool const known = period == Fixed::FromRaw(0x28000) || period == Fixed::FromRaw(0x38000) ||
                       period == Fixed::FromRaw(0x48000) || period == Fixed::FromRaw(0x58000);
    EXPECT_TRUE(known) << "2.5, 3.5, 4.5 or 5.5 s after a blink";
    EXPECT_EQ(game::kOrientationDown, SequenceOf(blinker)) << "the walk sequence returns after the blink";
    EXPECT_EQ(game::EnemyIdleState::kId, blinker.GetStateId());
}

TEST_F(EnemyTest, AStandingEnemyStartsItsSequenceAgainEachUpdateAndPausedHoldsIt)
{
    ShiftEnemyFrames();
    Enter({EnemyAt(100, 120, game::kOrientationRight)});
    Enemy& enemy = TheEnemy();
    ka::TileAnimation* const animation = enemy.GetTileAnimation();
    ASSERT_NE(nullptr, animation);
    // Where it stands: the shown frame's "Origin" on the spawn point and its
    // circle on the middle of that frame's "Collision" (8 above). Each frame
    // has an "Origin" of its own here, so a placement by another frame shows:
    // in the drawing, or (the physics step placing the drawing again) in the
    // circle fitted before that step.
    auto const expectOnItsSpot = [&enemy, animation] {
        // kFrameShift gives the "Origin" of each frame. Indexing it by the current frame ties the
        // expected drawing position to the frame actually shown.
        testsupport::AnimPoint const origin = enemytest::kFrameShift[animation->GetCurrentFrame()];
        EXPECT_EQ(Fixed(100 - origin.x), animation->GetWorldPosition().x);
        EXPECT_EQ(Fixed(120 - origin.y), animation->GetWorldPosition().y);
        EXPECT_EQ(Fixed(100), enemy.m_CollisionCircle.getPosition().x);
        // The circle sits half the hull height above the spawn point.
        EXPECT_EQ(Fixed(120 - stealthbench::kHeight / 2), enemy.m_CollisionCircle.getPosition().y);
    };
    // Ten updates of 50 ms would step a sequence playing at 12 frames a second
    // five times; started again each update, it shows frame 0, playing.
    for (int frame = 1; frame <= 10; ++frame) {
        SCOPED_TRACE(frame);
        Frame();
        // If the enemy moved, the position checks that follow would prove nothing, so the test
        // stops here.
        ASSERT_EQ(ka::Vector3(), enemy.GetVelocity());
        EXPECT_EQ(game::kOrientationRight, SequenceOf(enemy));
        EXPECT_EQ(0, animation->GetCurrentFrame());
        // A non-zero speed shows the sequence is playing, not held at frame 0.
        EXPECT_NE(Fixed(), animation->GetCurrentSpeed());
        expectOnItsSpot();
    }
    // While paused, the same sequence and frame stay, the speed drops to zero, and the enemy
    // remains on its spot.
    enemy.Pause();
    Frame(3);
    EXPECT_EQ(game::kOrientationRight, SequenceOf(enemy));
    EXPECT_EQ(0, animation->GetCurrentFrame());
    EXPECT_EQ(Fixed(), animation->GetCurrentSpeed()) << "held while paused";
    expectOnItsSpot();
    // One update after Resume, the animation speed is non-zero again.
    enemy.Resume();
    Frame();
    EXPECT_NE(Fixed(), animation->GetCurrentSpeed());
}

TEST_F(EnemyTest, TheUpdatePlacesTheAlertSignAndDepthAndPauseFreezesTheEnemy)
{
    Enter({EnemyAt(100, 120, game::kOrientationRight)});
    Enemy& enemy = TheEnemy();
    Frame();
    // The alert sign exists from the first update but stays hidden while the enemy is idle.
    ASSERT_NE(nullptr, enemy.m_AlertAnim);
    EXPECT_FALSE(enemy.m_AlertAnim->IsVisible());
    EXPECT_EQ(Fixed(100), enemy.m_AlertAnim->GetPosition().x);
    // The sign is placed above the spawn point, raised by kAlertRise.
    EXPECT_EQ(Fixed(120 - enemytest::kAlertRise), enemy.m_AlertAnim->GetPosition().y);
    // The depth comes from the hull's centre, half the height above the feet, not from the feet.
    EXPECT_EQ(game::DepthOfCentre(Fixed(120 - stealthbench::kHeight / 2)), enemy.GetPosition().z)
        << "the depth rule at the hull's centre";

    // With speed 1, steering toward a point straight to the right gives a velocity x of exactly 1.
    enemy.m_Speed = Fixed(1);
    enemy.SteerTo(ka::Vector2(Fixed(200), Fixed(120)));
    ka::Vector3 const velocity = enemy.GetVelocity();
    ASSERT_EQ(Fixed(1), velocity.x);
    // The idle timer's remaining time is saved here to show that Pause also stops the state
    // timers, not just the motion.
    Fixed const remaining = enemy.m_IdleState.m_IdleTimer.m_rRemaining;
    enemy.Pause();
    // Pause zeroes the velocity, and five frames later the x position is unchanged.
    EXPECT_EQ(ka::Vector3(), enemy.GetVelocity());
    Frame(5);
    EXPECT_EQ(Fixed(100), enemy.GetPosition().x);
    EXPECT_EQ(remaining, enemy.m_IdleState.m_IdleTimer.m_rRemaining) << "the states stand still";
    enemy.Resume();
    // Resume brings back the velocity that was in effect before the pause.
    EXPECT_EQ(velocity, enemy.GetVelocity());
}

}  // namespace
