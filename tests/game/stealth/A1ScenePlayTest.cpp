// The stealth scene's play loop on the stealth bench: one frame in order,
// the freeze and hold of gameplay, buttons and the decision order of a tap.
#include "game/stealth/A1Scene.h"

#include "engine/core/Controller.h"
#include "engine/core/HashString.h"
#include "engine/core/Input.h"
#include "engine/core/RandomExhaustiveBase.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/ActivityDoor.h"
#include "game/stealth/BearRug.h"
#include "game/stealth/BellBelt.h"
#include "game/stealth/Candle.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/FearMeter.h"
#include "game/stealth/Gong.h"
#include "game/stealth/InteractableState.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/LightBuffer.h"
#include "game/stealth/LightInteractable.h"
#include "game/stealth/LightSourceBase.h"
#include "game/stealth/Player.h"
#include "game/stealth/Spitball.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/stealth/A1ScenePlaySupport.h"
#include "tests/support/StealthBench.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using stealthbench::BenchLevel;
using stealthbench::PlayerSpawn;
// Each level entry is an element type id, a position and a list of key and value pairs; the
// helpers below build these.
typedef testsupport::LevelTextWriter::Entry Entry;
// The fixed-point type used for the scene's timers, camera positions and vectors; tests compare
// with it exactly, so expected values must be built from it rather than from floats.
typedef ka::FixedPoint<long, 16u> Fixed;

// Element type ids taken from the factories; an entry's type picks which factory builds the object
// when the level loads.
constexpr std::uint32_t kEnemy = game::EnemyFactory::kElementTypeId;
constexpr std::uint32_t kCandle = game::CandleFactory::kElementTypeId;
constexpr std::uint32_t kGong = game::GongFactory::kElementTypeId;
constexpr std::uint32_t kSpitball = game::SpitballFactory::kElementTypeId;
constexpr std::uint32_t kBellBelt = game::BellBeltFactory::kElementTypeId;
constexpr std::uint32_t kLamp = game::LightInteractableFactory::kElementTypeId;
constexpr std::uint32_t kRug = game::BearRugFactory::kElementTypeId;
constexpr std::uint32_t kDoor = game::ActivityDoorFactory::kElementTypeId;
constexpr std::uint32_t kBed = game::BedFactory::kElementTypeId;

// A judge (its look "A1_Judge" is the one taps hit).
Entry Judge(int x, int y)
{
    // Only the enemy's kind key is set, to 1; the rest of the entry is position.
    return Entry{kEnemy, x, y, {{game::Enemy::kKeyKind, 1u}}};
}

Entry Lit(std::uint32_t type, int x, int y)
{
    // Works for any light-source element; the tests use it for candles and lamps. The candle cases
    // turn one off with TurnOff to get an unlit candle, so these entries start lit.
    return Entry{type, x, y, {{game::LightSourceBase::kKeyLight, 0u}}};
}

// The hull of an object registered at (x, y) is centred 8 pixels above it.
ka::Vector2 On(int x, int y)
{
    // Taps given through On land on the object's hull and not on its registration point: On(120,
    // 150) is the point (120, 142). The spitball target checks still expect (120, 150), the
    // animation's position, not the tapped point.
    return ka::Vector2(Fixed(x), Fixed(y - 8));
}

// Unlike PlayFlowTest, this fixture also writes tappable bench animations and the sound files it
// counts, draws the level once on entry, and counts audio plays from a mark.
class A1ScenePlayTest : public stealthbench::StealthBench {
protected:
    void SetUp() override
    {
        StealthBench::SetUp();
        // The popups' "Up" raises the voice callback with the hash of "GVPL047", which is the file
        // the frozen-popup test counts. A failed write stops the test here, because later tap
        // checks would fail for unrelated reasons.
        ASSERT_TRUE(playtest::WriteTappableAnimations(m_device.TitlePath(), ka::HashString("GVPL047")));
        // Tutorials are spent once per program run; without rearming, whether a tutorial holds
        // play would depend on which tests ran earlier.
        playtest::RearmTutorials();
        // Shuffling is switched off for every shuffled set at once, so any choice the scene makes
        // from such a set repeats between runs; TearDown switches it back on.
        ka::RandomExhaustiveBase::SetAllShufflingEnabled(false);
        // Each sound these tests look for in the audio log by name gets an .ogg file written, with
        // 100 as WriteOgg's second argument.
        for (char const* name : {"GVPL047", "GVPL082", "GVNA169", "GVNA314", "h_OROM_DefaultClickSfx_6", "SFX_InactiveObject"}) {
            WriteOgg(std::string(name) + ".ogg", 100);
        }
    }
    void TearDown() override
    {
        // The shuffling switch is global, so it is restored before the bench is torn down;
        // otherwise it would stay off for tests outside this fixture.
        ka::RandomExhaustiveBase::SetAllShufflingEnabled(true);
        StealthBench::TearDown();
    }

    // Highest audio play id seen at the last mark; PlayedCount counts only plays with a larger id.
    // It starts at 0, which counts every play.
    std::uint32_t m_uLastPlay = 0u;

    // The level, entered and drawn once (enemies answer HitTest once drawn).
    Scene& Play(std::vector<Entry> const& global, std::vector<Entry> const& automatic,
                std::uint32_t sceneId = kFirstLevelId)
    {
        // A fresh level description for each call; tests that loop over cases enter a new level
        // every time.
        BenchLevel level;
        level.global = global;
        level.automatic = automatic;
        Scene& scene = EnterLevel(level, sceneId);
        scene.GetCamera()->Update(0);  // as the view does each frame
        // Drawing once is what lets enemies and the tappable animations answer HitTest, so tap
        // tests work without running a frame.
        scene.Draw(scene.GetScrollerView());
        // Plays started while the level loaded are set aside, so counts start from the entered
        // level.
        m_uLastPlay = LastPlayId();
        return scene;
    }
    // Dereferences without a check; every level in these tests has a player spawn.
    game::Player& ThePlayer() { return *m_pScene->GetPlayer(); }
    // The player carries the level's spitball, picked up.
    void CarrySpitball()
    {
        // Takes the level's only spitball; levels used with this helper place exactly one.
        game::Spitball* const spitball = Object<game::Spitball>();
        spitball->Collect(&ThePlayer());
        // After collecting, the player's spitball pointer is set directly, so the player counts as
        // carrying it when the next tap is decided.
        ThePlayer().m_pSpitball = spitball;
    }
    // A path ending under the stylus at (x, y), so that a tap there that
    // reaches the player continues it.
    void PathEndingOn(int x, int y) { ThePlayer().m_Path.push_back(new game::PathPoint(Pool(), On(x, y))); }
    // Returns the largest play id in the whole audio log, or 0 when the log is empty.
    static std::uint32_t LastPlayId()
    {
        std::uint32_t last = 0u;
        for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
            // Entries whose id is all ones are left out, here and in PlayedCount alike.
            last = play.id != 0xFFFFFFFFu ? std::max(last, play.id) : last;
        }
        return last;
    }
    // How often the file was started since the last count.
    std::size_t PlayedCount(std::string const& name)
    {
        std::size_t count = 0;
        for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
            // The name must follow a slash and precede a dot, so "GVPL047" matches
            // ".../GVPL047.ogg" but neither ".../XGVPL047.ogg" nor ".../GVPL0470.ogg".
            if (play.id != 0xFFFFFFFFu && play.id > m_uLastPlay && play.file.find("/" + name + ".") != std::string::npos) {
                ++count;
            }
        }
        return count;
    }
    // Moves the mark past every play so far; tests call it before each action whose sounds they
    // count.
    void ForgetPlays() { m_uLastPlay = LastPlayId(); }
    // Reads as one press on controller 0; the button values passed in are bit masks.
    static void Press(std::uint32_t buttons)
    {
        ka::Controller* const controller = ka::Input::s_pInput->GetController(0);
        // All buttons are cleared before the wanted ones are set; the button test presses the same
        // button twice in a row and expects a click each time.
        controller->UpdateButtons(0u, true);
        controller->UpdateButtons(buttons, true);
    }
};

// ---- One frame -------------------------------------------------------------

TEST_F(A1ScenePlayTest, APausedSceneStandsStillForAWholeFrame)
{
    // No frame has run yet, so the stopwatch is still at zero when the pause begins.
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    // The step's second argument appears in Steps as its #ID.
    scene.m_Sequencer.AppendItem(new kafw::WaitSeqItem(1000u, 0u));
    scene.Pause();
    ASSERT_TRUE(scene.IsPaused());
    // Snapshot taken after the pause; ten paused frames must leave it unchanged.
    Fixed const remaining = scene.m_CommentTimer.m_rRemaining;
    Frame(10);
    EXPECT_EQ(remaining, scene.m_CommentTimer.m_rRemaining);
    EXPECT_EQ(0u, scene.m_PlayStopWatch.m_uElapsedMs);
    EXPECT_EQ(1u, playtest::Steps(scene.m_Sequencer).size());
    // Passes only when the queue still holds a step and its front has not become active: a paused
    // scene does not even start its first step.
    EXPECT_FALSE(scene.m_Sequencer.Begin() == scene.m_Sequencer.End() || (*scene.m_Sequencer.Begin())->IsActive())
        << "the sequencer waits too";
}

TEST_F(A1ScenePlayTest, TimersAndStopwatchRunOnlyWhilePlayIsNotFrozen)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    game::A1Dialogue* const dialogue = game::A1Dialogue::Get();
    // The idle-comment timer has not fired after 400 frames; the next frame fires it.
    Frame(400);
    EXPECT_EQ(0u, dialogue->m_IdleCommentLines.GetHandedOut()) << "a 20-s timer has not fired after 400 frames";
    // Elapsed time is the frame count times kFrameMs, so 400 frames give 400 * kFrameMs.
    EXPECT_EQ(400u * kFrameMs, scene.m_PlayStopWatch.m_uElapsedMs);
    EXPECT_EQ(400u, scene.m_PlayStopWatch.m_uFrameCount);
    Frame();
    EXPECT_EQ(1u, dialogue->m_IdleCommentLines.GetHandedOut()) << "it fires on frame 401";

    // A plain, not held, freeze; the three snapshots below must survive twenty frames of it.
    scene.PauseGameplay(false);
    Fixed const comment = scene.m_CommentTimer.m_rRemaining;
    Fixed const door = scene.m_DoorVOTimer.m_rRemaining;
    std::uint32_t const elapsed = scene.m_PlayStopWatch.m_uElapsedMs;
    Frame(20);
    EXPECT_EQ(comment, scene.m_CommentTimer.m_rRemaining);
    EXPECT_EQ(door, scene.m_DoorVOTimer.m_rRemaining);
    EXPECT_EQ(elapsed, scene.m_PlayStopWatch.m_uElapsedMs);
    // A plain resume ends a plain freeze; the next frame counts again.
    scene.ResumeGameplay(false);
    Frame();
    // Exactly one frame's step, kFrameRaw in raw fixed-point units, comes off the comment timer,
    // and one kFrameMs is added to the stopwatch.
    EXPECT_EQ(comment - Fixed::FromRaw(kFrameRaw), scene.m_CommentTimer.m_rRemaining);
    EXPECT_EQ(elapsed + kFrameMs, scene.m_PlayStopWatch.m_uElapsedMs);
}

TEST_F(A1ScenePlayTest, WhileFrozenThePopupsFramesStartTheCharactersLine)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    // Played while gameplay runs: the callback on its first frame does not start the line.
    scene.m_pPopupAnim->Play(ka::HashString("Up"), 0);
    Frame();
    EXPECT_EQ(0u, PlayedCount("GVPL047")) << "not while play runs";
    // Played again so that its first frame, and the callback with it, comes round once the freeze
    // is in place.
    scene.m_pPopupAnim->Play(ka::HashString("Up"), 0);
    scene.PauseGameplay(false);
    Frame();
    EXPECT_EQ(1u, PlayedCount("GVPL047"));
    // The callback is cleared after it is handled, so the line starts once and not on every frozen
    // frame.
    EXPECT_EQ(0u, scene.m_pPopupAnim->GetCallback(playtest::kPopupVoiceKey)) << "the callback is cleared";
}

TEST_F(A1ScenePlayTest, TheLightMapFollowsTheCameraTimesTheScale)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    // Two camera positions, so a light map fixed at one origin would fail at least one of them.
    for (int x : {240, 300}) {
        SCOPED_TRACE(x);
        scene.GetCamera()->SnapToPosition(ka::Vector3(Fixed(x), Fixed(136), Fixed(0)));
        scene.GetCamera()->Update(0);
        Frame();
        ka::Vector3 const camera = scene.GetCamera()->GetAbsolutePosition();
        game::LightBuffer const* const lights = scene.GetLightBuffer();
        ka::Vector2 const scale = scene.GetLightScale();
        // The expected origin is the camera's position times the light scale, less half the
        // buffer's size. For instance, with camera x 240, scale 0.5 and width 64: 120 - 32 = 88.
        ka::Vector2 const centre(camera.x * scale.x, camera.y * scale.y);
        // Width and height are halved by unsigned integer division before conversion, so an odd
        // size rounds down.
        ka::Vector2 const half(Fixed(static_cast<std::int32_t>(lights->GetWidth() / 2u)),
                               Fixed(static_cast<std::int32_t>(lights->GetHeight() / 2u)));
        EXPECT_EQ(centre - half, lights->GetOrigin());
    }
}

TEST_F(A1ScenePlayTest, EveryFrameTheBeltReachesAnEnemyWithinTheAutomaticRange)
{
    // The player stands at x 100; the first judge is 200 pixels away and the second 20. The belt
    // is placed away from both and handed to the player below.
    Play({PlayerSpawn(100, 150), Judge(300, 150), Judge(120, 150)}, {{kBellBelt, 400, 250, {}}});
    std::vector<game::Enemy*> const enemies = Objects<game::Enemy>();
    ASSERT_EQ(2u, enemies.size());
    // Handed over directly rather than collected, so only the frame's own step can pass it on.
    ThePlayer().m_pBellBelt = Object<game::BellBelt>();
    Frame();
    // Enemies come back in level order, so the first is the far judge.
    EXPECT_NE(game::EnemyBellBeltState::kId, enemies[0]->GetStateId()) << "200 pixels away";
    EXPECT_EQ(game::EnemyBellBeltState::kId, enemies[1]->GetStateId()) << "20 pixels away";
    // The belt leaves the player once an enemy takes it.
    EXPECT_EQ(nullptr, ThePlayer().m_pBellBelt);
    EXPECT_EQ(1u, PlayedCount("GVPL082")) << "Pello's bell-belt line";
}

TEST_F(A1ScenePlayTest, ALitPlayerInAScareLevelGetsTheTutorialThenAWarningEvery15Seconds)
{
    // Scene 29 is a level with a fear meter, which the assertion below checks before anything
    // else.
    Scene& scene = Play({PlayerSpawn(100, 150)}, {{kBed, 400, 250, {}}}, 29);
    ASSERT_NE(nullptr, scene.m_pFearMeter);
    // A white clear colour makes the whole light map bright, so the player counts as lit on the
    // first frame.
    scene.GetLightBuffer()->SetClearColor(ka::Vector3(Fixed(1), Fixed(1), Fixed(1)));
    game::A1Dialogue* const dialogue = game::A1Dialogue::Get();
    Frame();
    ASSERT_TRUE(scene.m_bPlayerLit);
    EXPECT_TRUE(scene.m_pFearMeter->m_bLit);
    EXPECT_TRUE(scene.m_bGameplayPaused) << "tutorial 0x0088070F holds play";
    EXPECT_TRUE(scene.m_LightHintTimer.m_bActive);
    // The warning cool-down starts at 15 on the lit frame, and no warning is given yet.
    EXPECT_EQ(Fixed(15), scene.m_LightHintTimer.m_rRemaining);
    EXPECT_EQ(0u, dialogue->m_LightWarningLines.GetHandedOut());

    // The tutorial skipped: play goes on lit, and the cool-down counts every frame.
    // So long in light fills the meter; its alarm would end the level here.
    scene.m_pFearMeter->RemoveListener(static_cast<ka::EventListener<game::FearMeter>*>(&scene));
    // The tutorial's queued steps are dropped, and the held freeze is lifted with a held resume.
    scene.m_Sequencer.Empty();
    scene.ResumeGameplay(true);
    // With the cool-down reset to 15, no warning comes in 299 frames; it comes within the next
    // two.
    Frame(299);
    EXPECT_EQ(0u, dialogue->m_LightWarningLines.GetHandedOut());
    Frame(2);
    EXPECT_EQ(1u, dialogue->m_LightWarningLines.GetHandedOut()) << "one warning after 15 s";
    EXPECT_TRUE(scene.m_LightHintTimer.m_bActive);
    // The cool-down restarted with the warning, so 100 more frames give no second one.
    Frame(100);
    EXPECT_EQ(1u, dialogue->m_LightWarningLines.GetHandedOut()) << "not again within 15 s";
}

TEST_F(A1ScenePlayTest, TheLightWarningIsAHintLineThatAHintDrops)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {{kBed, 400, 250, {}}}, 29);
    // The light tutorial is marked so the first lit frame queues the warning instead of the
    // tutorial.
    game::A1Scene::s_FirstTutorialPerPowerMap[0x0088070Fu].first = false;
    scene.GetLightBuffer()->SetClearColor(ka::Vector3(Fixed(1), Fixed(1), Fixed(1)));
    // A long wait at the front keeps the queue busy, so the warning stays queued behind it where
    // the steps can be inspected.
    scene.m_Sequencer.AppendItem(new kafw::WaitSeqItem(100000u, 0u));
    scene.m_LightHintTimer.m_bActive = false;  // level loading started its cool-down
    Frame();
    std::vector<std::string> const steps = playtest::Steps(scene.m_Sequencer);
    ASSERT_EQ(2u, steps.size());
    // The warning's step carries #5, the same id as the hint's first step.
    EXPECT_EQ(" #5", steps[1].substr(steps[1].size() - 3));
    // The hint drops the queued #5 warning and appends its own two steps; the running wait stays
    // at the front.
    scene.PlayHint();
    std::vector<std::string> const after = playtest::Steps(scene.m_Sequencer);
    ASSERT_EQ(3u, after.size()) << "the warning went; the running wait and the hint's two steps remain";
    EXPECT_EQ("wait 100000 #0", after[0]);
    EXPECT_EQ("say h_OROM_HintButtonSfx_6 c8 #5", after[1]);
}

// ---- Freeze and hold ---------------------------------------------------------

TEST_F(A1ScenePlayTest, AHeldFreezeSurvivesAPlainResumeAndPausesEveryone)
{
    // A lamp and a judge give one of each kind of object that the freeze must pause besides the
    // player.
    Scene& scene = Play({PlayerSpawn(100, 150), Judge(300, 150)}, {Lit(kLamp, 200, 200)});
    game::Enemy* const enemy = Object<game::Enemy>();
    game::InteractableBase* const lamp = Object<game::LightInteractable>();
    // A held freeze: the scene, input, player, enemy and lamp all pause.
    scene.PauseGameplay(true);
    EXPECT_TRUE(scene.m_bGameplayPaused);
    EXPECT_TRUE(scene.m_bGameplayHeld);
    EXPECT_TRUE(scene.IsInputLocked());
    EXPECT_TRUE(ThePlayer().m_bPaused);
    EXPECT_TRUE(enemy->m_bPaused);
    EXPECT_TRUE(lamp->m_bPaused);

    // A plain resume leaves a held freeze in place; only a held resume lifts it and unpauses
    // everyone.
    scene.ResumeGameplay(false);
    EXPECT_TRUE(scene.m_bGameplayPaused) << "a plain resume leaves a held freeze";
    EXPECT_TRUE(scene.IsInputLocked());
    scene.ResumeGameplay(true);
    EXPECT_FALSE(scene.m_bGameplayPaused);
    EXPECT_FALSE(scene.m_bGameplayHeld);
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_FALSE(ThePlayer().m_bPaused);
    EXPECT_FALSE(enemy->m_bPaused);
    EXPECT_FALSE(lamp->m_bPaused);
}

TEST_F(A1ScenePlayTest, PausingFromTheMenuDuringATutorialLeavesPlayFrozenUntilTheScriptEnds)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    // The rearmed tutorial plays; its script freezes gameplay until it ends.
    ASSERT_TRUE(scene.PlayTutorial(0xE930126Eu));
    scene.Pause();
    EXPECT_TRUE(scene.IsPaused());
    // The menu resume ends the scene pause but not the tutorial's freeze of play.
    scene.Resume();
    EXPECT_FALSE(scene.IsPaused());
    EXPECT_TRUE(scene.m_bGameplayPaused) << "the tutorial still holds play";
    // Frames run until the script's queue empties, capped at 200 so a script that never ends fails
    // the checks instead of hanging the test.
    for (int i = 0; i < 200 && !scene.m_Sequencer.IsEmpty(); ++i) {
        Frame();
    }
    EXPECT_TRUE(scene.m_Sequencer.IsEmpty());
    EXPECT_FALSE(scene.m_bGameplayPaused);
    EXPECT_FALSE(scene.IsInputLocked());
}

TEST_F(A1ScenePlayTest, ScenePauseKeepsTheMusicNameAndResumePlaysIt)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    // A longer file than the sounds written in SetUp, played as background music before the pause.
    WriteOgg("MUS_Grimbolt_LIB_A.ogg", 5000);
    ka::SoundManager::sm_pInstance->PlayBackgroundMusic("MUS_Grimbolt_LIB_A", false);
    scene.Pause();
    // The pause stores the music's name and also freezes gameplay.
    EXPECT_EQ("MUS_Grimbolt_LIB_A", scene.m_sPausedMusic);
    EXPECT_TRUE(scene.m_bGameplayPaused);
    scene.Pause();  // again: nothing
    scene.Resume();
    EXPECT_FALSE(scene.m_bGameplayPaused);
    // After the resume, the background music carries the stored name again.
    EXPECT_EQ("MUS_Grimbolt_LIB_A", ka::SoundManager::sm_pInstance->GetBackgroundMusic()->GetName());
}

// ---- Buttons -------------------------------------------------------------------

TEST_F(A1ScenePlayTest, PadPressesClickAndEveryOddOneRemindsOfTheStylus)
{
    // Every press below goes through HandleInput with no frame in between.
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    // The count runs for the whole program; start on an even count.
    game::A1Scene::s_iIncorrectInputCount = 0u;
    // Four single-bit pad buttons, then the first one again, for five presses in all.
    std::uint32_t const pads[] = {0x1u, 0x2u, 0x4u, 0x8u, 0x1u};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ForgetPlays();
        Press(pads[i]);
        EXPECT_TRUE(scene.HandleInput(scene.GetScrollerView()));
        EXPECT_EQ(1u, PlayedCount("h_OROM_DefaultClickSfx_6"));
        // The reminder comes on presses 1, 3 and 5, the odd counts; each press clicks.
        EXPECT_EQ(i % 2 == 0 ? 1u : 0u, PlayedCount("GVNA314"));
    }
    EXPECT_EQ(5u, game::A1Scene::s_iIncorrectInputCount);
    // Locked input: the click, never the reminder.
    scene.LockInput();
    ForgetPlays();
    Press(0x2u);
    scene.HandleInput(scene.GetScrollerView());
    EXPECT_EQ(1u, PlayedCount("h_OROM_DefaultClickSfx_6"));
    EXPECT_EQ(0u, PlayedCount("GVNA314")) << "the sixth press is even anyway";
    // The seventh press is odd, yet locked input gives no reminder; its click is not checked.
    Press(0x2u);
    scene.HandleInput(scene.GetScrollerView());
    EXPECT_EQ(0u, PlayedCount("GVNA314")) << "the seventh is odd but input is locked";
}

TEST_F(A1ScenePlayTest, HintButtonPlaysTheHintAndBOpensTheExitPrompt)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    // The hint button queues two steps, the first being the hint line with id #5.
    Press(0x200u);
    EXPECT_TRUE(scene.HandleInput(scene.GetScrollerView()));
    EXPECT_EQ(2u, playtest::Steps(scene.m_Sequencer).size());
    EXPECT_EQ("say h_OROM_HintButtonSfx_6 c8 #5", playtest::Steps(scene.m_Sequencer).front());

    // The exit prompt needs a window manager; it is created for this press and closed and
    // destroyed afterwards, so no window is left open for later tests.
    ka::WindowManager::Create();
    game::GameSceneManager* const manager = game::GameSceneManager::Get();
    Press(0x20u);
    EXPECT_TRUE(scene.HandleInput(scene.GetScrollerView()));
    EXPECT_EQ(ka::Window::eOpen, manager->GetExitPopUp().GetWindowState());
    ka::WindowManager::Get()->CloseWindow(&manager->GetExitPopUp());
    ka::WindowManager::Destroy();

    // A is not handled, so HandleInput returns false for it.
    Press(0x10u);
    EXPECT_FALSE(scene.HandleInput(scene.GetScrollerView())) << "A is not used";
}

// ---- Taps --------------------------------------------------------------------------

TEST_F(A1ScenePlayTest, ALitCandleOverAnEnemyGetsTheSpitballAndTheEnemyTheBelt)
{
    // The judge stands under the lit candle, 20 pixels from the player, so one tap hits both.
    Scene& scene = Play({PlayerSpawn(100, 150), Judge(120, 150)},
                         {Lit(kCandle, 120, 150), {kSpitball, 400, 250, {}}, {kBellBelt, 440, 250, {}}});
    CarrySpitball();
    // The player carries both the spitball and the belt when the tap comes.
    ThePlayer().m_pBellBelt = Object<game::BellBelt>();
    // One tap aims the spitball at the candle and hands the belt to the enemy; the enemy next to
    // the player ends the tap, so no stroke starts.
    scene.StylusDown(On(120, 150));
    EXPECT_EQ("_Spitball", ThePlayer().m_AnimSuffix);
    EXPECT_EQ(ka::Vector2(Fixed(120), Fixed(150)), ThePlayer().m_SpitballTarget) << "at the candle's animation";
    EXPECT_EQ(game::EnemyBellBeltState::kId, Object<game::Enemy>()->GetStateId());
    EXPECT_EQ(nullptr, ThePlayer().m_pBellBelt);
    EXPECT_FALSE(ThePlayer().m_bDrawing) << "the enemy ends the tap (next to the player)";
}

TEST_F(A1ScenePlayTest, CandlesAreShotAtOnlyWhenLitAndWithSpitballsInTheLevel)
{
    struct Case {
        char const* what;
        bool spitballInLevel;
        bool lit;
        bool aimed;
    };
    // Only a lit candle with a spitball in the level is aimed at; both other cases fall through to
    // the player's path.
    Case const cases[] = {
        {"lit, spitballs", true, true, true},
        {"unlit", true, false, false},
        {"no spitball in the level", false, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetPlays();
        std::vector<Entry> automatic = {Lit(kCandle, 200, 150)};
        if (c.spitballInLevel) {
            automatic.push_back({kSpitball, 400, 250, {}});
        }
        // Each case enters a fresh level, so state from the previous case does not carry over.
        Scene& scene = Play({PlayerSpawn(100, 150)}, automatic);
        if (!c.lit) {
            // Turned off after the level is entered, so the candle starts lit like the others.
            Object<game::Candle>()->TurnOff();
        }
        if (c.spitballInLevel) {
            // Without a spitball in the level there is nothing to carry, so the player stays
            // empty-handed.
            CarrySpitball();
        }
        // The path ends under the stylus, so a tap that reaches the player continues drawing it.
        PathEndingOn(200, 150);
        scene.StylusDown(On(200, 150));
        EXPECT_EQ(c.aimed, ThePlayer().m_AnimSuffix == "_Spitball");
        // No case here shoots empty-handed, so the no-spitball line never plays.
        EXPECT_EQ(0u, PlayedCount("GVNA169")) << "the no-spitball line comes only from an empty-handed shot";
        EXPECT_TRUE(ThePlayer().m_bDrawing) << "the tap goes on to the player";
    }
}

TEST_F(A1ScenePlayTest, AGongIsShotAtWithOrWithoutSpitballsAndAnEmptyHandIsSilent)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {Lit(kCandle, 200, 150), {kGong, 250, 150, {}},
                                                    {kSpitball, 400, 250, {}}});
    // The player carries no spitball yet; the gong tap stays silent.
    scene.StylusDown(On(250, 150));
    EXPECT_EQ(0u, PlayedCount("GVNA169")) << "a gong shot does not voice the empty hand";
    // An empty-handed candle tap voices the missing spitball once.
    scene.StylusDown(On(200, 150));
    EXPECT_EQ(1u, PlayedCount("GVNA169")) << "a candle shot does";
    // Once carrying, a gong tap aims at the gong's position.
    CarrySpitball();
    scene.StylusDown(On(250, 150));
    EXPECT_EQ(ka::Vector2(Fixed(250), Fixed(150)), ThePlayer().m_SpitballTarget);
}

// Props under the stylus by kind and distance; the player stands at (20, 150)
// and "InteractionDistance" is 35 pixels. A prop 256 pixels away must be out
// of reach: its squared distance does not wrap to 0. Lamps stand for props
// in general; a door taken is busy rather than cooling down.
TEST_F(A1ScenePlayTest, PropsUnderTheStylusByKindAndReach)
{
    struct Case {
        char const* what;
        std::uint32_t type;
        int x;
        bool touchInteractables;
        bool activated;
        bool rug;
        bool path;
    };
    // The player stands at x 20, so x 40 is 20 pixels away (in reach), x 202 is 182 and x 276 is
    // 256 (out of reach). With "Touch Interactables" on, even the prop 256 pixels away is
    // activated and no path is drawn.
    Case const cases[] = {
        {"prop within reach", kLamp, 40, false, true, false, true},
        {"prop 256 px away", kLamp, 276, false, false, false, true},
        {"prop 182 px away", kLamp, 202, false, false, false, true},
        {"prop 256 px away, touch interactables", kLamp, 276, true, true, false, false},
        {"rug within reach", kRug, 40, false, false, true, false},
        {"rug 256 px away", kRug, 276, false, false, false, true},
        {"door within reach", kDoor, 40, false, true, false, false},
        {"door 256 px away", kDoor, 276, false, false, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Scene& scene = Play({PlayerSpawn(20, 150)}, {{c.type, c.x, 150, {}}});
        // Set after entering the level and reset after the loop, because the setting is global and
        // would leak into later tests.
        ka::Settings::s_pSettings->SetBoolValue("Touch Interactables", c.touchInteractables);
        game::InteractableBase* const prop = Object<game::InteractableBase>();
        ASSERT_NE(nullptr, prop);
        PathEndingOn(c.x, 150);
        scene.StylusDown(On(c.x, 150));
        // A door reports activation by being busy, other props by their inactive cool-down timer.
        game::ActivityDoor const* const door = ka::dynamic_downcast<game::ActivityDoor>(prop);
        EXPECT_EQ(c.activated, door != nullptr ? door->m_bBusy : prop->m_InactiveTimer.m_bActive);
        // Only a rug in reach puts the player on the rug; a rug out of reach lets the tap draw the
        // path.
        EXPECT_EQ(c.rug, ThePlayer().GetStateId() == game::Player::kStateBearRug);
        EXPECT_EQ(c.rug ? prop : nullptr, ThePlayer().m_BearRugState.m_pRug);
        EXPECT_EQ(c.path, ThePlayer().m_bDrawing);
    }
    ka::Settings::s_pSettings->SetBoolValue("Touch Interactables", false);
}

TEST_F(A1ScenePlayTest, TwoPropsInReachAndSightBothActivateAndThePathStillStarts)
{
    // Two lamps on the same spot, 20 pixels from the player, both in reach.
    Scene& scene = Play({PlayerSpawn(100, 150)}, {{kLamp, 120, 150, {}}, {kLamp, 120, 150, {}}});
    scene.StylusDown(On(120, 150));
    std::vector<game::LightInteractable*> const lamps = Objects<game::LightInteractable>();
    ASSERT_EQ(2u, lamps.size());
    for (game::LightInteractable* lamp : lamps) {
        EXPECT_EQ(game::InteractableBase::kStateActivated, lamp->m_StateMachine.GetCurrentState()->GetId());
    }
    EXPECT_TRUE(ThePlayer().m_bDrawing) << "the tap next to the player starts a stroke";
    // Two "InteractableBase" events: one comment, the second within its 10 s.
    EXPECT_EQ(1u, playtest::Steps(scene.m_Sequencer, "say").size());
    EXPECT_TRUE(scene.m_InteractCommentTimer.m_bActive);

    // Busy props refuse a second activation with a sound.
    ForgetPlays();
    // Both lamps are now busy, so the same tap plays the refusal sound once for each.
    scene.StylusDown(On(120, 150));
    EXPECT_EQ(2u, PlayedCount("SFX_InactiveObject"));
}

TEST_F(A1ScenePlayTest, ALockedSceneSkipsSkippableStepsAndDoesNothingElse)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {Lit(kLamp, 120, 150)});
    // Input locked and the tutorial skippable; a tap only skips steps.
    scene.LockInput();
    scene.m_bTutorialSkippable = true;
    // Three waits with ids 1, 0 and 1; the tap leaves only the #0 wait.
    scene.m_Sequencer.AppendItem(new kafw::WaitSeqItem(1000u, 1u));
    scene.m_Sequencer.AppendItem(new kafw::WaitSeqItem(1000u, 0u));
    scene.m_Sequencer.AppendItem(new kafw::WaitSeqItem(1000u, 1u));
    scene.StylusDown(On(120, 150));
    EXPECT_EQ((std::vector<std::string>{"wait 1000 #0"}), playtest::Steps(scene.m_Sequencer));
    // The tap neither activates the lamp under it nor starts a path.
    EXPECT_FALSE(Object<game::LightInteractable>()->m_InactiveTimer.m_bActive);
    EXPECT_TRUE(ThePlayer().m_Path.empty());
    // Held and released touches while locked add nothing to the path either.
    scene.StylusHeld(On(130, 150));
    scene.StylusUp(On(130, 150));
    EXPECT_TRUE(ThePlayer().m_Path.empty());

    // Not skippable, or the scene paused: nothing is dropped.
    scene.m_Sequencer.AppendItem(new kafw::WaitSeqItem(1000u, 1u));
    // Not skippable: the tap drops nothing.
    scene.m_bTutorialSkippable = false;
    scene.StylusDown(On(120, 150));
    scene.m_bTutorialSkippable = true;
    // Skippable again but the scene paused: the tap drops nothing, so the #0 and #1 waits both
    // remain.
    scene.Pause();
    scene.StylusDown(On(120, 150));
    EXPECT_EQ(2u, playtest::Steps(scene.m_Sequencer).size());
}

TEST_F(A1ScenePlayTest, HeldAndReleasedTouchesDrawThePath)
{
    Scene& scene = Play({PlayerSpawn(100, 150)}, {});
    // The down starts the stroke, the held touch adds one dot, and the up ends the stroke.
    scene.StylusDown(On(110, 150));
    scene.StylusHeld(On(120, 150));
    scene.StylusUp(On(120, 150));
    EXPECT_EQ(1u, ThePlayer().m_Path.size()) << "one dot per held touch";
    EXPECT_FALSE(ThePlayer().m_bDrawing);
    // A held touch after the stroke has ended adds no dot.
    scene.StylusHeld(On(130, 150));
    EXPECT_EQ(1u, ThePlayer().m_Path.size()) << "no stroke under way";
}

}  // namespace
