/*
 * Drives the level-13 HUD through the A1SceneTest fixture, either by calling StylusDown and
 * StylusUp on A1Hud directly or, through PlayerTap and PlayerPress, by injecting touches and
 * buttons that reach it through the window manager's input as a player's would. StartLevel saves
 * and starts a level with one player spawn, loads the frames shown so hit tests find tiles, and
 * clears the audio log so Clicks counts only prompt sounds played afterwards. Each button's state
 * is read from the hash of its current sequence, such as Back against BackPressed, alongside the
 * exit prompt's window state and the scene's pause flags.
 */
#include "game/stealth/A1Hud.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimFrame.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics2d/Window.h"
#include "engine/graphics2d/WindowManager.h"
#include "framework/app/ScreenTransition.h"
#include "game/shell/GameExitPopUp.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/stealth/A1SceneFixture.h"

#include <gtest/gtest.h>

namespace stealthtest {
namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// Builds a HUD position from whole pixel coordinates.
ka::Vector2 Point(int x, int y)
{
    return ka::Vector2(Fixed(x), Fixed(y));
}

// The fixture's HUD layout: back (10..26, 10..26), hint (18..34, 10..26)
// overlapping it, pause (90..106, 10..26).
ka::Vector2 const kOnBackOnly = Point(12, 20);
// x = 20 lies inside both back (10..26) and hint (18..34), so this point shows which button takes
// an overlapping tap.
ka::Vector2 const kOnBackAndHint = Point(20, 20);
ka::Vector2 const kOnHintOnly = Point(30, 20);
ka::Vector2 const kOnPause = Point(100, 20);
ka::Vector2 const kOnNothing = Point(300, 200);
constexpr std::uint32_t kButtonB = 0x20u;

// The HUD of level 13, current in the game's scene manager.
class A1HudTest : public A1SceneTest {
protected:
    void SetUp() override
    {
        A1SceneTest::SetUp();
        // Writes the prompt sound so that its plays appear in the audio log that Clicks scans.
        WriteOgg("h_OROM_PromptSfx_6.ogg", 100);
    }

    game::A1Hud& StartLevel()
    {
        SaveLevel(13, {PlayerSpawn(60, 136)}, {});
        Start(13);
        game::A1Hud* const hud = game::A1Hud::Get();
        EXPECT_NE(nullptr, hud);
        LoadShownFrames(*hud);
        PlatformControl::ClearAudioLog();
        return *hud;
    }

    // As a draw would: the hit test looks at the tiles of the frame shown.
    static void LoadShownFrames(game::A1Hud& hud)
    {
        // An ASSERT failure here returns from this helper only; the calling test goes on.
        for (ka::TileAnimation* anim : {hud.m_pBackButton, hud.m_pHintButton, hud.m_pPauseButton}) {
            ASSERT_NE(nullptr, anim->GetFrameHolder());
            ASSERT_TRUE(anim->GetFrameHolder()->LoadFrame(anim->GetCurrentSequenceIndex(), anim->GetCurrentFrame()));
        }
    }

    // Reads the hash of the current sequence, compared throughout with HashString of a sequence
    // name.
    static std::uint32_t Shown(ka::TileAnimation* anim) { return anim->m_uCurrentSequenceHash; }

    // Taps on back and on hint change neither button and open no prompt.
    void ExpectBackAndHintIgnoreTaps(game::A1Hud& hud)
    {
        hud.StylusDown(kOnBackOnly);
        hud.StylusDown(kOnHintOnly);
        EXPECT_EQ(ka::HashString("Back"), Shown(hud.m_pBackButton));
        EXPECT_EQ(ka::HashString("Hint"), Shown(hud.m_pHintButton));
        EXPECT_FALSE(PromptOpen());
    }

    // Any window state other than eOpen, eClosed included, counts as not open.
    bool PromptOpen() { return m_pManager->GetExitPopUp().GetWindowState() == ka::Window::eOpen; }

    // A frame with the title's input: the windows, unless the screen fades.
    void PlayerFrame()
    {
        // Input goes to the windows only when no transition is faded or running; the && skips
        // HandleInput entirely during a fade.
        Frame([] {
            kafw::ScreenTransition const* const transition = kafw::ScreenTransition::Get();
            return (transition == nullptr || !transition->IsFadedOrTransitioning()) &&
                   ka::WindowManager::Get()->HandleInput();
        });
    }
    // Injects the touch with 100 and runs a frame, samples whether hint shows HintPressed while
    // the touch is down, then injects the same point with 0 and runs another frame; pixel
    // coordinates are cut to 16 bits.
    void PlayerTap(ka::Vector2 at)
    {
        std::uint16_t const x = static_cast<std::uint16_t>(at.x.ToInt());
        std::uint16_t const y = static_cast<std::uint16_t>(at.y.ToInt());
        PlatformControl::InjectTouch(100, x, y);
        PlayerFrame();
        m_HintPressed = Shown(game::A1Hud::Get()->m_pHintButton) == ka::HashString("HintPressed");
        PlatformControl::InjectTouch(0, x, y);
        PlayerFrame();
    }
    // The buttons are held for one frame and cleared for the next, so the press and the release
    // each get their own frame.
    void PlayerPress(std::uint32_t buttons)
    {
        PlatformControl::SetButtons(buttons);
        PlayerFrame();
        PlatformControl::SetButtons(0u);
        PlayerFrame();
    }

    bool m_HintPressed = false;

    // Counts the plays since the last ClearAudioLog whose file name contains the prompt sound's
    // name.
    static int Clicks()
    {
        int clicks = 0;
        for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
            clicks += play.file.find("h_OROM_PromptSfx_6") != std::string::npos ? 1 : 0;
        }
        return clicks;
    }
};

// Every element starts at Origin anchor, position (240, 136) and speed 0; only back, pause and
// hint are visible.
TEST_F(A1HudTest, BuildsItsElementsAtRest)
{
    game::A1Hud& hud = StartLevel();
    struct Element {
        char const* what;
        ka::TileAnimation* anim;
        char const* sequence;
        bool visible;
    };
    Element const elements[] = {
        {"back", hud.m_pBackButton, "Back", true},        {"pause", hud.m_pPauseButton, "Pause", true},
        {"hint", hud.m_pHintButton, "Hint", true},        {"bell belt", hud.m_pBellBeltIcon, "BellBelt", false},
        {"spitball", hud.m_pSpitballIcon, "Spitball", false}, {"dialog box", hud.m_pDialogBox, "Paused", false},
    };
    for (Element const& e : elements) {
        SCOPED_TRACE(e.what);
        EXPECT_EQ(ka::HashString(e.sequence), Shown(e.anim));
        EXPECT_EQ(e.visible, e.anim->IsVisible());
        EXPECT_EQ(ka::HashString("Origin"), e.anim->GetAnchorHash());
        EXPECT_EQ(Fixed(240), e.anim->GetPosition().x);
        EXPECT_EQ(Fixed(136), e.anim->GetPosition().y);
        EXPECT_EQ(Fixed(0), e.anim->GetCurrentSpeed()) << "held";
    }
    EXPECT_FALSE(hud.IsPaused());
    EXPECT_EQ(&hud, game::A1Hud::Create(nullptr, nullptr, true)) << "one instance; the arguments are ignored";
    EXPECT_TRUE(hud.m_pBackButton->IsVisible());
}

// Back takes the overlapping tap, and the exit prompt opens on the press itself rather than
// waiting for the release.
TEST_F(A1HudTest, BackOpensTheExitPromptEvenWhereHintOverlapsIt)
{
    game::A1Hud& hud = StartLevel();
    hud.StylusDown(kOnBackAndHint);
    EXPECT_EQ(ka::HashString("BackPressed"), Shown(hud.m_pBackButton));
    EXPECT_EQ(ka::HashString("Hint"), Shown(hud.m_pHintButton)) << "one button per tap";
    EXPECT_TRUE(PromptOpen());

    // A release far from every button still restarts all three animations from frame 0.
    hud.StylusUp(kOnNothing);
    for (ka::TileAnimation* anim : {hud.m_pBackButton, hud.m_pHintButton, hud.m_pPauseButton}) {
        EXPECT_NE(Fixed(0), anim->GetCurrentSpeed()) << "played again from the first frame";
        EXPECT_EQ(0, anim->GetCurrentFrame());
    }
    EXPECT_EQ(ka::HashString("Back"), Shown(hud.m_pBackButton)) << "a release anywhere ends the pressed look";
}

// An empty tap changes no button and plays no click; a hint tap shows HintPressed until its
// release and opens no prompt.
TEST_F(A1HudTest, HintAndEmptyTaps)
{
    game::A1Hud& hud = StartLevel();
    hud.StylusDown(kOnNothing);
    EXPECT_EQ(ka::HashString("Hint"), Shown(hud.m_pHintButton));
    EXPECT_EQ(ka::HashString("Back"), Shown(hud.m_pBackButton));
    EXPECT_EQ(0, Clicks());

    hud.StylusDown(kOnHintOnly);
    EXPECT_EQ(ka::HashString("HintPressed"), Shown(hud.m_pHintButton));
    EXPECT_FALSE(PromptOpen());
    hud.StylusUp(kOnHintOnly);
    EXPECT_EQ(ka::HashString("Hint"), Shown(hud.m_pHintButton));
}

// Each pause tap plays one click: the first shows the Paused box and pauses the scene, and the
// second hides the box and unpauses it.
TEST_F(A1HudTest, PauseTogglesThePausedBoxAndOnlyPauseAnswersWhilePaused)
{
    game::A1Hud& hud = StartLevel();
    ka::Scene* const scene = m_pManager->GetScene();
    ASSERT_NE(nullptr, scene);
    ASSERT_FALSE(scene->IsPaused());

    hud.StylusDown(kOnPause);
    EXPECT_EQ(ka::HashString("PausePressed"), Shown(hud.m_pPauseButton));
    EXPECT_TRUE(hud.m_pDialogBox->IsVisible());
    EXPECT_EQ(ka::HashString("Paused"), Shown(hud.m_pDialogBox));
    EXPECT_TRUE(scene->IsPaused());
    EXPECT_EQ(1, Clicks());

    // The scene's pause reaches the HUD; then back and hint keep still.
    hud.Pause();
    hud.StylusUp(kOnPause);
    ExpectBackAndHintIgnoreTaps(hud);

    hud.StylusDown(kOnPause);
    EXPECT_FALSE(hud.m_pDialogBox->IsVisible());
    EXPECT_FALSE(scene->IsPaused());
    EXPECT_EQ(2, Clicks());
    hud.Resume();
    EXPECT_FALSE(hud.IsPaused());
    EXPECT_EQ(ka::HashString("PausePressed"), Shown(hud.m_pPauseButton)) << "resume leaves the pause button";
}

// Pause from the HUD, B opens the exit prompt over the pause box, B again
// answers No: all as the player reaches it, through the windows' input and
// the scene manager. No resumes the level, and the HUD follows: no box, and
// back and hint answer again.
TEST_F(A1HudTest, NoOnTheExitPromptOverThePauseBoxResumesTheLevelAndTheHud)
{
    game::A1Hud& hud = StartLevel();
    auto& scene = static_cast<game::A1Scene&>(*m_pManager->GetScene());
    // Past the tutorial that holds the level at its start.
    scene.m_Sequencer.Empty();
    // Gameplay must be running so the pause tap below has something to pause.
    scene.ResumeGameplay(true);
    ASSERT_FALSE(scene.m_bGameplayPaused);

    PlayerTap(kOnPause);
    ASSERT_TRUE(scene.IsPaused());
    ASSERT_TRUE(scene.m_bGameplayPaused);
    ASSERT_TRUE(hud.IsPaused());
    ASSERT_TRUE(hud.m_pDialogBox->IsVisible());

    PlayerPress(kButtonB);
    ASSERT_TRUE(PromptOpen());
    EXPECT_TRUE(scene.IsPaused()) << "the level stays paused under the prompt";
    EXPECT_TRUE(hud.m_pDialogBox->IsVisible());

    PlayerPress(kButtonB);
    // Gives the prompt up to 40 frames to finish closing; the ASSERT below fails if it never
    // reaches eClosed.
    for (int i = 0; i < 40 && m_pManager->GetExitPopUp().GetWindowState() != ka::Window::eClosed; ++i) {
        PlayerFrame();
    }
    ASSERT_EQ(ka::Window::eClosed, m_pManager->GetExitPopUp().GetWindowState());
    EXPECT_FALSE(scene.IsPaused());
    EXPECT_FALSE(scene.m_bGameplayPaused) << "the level runs";
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_FALSE(hud.IsPaused());
    EXPECT_FALSE(hud.m_pDialogBox->IsVisible()) << "the screen says paused while the level runs";

    // Reloads the frames now shown so the next tap's hit test finds tiles, as StartLevel did.
    LoadShownFrames(hud);
    PlayerTap(kOnHintOnly);
    EXPECT_TRUE(m_HintPressed) << "hint answers a tap again";
    PlayerTap(kOnPause);
    EXPECT_TRUE(scene.IsPaused()) << "and the pause button pauses, not resumes";
    EXPECT_TRUE(hud.m_pDialogBox->IsVisible());
}

// Capability 4 is set before the level starts, so the HUD is built with it; back and hint then
// ignore taps while pause still opens the box.
TEST_F(A1HudTest, HiddenButtonsDoNotAnswer)
{
    PlatformControl::SetCapability(4, true);
    game::A1Hud& hud = StartLevel();
    ExpectBackAndHintIgnoreTaps(hud);
    hud.StylusDown(kOnPause);
    EXPECT_TRUE(hud.m_pDialogBox->IsVisible()) << "pause still answers";
}

}  // namespace
}  // namespace stealthtest
