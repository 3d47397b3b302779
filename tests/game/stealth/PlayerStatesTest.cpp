// The player's three states on the stealth bench: idles while standing, the
// bear rug, the capture (with and without the tentacle), and pause.
#include "game/stealth/PlayerStates.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/BearRug.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/Player.h"
#include "tests/game/stealth/PlayerFixture.h"

#include <gtest/gtest.h>

namespace {

// Sixteen fractional bits: Fixed(n) is the whole number n, and FromRaw takes the value already
// scaled by 65536.
typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kRug = game::BearRugFactory::kElementTypeId;
constexpr std::uint32_t kEnemy = game::EnemyFactory::kElementTypeId;
// Frames of 3276 raw each add up to just under 8 s after 160 frames, so an 8 s timer fires on the
// 161st frame. The tests below step 160 frames and then one more on that account.
constexpr int kFramesIn8s = 160;   // 8.0 s is 160.04 frames of 3276 raw
// By the same arithmetic, a 10 s timer fires on the 201st frame.
constexpr int kFramesIn10s = 200;  // 10.0 s is 200.04 frames

// The fixture supplies scene entry, frame stepping, strokes, sound counting and the recorded
// player events.
class PlayerStatesTest : public playerbench::PlayerFixture {};

TEST_F(PlayerStatesTest, StandingStillEightSecondsPlaysAnIdleFacingDownThenWaitsAgain)
{
    game::Player& player = EnterWithPlayer(100, 150, {});
    // Gives the idle's sound a clip to play, so that Played can count it once the idle's callback
    // runs.
    WriteOgg("GVPL085.ogg", 200);
    // The idle timer is still short of 8 s here, so no idle has started.
    Frame(kFramesIn8s);
    EXPECT_EQ("", player.m_AnimSuffix);
    Frame();
    EXPECT_EQ("Idle", player.m_AnimSuffix);
    // An idle turns the player to face down, whatever the heading before it.
    EXPECT_EQ(game::kOrientationDown, player.m_uBaseSequence);
    // Idles play on a separate animation, and the main animation is hidden while one runs.
    EXPECT_TRUE(player.m_pIdlesAnim->IsVisible());
    EXPECT_FALSE(player.GetTileAnimation()->IsVisible());
    // Idles are taken in list order, and scene 13's list begins with Idle1.
    EXPECT_EQ(ka::HashString("Idle1"), player.m_pIdlesAnim->m_uCurrentSequenceHash) << "style 1: Idle1, Idle2";

    // An idle ends when the suffix is cleared; twenty frames are allowed for that.
    ASSERT_TRUE(FramesUntil([&player] { return player.m_AnimSuffix.empty(); }, 20));
    EXPECT_EQ(1, Played("GVPL085")) << "the idle's sound callback";
    EXPECT_FALSE(player.m_pIdlesAnim->IsVisible());
    EXPECT_TRUE(player.GetTileAnimation()->IsVisible());
    // The timer restarts when the idle ends, not when it began: 159 frames later it is still
    // short, and the second of the next two frames crosses 8 s.
    Frame(kFramesIn8s - 1);
    EXPECT_EQ("", player.m_AnimSuffix) << "a full period after the idle ended";
    Frame(2);
    EXPECT_EQ("Idle", player.m_AnimSuffix);
    // The next idle advances to the second entry in the list.
    EXPECT_EQ(ka::HashString("Idle2"), player.m_pIdlesAnim->m_uCurrentSequenceHash);
}

TEST_F(PlayerStatesTest, WalkingCancelsAnIdleAtOnce)
{
    game::Player& player = EnterWithPlayer(100, 150, {});
    // 161 frames is the first frame count that starts an idle.
    Frame(kFramesIn8s + 1);
    ASSERT_EQ("Idle", player.m_AnimSuffix);
    // A two-point stroke to the right gives the player a path, so it must walk.
    Stroke({ka::Vector2(Fixed(112), Fixed(150)), ka::Vector2(Fixed(124), Fixed(150))});
    Frame();
    EXPECT_EQ("", player.m_AnimSuffix);
    EXPECT_FALSE(player.m_pIdlesAnim->IsVisible());
    EXPECT_TRUE(player.GetTileAnimation()->IsVisible());
    // The new heading comes from the stroke, not from the idle's forced down facing.
    EXPECT_EQ(game::kOrientationRight, player.m_uBaseSequence);
}

TEST_F(PlayerStatesTest, ARoarPlaysOnTheIdlesAndEndsBackOnTheMainAnimation)
{
    game::Player& player = EnterWithPlayer(100, 150, {});
    // Roar(2) picks the Roar2 sequence on the idles animation and tags the player with the
    // activation suffix.
    player.Roar(2);
    EXPECT_EQ("_Activate", player.m_AnimSuffix);
    EXPECT_TRUE(player.m_pIdlesAnim->IsVisible());
    EXPECT_EQ(ka::HashString("Roar2"), player.m_pIdlesAnim->m_uCurrentSequenceHash);
    ASSERT_TRUE(FramesUntil([&player] { return player.m_AnimSuffix.empty(); }, 20));
    EXPECT_TRUE(player.GetTileAnimation()->IsVisible());
    EXPECT_FALSE(player.m_pIdlesAnim->IsVisible());
}

TEST_F(PlayerStatesTest, UnderTheRugThePlayerHidesSpeaksAndShuffles)
{
    // The rug stands well away from the player; HideUnder is called directly, so no walk is
    // needed.
    game::Player& player = EnterWithPlayer(100, 150, {{kRug, 300, 200, {}}});
    game::BearRug* const rug = Object<game::BearRug>();
    game::A1Dialogue::Bank const& lines = game::A1Dialogue::Get()->m_BearRugLines;
    // The count is taken before hiding, so the check afterwards is relative to lines already
    // handed out.
    std::uint32_t const spoken = lines.GetHandedOut();
    // Set beforehand so the test can see that hiding stops a stroke in progress.
    player.m_bDrawing = true;
    player.HideUnder(rug);
    EXPECT_EQ(game::Player::kStateBearRug, player.GetStateId());
    EXPECT_FALSE(player.IsCollidable());
    // The hull is switched off as well as the player, so nothing collides with it while hidden.
    EXPECT_FALSE(player.m_Hull.IsCollidable());
    EXPECT_FALSE(player.GetTileAnimation()->IsVisible());
    EXPECT_FALSE(player.m_bDrawing);
    EXPECT_EQ(ka::HashString("Pello"), rug->GetTileAnimation()->m_uCurrentSequenceHash);
    EXPECT_EQ(spoken + 1u, lines.GetHandedOut()) << "a rug line";
    EXPECT_EQ(1, Played("SFX_RugShuffle")) << "the rug's own";
    // Two hundred frames stay just under 10 s, so the shuffle has not repeated yet.
    Frame(kFramesIn10s);
    EXPECT_EQ(1, Played("SFX_RugShuffle"));
    Frame();
    EXPECT_EQ(2, Played("SFX_RugShuffle")) << "every 10.0 s hidden";

    // Held and released touches and taps beside the rug do nothing.
    player.OnTriggeredTouch(ka::Vector2(Fixed(260), Fixed(190)));
    // These points lie beside the rug at 300,200 but not on it, so none of them counts as a tap on
    // the rug.
    player.OnHeldTouch(ka::Vector2(Fixed(270), Fixed(190)));
    player.OnReleasedTouch(ka::Vector2(Fixed(270), Fixed(190)));
    EXPECT_EQ(game::Player::kStateBearRug, player.GetStateId());
    EXPECT_TRUE(player.m_Path.empty());
}

TEST_F(PlayerStatesTest, ATapOnTheRugLeavesItAndTheSameStrokeGoesOnDrawing)
{
    game::Player& player = EnterWithPlayer(100, 150, {{kRug, 150, 120, {}}});
    game::BearRug* const rug = Object<game::BearRug>();
    player.HideUnder(rug);
    m_pScene->Draw(m_pScene->GetScrollerView());  // as every frame does
    // The tap lands 8 above the rug's origin, on the rug itself.
    player.OnTriggeredTouch(ka::Vector2(Fixed(150), Fixed(112)));
    EXPECT_EQ(game::Player::kStateIdle, player.GetStateId());
    EXPECT_TRUE(player.m_bDrawing);
    // Leaving puts the player at the rug's own position.
    EXPECT_EQ(rug->GetPosition().x, player.GetPosition().x);
    EXPECT_EQ(rug->GetPosition().y, player.GetPosition().y);
    EXPECT_TRUE(player.IsCollidable());
    EXPECT_TRUE(player.GetTileAnimation()->IsVisible());
    EXPECT_EQ(game::InteractableBase::kStateIdle, rug->GetTileAnimation()->m_uCurrentSequenceHash);
    EXPECT_TRUE(rug->m_InactiveTimer.m_bActive) << "the rug cools down";
    // No second triggered touch: the held touch continues the stroke that left the rug.
    player.OnHeldTouch(ka::Vector2(Fixed(150), Fixed(135)));
    EXPECT_EQ(1u, player.m_Path.size()) << "the first held touch extends the path";
}

TEST_F(PlayerStatesTest, ATentacleCaptureCarriesPlayerAndCaptorAndReportsOnceAtItsEnd)
{
    game::Player& player =
        EnterWithPlayer(100, 150, {}, {{kEnemy, 130, 160, {}}}, {}, kFirstLevelId /* 13: a tentacle level */);
    game::Enemy* const enemy = Object<game::Enemy>();
    ASSERT_TRUE(player.m_CapturedState.m_bTentacle);
    // In a tentacle level the tentacle animation is built along with the player, but it stays
    // hidden until a capture.
    ka::TileAnimation* const tentacle = player.m_CapturedState.m_pTentacleAnim;
    ASSERT_NE(nullptr, tentacle);
    EXPECT_FALSE(tentacle->IsVisible());
    player.CaughtBy(enemy);
    EXPECT_EQ(game::Player::kStateCaptured, player.GetStateId());
    EXPECT_FALSE(player.IsCollidable());
    EXPECT_TRUE(tentacle->IsVisible());
    EXPECT_EQ(1, Played("SFX_TentacleScreenWipe"));
    // The offset is the captor minus the player: (130 - 100, 160 - 150) gives (30, 10).
    EXPECT_EQ(ka::Vector2(Fixed(30), Fixed(10)), player.m_CapturedState.m_CaptorOffset);

    Frame();
    EXPECT_EQ(0u, m_Events.Count(game::Player::kEventCaptured)) << "not before the tentacle ends";
    // Both ride the grab point, 30 above the tentacle's origin.
    EXPECT_EQ(Fixed(100), player.GetPosition().x);
    EXPECT_EQ(Fixed(150 - stealthbench::kGrabRise), player.GetPosition().y);
    EXPECT_EQ(Fixed(130), enemy->GetPosition().x);
    EXPECT_EQ(Fixed(160 - stealthbench::kGrabRise), enemy->GetPosition().y);
    // Waits up to 40 frames for the tentacle to end and the capture to be reported.
    ASSERT_TRUE(FramesUntil([this] { return m_Events.Count(game::Player::kEventCaptured) > 0u; }, 40));
    // Twenty more frames still show a single event, and the tentacle stays on screen.
    Frame(20);
    EXPECT_EQ(1u, m_Events.Count(game::Player::kEventCaptured));
    EXPECT_TRUE(tentacle->IsVisible());
}

TEST_F(PlayerStatesTest, ElsewhereTheCaptureLoopsAndReportsEveryUnpausedUpdate)
{
    // Each of these scenes lacks the tentacle, so the capture plays on the main animation.
    for (std::uint32_t sceneId : {21u, 37u, 38u}) {
        SCOPED_TRACE(sceneId);
        game::Player& player = EnterWithPlayer(100, 150, {}, {{kEnemy, 130, 160, {}}}, {}, sceneId);
        EXPECT_FALSE(player.m_CapturedState.m_bTentacle);
        EXPECT_EQ(nullptr, player.m_CapturedState.m_pTentacleAnim);
        // The scene would pause play at the first event; this test watches alone.
        player.ka::EventSource<game::Player>::RemoveListener(m_pScene.get());
        // Drops events recorded while the scene was entered, so that only the capture's are
        // counted.
        m_Events.types.clear();
        player.CaughtBy(Object<game::Enemy>());
        EXPECT_EQ(ka::HashString("YUF_Captured"), player.GetTileAnimation()->m_uCurrentSequenceHash);
        // One capture event is recorded for each unpaused frame.
        Frame(3);
        EXPECT_EQ(3u, m_Events.Count(game::Player::kEventCaptured));
        // After the opening capture sequence the animation moves to a looping one.
        EXPECT_EQ(ka::HashString("YUF_Captured_Loop"), player.GetTileAnimation()->m_uCurrentSequenceHash);
        EXPECT_TRUE(player.GetTileAnimation()->m_bLooping);
        player.Pause();
        Frame(3);
        EXPECT_EQ(3u, m_Events.Count(game::Player::kEventCaptured)) << "not while paused";
    }
}

TEST_F(PlayerStatesTest, PauseKeepsTheVelocityOneLevelDeep)
{
    game::Player& player = EnterWithPlayer(100, 150, {});
    // The z component of the set velocity is zero, as the Vector3 check after Resume shows.
    player.SetVelocity(ka::Vector2(Fixed(2), Fixed(1)));
    player.Pause();
    // Pause stops the player and keeps the velocity it had.
    EXPECT_EQ(ka::Vector3(), player.GetVelocity());
    player.Resume();
    EXPECT_EQ(ka::Vector3(Fixed(2), Fixed(1), Fixed()), player.GetVelocity());
    // Two pauses in a row, with one Resume, show that only a single saved velocity is held.
    player.Pause();
    player.Pause();
    player.Resume();
    EXPECT_EQ(ka::Vector3(), player.GetVelocity()) << "the second pause saved the first one's stop";
}

}  // namespace
