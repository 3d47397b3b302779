// The spitball on the stealth bench: who may collect it and when, its pools,
// and its way back home.
#include "game/stealth/Spitball.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "game/stealth/Candle.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/Player.h"
#include "tests/game/stealth/PlayerFixture.h"

#include <gtest/gtest.h>

namespace {

using game::Spitball;
typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kSpitball = game::SpitballFactory::kElementTypeId;
constexpr std::uint32_t kCandle = game::CandleFactory::kElementTypeId;

class SpitballTest : public playerbench::PlayerFixture {
protected:
    // Each call enters a new level with the player at (100, 150) and a spitball at (300, 200). The
    // candle at (20, 250) serves as a collector that is not the player.
    Spitball& Enter()
    {
        EnterWithPlayer(100, 150, {{kSpitball, 300, 200, {}}, {kCandle, 20, 250, {}}});
        return *Object<Spitball>();
    }
    std::uint32_t HullsIn(char const* pool) const
    {
        // The pool is dereferenced without a check, so the name must exist in the scene.
        return m_pScene->GetCollisionPoolMap().GetPool(ka::HashString(pool))->GetHullCount();
    }
};

TEST_F(SpitballTest, OnlyThePlayerCollectsItAndOnlyWhileItLiesAtHome)
{
    struct Case {
        char const* what;
        std::uint32_t state;
        bool byPlayer;
        bool allowed;
    };
    // Only a lying spitball offered to the player is allowed. Every other collector or state is
    // refused.
    Case const cases[] = {
        {"lying, the player", Spitball::kStateIdle, true, true},
        {"lying, a candle", Spitball::kStateIdle, false, false},
        {"carried", Spitball::kStateCollected, true, false},
        {"flying", Spitball::kStateFired, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Spitball& spitball = Enter();
        // The level is entered again for each case, so the spitball starts idle before it is put
        // into the state the case needs.
        if (c.state == Spitball::kStateFired) {
            // Firing from (300, 150) toward (400, 150) puts the spitball in its flying state.
            spitball.FireAt(ka::Vector2(Fixed(300), Fixed(150)), ka::Vector2(Fixed(400), Fixed(150)));
        } else if (c.state == Spitball::kStateCollected) {
            // Collect(nullptr) is enough to mark the spitball as carried.
            spitball.Collect(nullptr);
        }
        // Both are cast to their common RTTIBase, so either one can be passed to AllowCollect.
        ka::RTTIBase* const by = c.byPlayer ? static_cast<ka::RTTIBase*>(m_pScene->GetPlayer())
                                            : static_cast<ka::RTTIBase*>(Object<game::Candle>());
        EXPECT_EQ(c.allowed, spitball.AllowCollect(by));
    }
    // A null collector is refused even while the spitball lies at home.
    EXPECT_FALSE(Enter().AllowCollect(nullptr));
}

TEST_F(SpitballTest, ItLiesInBothPoolsAndIsHiddenWhileCarried)
{
    Spitball& spitball = Enter();
    Frame();  // the pools take the level's hulls in the physics step
    // After that step, the spitball has one hull in each of its two pools.
    EXPECT_EQ(1u, HullsIn("Spitball"));
    EXPECT_EQ(1u, HullsIn("PickupBase"));
    ka::Vector3 const home = spitball.GetPosition();
    spitball.Collect(m_pScene->GetPlayer());
    EXPECT_EQ(Spitball::kStateCollected, spitball.m_StateMachine.GetCurrentState()->GetId());
    EXPECT_FALSE(spitball.GetTileAnimation()->IsVisible());
    EXPECT_FALSE(spitball.IsCollidable());
    // While carried, the spitball's depth is 12.
    EXPECT_EQ(Fixed(12), spitball.GetDepth());
    EXPECT_EQ(home.x, spitball.GetPosition().x) << "stays where it was picked up";
    EXPECT_EQ(1u, HullsIn("Spitball")) << "still there to fly";
    EXPECT_EQ(1, Played("SFX_SouvenirCollect"));
}

TEST_F(SpitballTest, ResetBringsItBackHomeReadyToCollect)
{
    Spitball& spitball = Enter();
    ka::Vector3 const home = spitball.GetPosition();
    spitball.Collect(nullptr);
    // Firing after collecting moves the spitball away from home, so the position check shows that
    // Reset brings it back.
    spitball.FireAt(ka::Vector2(Fixed(200), Fixed(100)), ka::Vector2(Fixed(250), Fixed(100)));
    spitball.Reset();
    EXPECT_EQ(Spitball::kStateIdle, spitball.m_StateMachine.GetCurrentState()->GetId());
    // The whole Vector3 is compared, so z must match too.
    EXPECT_EQ(home, spitball.GetPosition()) << "with its depth";
    EXPECT_EQ(ka::Vector3(), spitball.GetVelocity());
    EXPECT_TRUE(spitball.GetTileAnimation()->IsVisible());
    EXPECT_TRUE(spitball.IsCollidable());
    EXPECT_TRUE(spitball.AllowCollect(m_pScene->GetPlayer()));
    // Reset returns the spitball to idle without starting the fired state's respawn timer.
    EXPECT_FALSE(spitball.m_FiredState.m_RespawnTimer.m_bActive) << "nothing starts the respawn";
}

}  // namespace
