// What an enemy hears (activated props, the pig) and what a touch of the
// player does.
#include "engine/core/EventData.h"
#include "game/stealth/BellBelt.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/InteractableBase.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/Pig.h"
#include "game/stealth/Player.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/stealth/EnemyFixture.h"

#include <gtest/gtest.h>

namespace {

using game::Enemy;

constexpr std::uint32_t kIdle = game::EnemyIdleState::kId;
constexpr std::uint32_t kAlerted = game::EnemyAlertedState::kId;
constexpr std::uint32_t kStunned = game::EnemyStunnedState::kId;
// Compared with the player's state id to tell that the player has been caught.
constexpr std::uint32_t kCaptured = 0x8976019du;
// The enemy stands at (kX, kY), and Hear places noises by their offsets from it.
constexpr std::int32_t kX = 200;
constexpr std::int32_t kY = 150;

// A prop whose noise comes from where the test puts it.
class NoiseSource : public game::InteractableBase {
public:
    explicit NoiseSource(ka::ContextPool& pool) : game::InteractableBase(pool, nullptr) {}
    // The enemy reads this position, so Hear moves the noise just by setting at.
    ka::Vector3 GetNoisePosition() override { return at; }
    ka::Vector3 at;
};

class EnemySensesTest : public enemytest::EnemyFixture {
protected:
    void TearDown() override
    {
        m_pNoise.reset();  // before the scene whose engines it is in
        EnemyFixture::TearDown();
    }
    // With light set, the enemy entry carries kKeyLight with value 0, the only difference between
    // the whistling enemy and the silent one below. The automatic arena holds one bell belt at
    // (400, 60), the one the belt test hands the player.
    Enemy& EnterOne(std::vector<enemytest::Box> const& walls = {}, bool light = false)
    {
        // The previous noise source is destroyed before Enter replaces its scene; the new one is
        // made only after the new scene exists.
        m_pNoise.reset();
        Attributes extra;
        if (light) {
            extra.push_back({game::LightSourceBase::kKeyLight, 0u});
        }
        Enter({EnemyAt(kX, kY, game::kOrientationRight, false, extra)}, walls, {},
              {{game::BellBeltFactory::kElementTypeId, 400, 60, {}}});
        m_pNoise.reset(new NoiseSource(Pool()));
        return TheEnemy();
    }
    // The noise of type at offset (dx, dy) from the enemy.
    void Hear(Enemy& enemy, std::uint32_t type, std::int32_t dx, std::int32_t dy)
    {
        m_pNoise->at = ka::Vector3(Fixed(kX + dx), Fixed(kY + dy), Fixed());
        // The type plus a zero second field; the enemy is called directly, as if the source had
        // fired the event.
        ka::EventData const event{type, 0u};
        enemy.OnEventOccurred(m_pNoise.get(), &event);
    }
    void Touch(Enemy& enemy)
    {
        // A Notify-only contact from the player's own hull, handed straight to the enemy as if the
        // physics step had reported it.
        ka::CollisionInfo info(*ThePlayer().GetCollisionHull(), true, ka::InteractionType::Notify);
        enemy.OnCollision(info);
    }
    std::unique_ptr<NoiseSource> m_pNoise;
};

TEST_F(EnemySensesTest, AnActivatedPropIsHeardBelowTheHearingRadiusAndInvestigated)
{
    Enemy& enemy = EnterOne();
    Hear(enemy, game::kEventActivated, 150, 50);
    // 150² + 50² = 22500 + 2500 = 25000.
    EXPECT_EQ(kIdle, enemy.GetStateId()) << "a squared distance of 25000 is out of hearing";
    Hear(enemy, 0x12345678u, 10, 0);
    EXPECT_EQ(kIdle, enemy.GetStateId()) << "only noises and pigs count";
    // 158² + 5² = 24964 + 25 = 24989, just under the 25000 that was out of hearing, so the hearing
    // limit lies between the two.
    Hear(enemy, game::kEventActivated, -158, 5);
    ASSERT_EQ(kAlerted, enemy.GetStateId()) << "24989";
    EXPECT_TRUE(enemy.m_AlertedState.m_bInvestigate);
    // 0x18000 raw is 1.5 in 16.16.
    EXPECT_EQ(Fixed::FromRaw(0x18000), enemy.m_AlertedState.m_PauseTime);
    EXPECT_EQ(ka::Vector2(Fixed(kX - 158), Fixed(kY + 5)), enemy.m_AlertedState.m_Target);

    // Deaf while chasing, lunging, belted or disabled.
    for (std::uint32_t const state : {game::EnemyChaseState::kId, game::EnemyLungeState::kId}) {
        // The states are forced directly; nothing in the level leads to them.
        enemy.m_StateMachine.SwitchToState(state);
        Hear(enemy, game::kEventActivated, 10, 0);
        EXPECT_EQ(state, enemy.GetStateId());
    }
    enemy.m_StateMachine.SwitchToState(kIdle);
    enemy.Enable(false);
    Hear(enemy, game::kEventActivated, 10, 0);
    EXPECT_EQ(kIdle, enemy.GetStateId());
    enemy.Enable(true);
    // Attaching the belt moves the enemy into the belt state, and a noise afterwards leaves it
    // there.
    ASSERT_TRUE(enemy.AttemptAttachBellBelt(ka::Vector2()));
    Hear(enemy, game::kEventActivated, 10, 0);
    EXPECT_EQ(game::EnemyBellBeltState::kId, enemy.GetStateId());
}

TEST_F(EnemySensesTest, ThePigIsHeardInSightOnlyAfterTwoSecondsAndTwoSecondsApart)
{
    // A thin wall 40 to 44 units right of the enemy, from 20 above it to 20 below it. A pig at +60
    // is behind the wall; one at -30 is on the open side.
    Enemy& enemy = EnterOne({{kX + 40, kY - 20, kX + 44, kY + 20}});
    Hear(enemy, game::Pig::kEventPig, -30, 0);
    EXPECT_EQ(kIdle, enemy.GetStateId()) << "not in the level's first 2 s";
    // The pig at -30 lies behind an enemy that faces right, yet it is heard later: the wall
    // decides, not the view cone.
    Frame(40);
    Hear(enemy, game::Pig::kEventPig, -30, 0);
    EXPECT_EQ(kIdle, enemy.GetStateId()) << "40 frames are still short of 2 s";
    Frame();
    Hear(enemy, game::Pig::kEventPig, 60, 0);
    EXPECT_EQ(kIdle, enemy.GetStateId()) << "behind the wall";
    Hear(enemy, game::Pig::kEventPig, -30, 0);
    ASSERT_EQ(kAlerted, enemy.GetStateId());
    EXPECT_FALSE(enemy.m_AlertedState.m_bInvestigate) << "it looks, it does not go";
    // The gap is measured from this hearing: 20 frames later a pig is still refused, and 41 frames
    // later it is heard.
    EXPECT_TRUE(enemy.m_PigDistractionTimer.m_bActive);

    enemy.m_StateMachine.SwitchToState(kIdle);
    Frame(20);
    Hear(enemy, game::Pig::kEventPig, 0, 30);
    EXPECT_EQ(kIdle, enemy.GetStateId()) << "within 2 s of the last";
    Frame(21);
    Hear(enemy, game::Pig::kEventPig, 0, 30);
    EXPECT_EQ(kAlerted, enemy.GetStateId());
    // The target is where the pig was put, (kX, kY + 30).
    EXPECT_EQ(ka::Vector2(Fixed(kX), Fixed(kY + 30)), enemy.m_AlertedState.m_Target);
}

TEST_F(EnemySensesTest, TouchingThePlayerCatchesItOnceAndABeltedPlayerBeltsTheEnemy)
{
    Enemy& lit = EnterOne({}, true);
    Touch(lit);
    EXPECT_EQ(kStunned, lit.GetStateId());
    EXPECT_EQ(kCaptured, ThePlayer().GetStateId());
    EXPECT_EQ(1, Played("SFX_RefWhistle")) << "an enemy with a light whistles";

    // The player is freed so that the second touch could capture it again; it does not, because
    // the enemy is stunned.
    ThePlayer().SwitchToState(game::Player::kStateIdle);
    Touch(lit);
    EXPECT_EQ(game::Player::kStateIdle, ThePlayer().GetStateId()) << "a stunned enemy catches nobody";

    // A fresh Enter replaces the scene, so dark is a new enemy without the light attribute.
    Enemy& dark = EnterOne();
    // Read before the touch, so only a whistle from this touch would change the count.
    int const whistles = Played("SFX_RefWhistle");
    Touch(dark);
    EXPECT_EQ(kStunned, dark.GetStateId());
    EXPECT_EQ(whistles, Played("SFX_RefWhistle")) << "one without stays silent";

    Enemy& belted = EnterOne();
    PlacePlayer(kX + 20, kY);
    // The belt from the automatic arena, handed to the player by hand.
    ThePlayer().m_pBellBelt = Object<game::BellBelt>();
    Touch(belted);
    EXPECT_EQ(game::EnemyBellBeltState::kId, belted.GetStateId()) << "the belt, not a capture";
    EXPECT_EQ(game::Player::kStateIdle, ThePlayer().GetStateId());
    // The touch takes the belt away from the player.
    EXPECT_EQ(nullptr, ThePlayer().m_pBellBelt);
    Touch(belted);
    EXPECT_EQ(game::Player::kStateIdle, ThePlayer().GetStateId()) << "a belted enemy catches nobody";
}

}  // namespace

namespace {

// Circles meet in three dimensions: the enemy's circle lies at its depth, as
// the player's does, or the physics step would never report the touch.
TEST_F(EnemySensesTest, APlayerTouchingTheEnemyInThePhysicsStepIsCaught)
{
    // No Touch here: with the player 15 units to the enemy's left, two frames of the physics step
    // must find the contact themselves.
    Enemy& enemy = EnterOne();
    PlacePlayer(kX - 15, kY);
    Frame(2);
    EXPECT_EQ(kStunned, enemy.GetStateId());
    EXPECT_EQ(kCaptured, ThePlayer().GetStateId());
}

}  // namespace
