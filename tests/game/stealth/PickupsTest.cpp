// The bell belt and the pennant: what they let be taken, and how they look
// and sound once taken.
#include "game/stealth/BellBelt.h"
#include "game/stealth/Pennant.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/Player.h"
#include "tests/game/stealth/PickupFixture.h"

#include <gtest/gtest.h>

namespace {

// State ids shared by both pickups; StateOf returns one of these.
constexpr std::uint32_t kCollected = game::PickupBase::kStateCollected;
constexpr std::uint32_t kIdle = game::PickupBase::kStateIdle;
constexpr std::uint32_t kPoolPickup = 0xe30e718cu;  // "PickupBase"

class PickupsTest : public pickupbench::PickupFixture {
protected:
    // The hash of the tile animation's current sequence, compared with HashString of names such as
    // "Idle" or "PennantCollect".
    static std::uint32_t SequenceOf(game::PickupBase& pickup)
    {
        return pickup.GetTileAnimation()->m_uCurrentSequenceHash;
    }
    static bool Visible(game::PickupBase& pickup) { return pickup.GetTileAnimation()->IsVisible(); }
    // The player's side of a contact with the pickup, as the physics step reports it to the player.
    void PlayerTouches(game::PickupBase& pickup)
    {
        // The pickup's hull is the other party and m_pSelf is set to the player's hull, so taking
        // goes through the player's own collision handling rather than a direct Collect.
        game::Player* const player = m_pScene->GetPlayer();
        ka::CollisionInfo info(*pickup.GetCollisionHull(), true, ka::InteractionType::Notify);
        info.m_pSelf = player->GetCollisionHull();
        player->OnCollision(info);
    }
};

TEST_F(PickupsTest, OnlyThePlayerTakesTheBellBelt)
{
    // A pennant is entered too, so AllowCollect can be asked with another level object as the
    // collector.
    EnterAs(13, {{game::BellBeltFactory::kElementTypeId, 100, 100, {}},
                 {game::PennantFactory::kElementTypeId, 200, 100, {}}});
    game::BellBelt& belt = *Object<game::BellBelt>();
    EXPECT_EQ(kIdle, StateOf(belt));
    EXPECT_EQ(ka::HashString("Idle"), SequenceOf(belt));
    EXPECT_TRUE(Visible(belt));
    EXPECT_TRUE(belt.IsCollidable());
    EXPECT_FALSE(belt.AllowCollect(nullptr));
    EXPECT_FALSE(belt.AllowCollect(m_pScene.get()));
    EXPECT_FALSE(belt.AllowCollect(Object<game::Pennant>())) << "another level object";
    EXPECT_TRUE(belt.AllowCollect(m_pScene->GetPlayer()));
}

TEST_F(PickupsTest, ATakenBellBeltVanishesOnceAndNeverComesBack)
{
    EnterAs(13, {{game::BellBeltFactory::kElementTypeId, 100, 100, {}}});
    game::BellBelt& belt = *Object<game::BellBelt>();
    // The hull count is taken before the touch, so an equal count afterwards shows the belt's hull
    // stays in its pool once taken.
    std::uint32_t const hulls = HullsIn(kPoolPickup);
    PlayerTouches(belt);
    EXPECT_EQ(kCollected, StateOf(belt)) << "the player took it";
    EXPECT_FALSE(Visible(belt));
    EXPECT_FALSE(belt.IsCollidable());
    EXPECT_TRUE(belt.IsEnabled()) << "unlike other pickups it stays enabled";
    EXPECT_EQ(hulls, HullsIn(kPoolPickup));
    EXPECT_EQ(1, Played("SFX_SouvenirCollect"));
    EXPECT_FALSE(belt.AllowCollect(m_pScene->GetPlayer()));

    // A direct Collect after taking enters the same state again; the sound count staying at 1
    // shows nothing replays.
    belt.Collect(m_pScene->GetPlayer());
    EXPECT_EQ(1, Played("SFX_SouvenirCollect")) << "the same state again does nothing";

    // After a disable and enable round trip the belt is collidable again, but it is still
    // collected and still refused, so it cannot be taken twice.
    belt.Enable(false);
    belt.Enable(true);
    EXPECT_TRUE(belt.IsCollidable()) << "enabling makes it collidable again";
    EXPECT_EQ(kCollected, StateOf(belt));
    EXPECT_FALSE(belt.AllowCollect(m_pScene->GetPlayer()));

    // The belt's own Update is driven after each scene frame, so a respawn timer, if it had one,
    // would run.
    FramesOf(belt, 200);  // 10 s: no respawn
    EXPECT_EQ(kCollected, StateOf(belt));
    EXPECT_FALSE(Visible(belt));
}

TEST_F(PickupsTest, APennantIsTakenOnceAndPlaysItsCollectSequenceOut)
{
    EnterAs(13, {{game::PennantFactory::kElementTypeId, 100, 100, {}}});
    game::Pennant& pennant = *Object<game::Pennant>();
    // The position is captured before anything moves, so Reset can be checked against it.
    ka::Vector3 const home = pennant.GetPosition();
    EXPECT_EQ(home, pennant.m_IdleState.m_HomePosition);
    EXPECT_EQ(game::Pennant::kSequencePennant, SequenceOf(pennant));
    EXPECT_EQ(kIdle, StateOf(pennant));
    EXPECT_TRUE(Visible(pennant));
    EXPECT_TRUE(pennant.IsCollidable());
    // Unlike the belt, the pennant accepts any collector, even null.
    EXPECT_TRUE(pennant.AllowCollect(nullptr)) << "whoever asks";

    PlayerTouches(pennant);
    EXPECT_EQ(kCollected, StateOf(pennant));
    EXPECT_FALSE(pennant.IsCollidable());
    EXPECT_EQ(ka::HashString("PennantCollect"), SequenceOf(pennant));
    EXPECT_TRUE(Visible(pennant)) << "until the sequence has played out";
    EXPECT_EQ(1, Played("SFX_SouvenirCollect"));
    EXPECT_FALSE(pennant.AllowCollect(m_pScene->GetPlayer()));

    // Ten frames let the "PennantCollect" sequence finish, and only then is the pennant hidden.
    FramesOf(pennant, 10);
    EXPECT_FALSE(Visible(pennant));
    // The player's touch is refused before Collect is reached, while a direct Collect(nullptr)
    // skips that check and replays only the sound, leaving the state collected.
    PlayerTouches(pennant);
    EXPECT_EQ(1, Played("SFX_SouvenirCollect")) << "the player asks first";
    pennant.Collect(nullptr);
    EXPECT_EQ(2, Played("SFX_SouvenirCollect")) << "a second Collect only sounds";
    EXPECT_EQ(kCollected, StateOf(pennant));

    // The pennant is moved 30 units right, so Reset's return to its home position can be seen.
    pennant.SetPosition(ka::Vector3(home.x + Fixed(30), home.y, home.z));
    pennant.Reset();
    EXPECT_EQ(kIdle, StateOf(pennant));
    EXPECT_EQ(home, pennant.GetPosition());
    EXPECT_TRUE(Visible(pennant));
    EXPECT_TRUE(pennant.IsCollidable());
}

}  // namespace
