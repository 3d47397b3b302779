// The bell-belt sequence: the belt flies to the enemy, the enemy panics in
// random turns, a tentacle carries it off and it leaves the level.
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/LevelObjectConstants.h"
#include "tests/game/stealth/EnemyFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using game::Enemy;
// Sixteen-bit fraction fixed point over long; raw values divided by 65536.0 give the number.
typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kBellBelt = game::EnemyBellBeltState::kId;

// A panic turn: the direction moves by turn degrees, and a result beyond
// either half turn is negated (not wrapped), so it can stay beyond it.
Fixed TurnedBy(Fixed direction, int turn)
{
    Fixed const turned = direction + Fixed(turn);
    return turned > Fixed(180) || turned < Fixed(-180) ? -turned : turned;
}

// A seed whose first draw of GetRandomU32(2) is draw.
unsigned SeedDrawing(std::uint32_t draw)
{
    // Seeds from 1 upward are tried until the first std::rand() after std::srand has the parity
    // asked for; draw must be 0 or 1, since rand() % 2 yields nothing else.
    unsigned seed = 1;
    for (std::srand(seed); static_cast<std::uint32_t>(std::rand()) % 2u != draw; std::srand(++seed)) {
    }
    return seed;
}

class EnemyBellBeltTest : public enemytest::EnemyFixture {
protected:
    // Enemy at (200,150) facing right, belted from (100,150), so the belt has 100 units to cover
    // along x.
    Enemy& Belted()
    {
        Enter({EnemyAt(200, 150, game::kOrientationRight)});
        Enemy& enemy = TheEnemy();
        EXPECT_TRUE(enemy.AttemptAttachBellBelt(ka::Vector2(Fixed(100), Fixed(150))));
        return enemy;
    }
};

TEST_F(EnemyBellBeltTest, TheBeltFliesEightUnitsAnUpdateAndVanishesCloseToTheEnemy)
{
    Enemy& enemy = Belted();
    game::EnemyBellBeltState& state = enemy.m_BellBeltState;
    ASSERT_EQ(kBellBelt, enemy.GetStateId());
    EXPECT_EQ(Fixed::FromRaw(0x28000), enemy.m_Speed) << "2.5 times its walk";
    EXPECT_EQ(ka::Vector3(), enemy.GetVelocity());
    EXPECT_TRUE(enemy.m_AlertAnim->IsVisible());
    EXPECT_EQ(Enemy::kAlertConfusion, enemy.m_AlertAnim->m_uCurrentSequenceHash);
    EXPECT_TRUE(state.m_BellSound.IsPlaying()) << "the bell rings";
    EXPECT_TRUE(state.m_BellSound.GetLoop());
    EXPECT_EQ(1, Played("GVCP00")) << "an alert line";
    ASSERT_NE(nullptr, state.m_pBeltAnim);
    ASSERT_NE(nullptr, state.m_pTentacleAnim);
    EXPECT_FALSE(state.m_pTentacleAnim->IsVisible());
    EXPECT_TRUE(state.m_pBeltAnim->IsVisible());
    EXPECT_EQ(ka::Vector3(Fixed(100), Fixed(150), Fixed(12)), state.m_pBeltAnim->GetPosition());
    EXPECT_EQ(Fixed::FromRaw(0x8000), state.m_pBeltAnim->GetHScale());

    EXPECT_FALSE(enemy.AttemptAttachBellBelt(ka::Vector2())) << "it has one";
    // Each update moves the belt 8 units whatever the elapsed time, even 0 ms: after twelve it is
    // at x 196, four short of the enemy at 200, and the thirteenth hides it.
    for (int update = 1; update <= 12; ++update) {
        Fixed const before = state.m_pBeltAnim->GetPosition().x;
        state.OnUpdate(0u);
        EXPECT_NEAR(8.0, (state.m_pBeltAnim->GetPosition().x - before).GetRaw() / 65536.0, 0.01);
    }
    EXPECT_TRUE(state.m_pBeltAnim->IsVisible()) << "4 units short of the enemy";
    state.OnUpdate(0u);
    EXPECT_FALSE(state.m_pBeltAnim->IsVisible());
}

TEST_F(EnemyBellBeltTest, TheEnemyTurnsByFortyFiveDegreesEveryFifthOfASecondThenTheTentacleTakesIt)
{
    Enemy& enemy = Belted();
    game::EnemyBellBeltState& state = enemy.m_BellBeltState;
    // Seven 200 ms updates, 1.4 s, each a panic turn of +45 or -45 degrees while the enemy runs at
    // 2.5 units per update the way it faces; the tentacle stays hidden throughout.
    for (int turn = 0; turn < 7; ++turn) {
        Fixed const before = enemy.m_Direction;
        state.OnUpdate(200u);
        Fixed const after = enemy.m_Direction;
        EXPECT_TRUE(after == TurnedBy(before, 45) || after == TurnedBy(before, -45))
            << "turn " << turn << " from " << before.GetRaw() / 65536.0 << " to " << after.GetRaw() / 65536.0;
        EXPECT_NEAR(2.5, ka::Vector2(enemy.GetVelocity().x, enemy.GetVelocity().y).magnitude().GetRaw() / 65536.0,
                    0.001)
            << "runs the way it faces";
        EXPECT_FALSE(state.m_pTentacleAnim->IsVisible());
    }
    // Position kept so the tentacle's y can be checked against where the enemy stood when it
    // appeared.
    ka::Vector3 const ranTo = enemy.GetPosition();
    state.OnUpdate(200u);  // 1.6 s
    ASSERT_TRUE(state.m_pTentacleAnim->IsVisible());
    EXPECT_EQ(Enemy::kAlertPlayerSpotted, enemy.m_AlertAnim->m_uCurrentSequenceHash);
    EXPECT_EQ(1, Played("SFX_TentacleScreenWipe"));
    EXPECT_EQ(ranTo.y, state.m_pTentacleAnim->GetPosition().y) << "where the enemy was";
    EXPECT_EQ(ka::Vector3(), enemy.GetVelocity()) << "the run is over";

    Frame();
    // After one frame the enemy hangs kGrabRise units above the tentacle's position, carried with
    // it.
    EXPECT_EQ(state.m_pTentacleAnim->GetPosition().y - Fixed(stealthbench::kGrabRise), enemy.GetPosition().y)
        << "carried by the grab point";
    // Up to 40 frames for the tentacle's sequence to end and disable the enemy.
    for (int frame = 0; frame < 40 && enemy.IsEnabled(); ++frame) {
        Frame();
    }
    EXPECT_FALSE(enemy.IsEnabled()) << "gone when the tentacle's sequence ends";
    EXPECT_FALSE(state.m_BellSound.IsPlaying());
    EXPECT_FALSE(enemy.m_AlertAnim->IsVisible());
    EXPECT_EQ(1, m_Events.Count(Enemy::kEventCaptured));
    Frame(10);
    EXPECT_EQ(1, m_Events.Count(Enemy::kEventCaptured)) << "once";
    // The captured event fires once, and the belt state stays put through Reset, so no second belt
    // can attach.
    EXPECT_EQ(kBellBelt, enemy.GetStateId());
    enemy.Reset();
    EXPECT_EQ(kBellBelt, enemy.GetStateId()) << "never reset";
    EXPECT_FALSE(enemy.AttemptAttachBellBelt(ka::Vector2()));
}

TEST_F(EnemyBellBeltTest, APanicTurnBeyondAHalfTurnIsNegated)
{
    struct Case {
        int before;
        std::uint32_t draw;  // 0 turns by +45, 1 by -45
        int after;
    };
    // Rows show a result can stay beyond a half turn and flip again: -225 - 45 = -270 < -180 gives
    // 270, and 225 + 45 = 270 gives -270.
    Case const cases[] = {
        {0, 0, 45},       {0, 1, -45},     {135, 0, 180},   {-135, 1, -180}, {180, 0, -225},
        {-180, 1, 225},   {270, 1, -225},  {-270, 0, 225},  {-225, 1, 270},  {225, 0, -270},
    };
    Enemy& enemy = Belted();
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << (c.draw == 0u ? " + 45" : " - 45"));
        enemy.m_Direction = Fixed(c.before);
        // The seed fixes the first random draw, and OnSpazTimer is called directly so one turn
        // happens without waiting 200 ms.
        std::srand(SeedDrawing(c.draw));
        enemy.m_BellBeltState.OnSpazTimer(0u);
        EXPECT_EQ(Fixed(c.after), enemy.m_Direction) << "got " << enemy.m_Direction.GetRaw() / 65536.0;
    }
}

TEST_F(EnemyBellBeltTest, PauseSilencesTheBellAndResumeRingsItAgain)
{
    Enemy& enemy = Belted();
    ASSERT_TRUE(enemy.m_BellBeltState.m_BellSound.IsPlaying());
    // The looping bell stops on Pause and plays again on Resume.
    enemy.Pause();
    EXPECT_FALSE(enemy.m_BellBeltState.m_BellSound.IsPlaying());
    enemy.Resume();
    EXPECT_TRUE(enemy.m_BellBeltState.m_BellSound.IsPlaying());

    // Entering again gives a fresh enemy; once disabled it refuses the belt and stays idle.
    Enter({EnemyAt(200, 150, game::kOrientationRight)});
    TheEnemy().Enable(false);
    EXPECT_FALSE(TheEnemy().AttemptAttachBellBelt(ka::Vector2())) << "a disabled enemy takes no belt";
    EXPECT_EQ(game::EnemyIdleState::kId, TheEnemy().GetStateId());
}

}  // namespace
