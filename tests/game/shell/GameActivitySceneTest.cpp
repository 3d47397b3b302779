// The activity scene base on narrow (320) and wide (480) screens: its layout,
// buttons, pause and resume, the resume-by-tap check, completion badges and
// the wrong-input messages of its window.
#include "tests/game/shell/GameFactoryFixture.h"

#include "game/shell/GameActivityScene.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneCreators.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Button.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/AnimWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelltest {
namespace {

using game::GameActivityScene;
using Rows = std::vector<std::vector<std::string>>;
typedef ka::FixedPoint<long, 16u> Fixed;

// File names of the voices and clicks; Plays and State find them in the audio log by substring.
char const kDPadVoice[] = "GVNA314";
char const kStylusVoice[] = "SLNA0003";
char const kDeadClick[] = "h_OROM_DeadClickSfx_6";
char const kClick[] = "h_OROM_DefaultClickSfx_6";
char const kSelect[] = "h_OROM_MenuSelectSfx_6";

// The smallest activity over the base: its Update runs the base's step only while the scene is not
// paused, and m_Sequencer is opened to the overlay test.
class TestActivity : public GameActivityScene {
public:
    explicit TestActivity(bool firstVisit) : GameActivityScene(firstVisit) {}
    void Update(std::uint32_t ms) override { UpdateUnlessPaused(ms); }
    using GameActivityScene::m_Sequencer;
};

// Returns every logged play whose file holds name, in log order; an empty result means no play
// since the last ClearAudioLog.
std::vector<PlatformControl::AudioPlay> Plays(std::string const& name)
{
    std::vector<PlatformControl::AudioPlay> plays;
    for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
        if (play.file.find(name) != std::string::npos) {
            plays.push_back(play);
        }
    }
    return plays;
}

PlatformControl::AudioPlayState State(std::string const& name)
{
    std::vector<PlatformControl::AudioPlay> const plays = Plays(name);
    // A sound that was never played reads as Failed, so a check for Playing, Paused or Stopped
    // also fails on it.
    return plays.empty() ? PlatformControl::AudioPlayState::Failed : plays.back().state;
}

std::string DataName(ka::TileAnimation const* anim)
{
    // The name of the data an animation was built from, for the layout table.
    return anim->GetTileAnimData()->GetName();
}

class GameActivitySceneTest : public GameFactoryTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // Wide sets 480 by 272 before the base SetUp builds the screen; narrow keeps the fixture's
        // default size.
        if (GetParam()) {
            m_uScreenWidth = 480;
            m_uScreenHeight = 272;
        }
        GameFactoryTest::SetUp();
        WriteActivityAnimations(m_device.TitlePath() + "/AnimData");
        // The voices last 60 s, so they are still playing when a test looks at them; the clicks
        // last 100 ms.
        for (char const* name : {kDPadVoice, kStylusVoice}) {
            WriteOgg(std::string(name) + ".ogg", 60000);
        }
        for (char const* name : {kDeadClick, kClick, kSelect, "h_OROM_BackSfx_6"}) {
            WriteOgg(std::string(name) + ".ogg", 100);
        }
        ka::SoundManager::sm_pInstance->SetGlobalLimit(ka::SoundClass::Streaming, 8);
        // Activity 41 builds a TestActivity, so Create(41) below enters it.
        game::GameSceneCreators::SetActivity(41, [](bool firstVisit) -> ka::Scene* {
            return new TestActivity(firstVisit);
        });
        ASSERT_TRUE(Create(41));
        Settle();
        m_pScene = dynamic_cast<TestActivity*>(m_pManager->GetScene());
        ASSERT_NE(nullptr, m_pScene);
        // Setup's own plays and learning rows are dropped, so each test counts from zero.
        PlatformControl::ClearAudioLog();
        PlatformControl::ClearLearningLog();
    }

    bool Wide() const { return GetParam(); }
    // A frame whose input goes to the windows.
    bool InputFrame()
    {
        // Returns true when the windows took the frame's input; the D-pad test compares this with
        // the running message.
        return Frame([] { return ka::WindowManager::Get()->HandleInput(); });
    }
    // A stylus press at (x, y) this frame, released the next.
    void Tap(int x, int y)
    {
        // Press this frame and release the next: a tap costs two input frames, which the
        // pause-button counting relies on.
        PlatformControl::InjectTouch(1, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
        InputFrame();
        PlatformControl::InjectTouch(0, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
        InputFrame();
    }
    ka::Window::eWindowState WindowState()
    {
        // The invalid-input window's state, as the enum the tests compare with.
        return static_cast<ka::Window::eWindowState>(m_pScene->GetInvalidInputWindow().GetWindowState());
    }

    TestActivity* m_pScene = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Screens, GameActivitySceneTest, testing::Bool(),
                         [](testing::TestParamInfo<bool> const& info) { return info.param ? "Wide" : "Narrow"; });

TEST_P(GameActivitySceneTest, LayoutFollowsTheScreenWidth)
{
    // The layout is chosen by the screen width, so IsWideScreen must match the parameter.
    EXPECT_EQ(Wide(), m_pScene->IsWideScreen());
    struct Placed {
        char const* what;
        ka::TileAnimation const* anim;
        char const* data;
        int x, y;
        bool visible;
    };
    // Each row gives the animation, its data, its place and whether it shows at the start; only
    // the stylus data and the overlay place differ by width.
    std::vector<Placed> placed = {
        {"dpad", m_pScene->GetDPadAnim(), "DPad", 160, 120, false},
        {"stylus", m_pScene->GetStylusAnim(), Wide() ? "Stylus_TovTap" : "Stylus_Tap", 160, 136, false},
        {"overlay", m_pScene->GetTrainingOverlay(), "TrainingOverlay", Wide() ? 240 : 160, Wide() ? 136 : 120, false},
    };
    if (Wide()) {
        placed.push_back({"hint", m_pScene->GetHintAnim(), "A2_HUD", 423, 45, true});
        placed.push_back({"pause", m_pScene->GetPauseAnim(), "A2_HUD", 423, 80, true});
        placed.push_back({"paused box", m_pScene->GetPausedBox(), "A1_DialogBox", 240, 136, false});
    } else {
        // A narrow screen builds no hint, pause or paused-box animation at all.
        EXPECT_EQ(nullptr, m_pScene->GetHintAnim());
        EXPECT_EQ(nullptr, m_pScene->GetPauseAnim());
        EXPECT_EQ(nullptr, m_pScene->GetPausedBox());
    }
    for (Placed const& p : placed) {
        SCOPED_TRACE(p.what);
        ASSERT_NE(nullptr, p.anim);
        EXPECT_EQ(p.data, DataName(p.anim));
        EXPECT_EQ(Fixed(p.x), p.anim->GetPosition().x);
        EXPECT_EQ(Fixed(p.y), p.anim->GetPosition().y);
        EXPECT_EQ(p.visible, p.anim->IsVisible());
    }
    kafw::Button* const back = m_pScene->GetBackButton();
    // The back button sits at (0, 0) on a wide screen and at (80, 16) on a narrow one.
    EXPECT_EQ(Fixed(Wide() ? 0 : 80), back->GetPosition().x);
    EXPECT_EQ(Fixed(Wide() ? 0 : 16), back->GetPosition().y);
    EXPECT_TRUE(back->IsEnabled());
}

// Odd D-pad presses give the whole message (the stylus picture blinking
// under the voice, eight waits of 250 ms), even ones a dead click; the window
// closes at the first input pass after its message and the scene resumes.
TEST_P(GameActivitySceneTest, DPadMessagesAlternateWithDeadClicks)
{
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        // Counts are taken before the press, so each round checks only its own plays.
        std::size_t const clicks = Plays(kClick).size();
        std::size_t const deadClicks = Plays(kDeadClick).size();
        std::size_t const voices = Plays(kDPadVoice).size();
        // Every press clicks, pauses the scene and opens the window, whether a whole message
        // follows or not.
        m_pScene->PressedDpad(true, false, false, false);
        EXPECT_EQ(clicks + 1, Plays(kClick).size()) << "the scene's click";
        EXPECT_TRUE(m_pScene->IsPaused());
        EXPECT_EQ(ka::Window::eOpen, WindowState());
        // Presses 1 and 3 give whole messages and press 2 a dead click, because the toggle flips
        // on each press.
        bool const full = press % 2 == 1;
        EXPECT_EQ(deadClicks + (full ? 0u : 1u), Plays(kDeadClick).size());
        EXPECT_EQ(full, m_pScene->GetInvalidInputWindow().IsMessageRunning());
        std::uint32_t frames = 0;
        bool shown = false;
        // At most 200 frames, so a window that never closes fails the checks below instead of
        // hanging the test.
        while (WindowState() != ka::Window::eClosed && frames < 200) {
            ++frames;
            // The message state is read before the frame: while the message runs the window leaves
            // the input alone, and the first pass after it ends is taken and closes the window.
            bool const running = m_pScene->GetInvalidInputWindow().IsMessageRunning();
            bool const taken = InputFrame();
            EXPECT_EQ(!running, taken) << "the window takes the pass that closes it";
            shown = shown || m_pScene->GetStylusAnim()->IsVisible();
        }
        EXPECT_FALSE(m_pScene->IsPaused());
        EXPECT_FALSE(m_pScene->GetStylusAnim()->IsVisible());
        if (full) {
            EXPECT_TRUE(shown);
            // Eight waits of 250 ms at 50 ms a frame make 40 frames, and the bound asks for 11
            // more.
            EXPECT_GE(frames, 8u * 250u / 50u + 11u);
            ASSERT_EQ(voices + 1, Plays(kDPadVoice).size());
            EXPECT_EQ(PlatformControl::AudioPlayState::Stopped, State(kDPadVoice)) << "stopped by the close";
        } else {
            // A dead click closes at the very first input pass and plays no voice.
            EXPECT_EQ(1u, frames);
            EXPECT_EQ(voices, Plays(kDPadVoice).size());
        }
    }
}

// The two kinds keep their own toggles; the stylus message blinks the D-pad
// picture; closing hides both pictures and stops the voice at any step.
TEST_P(GameActivitySceneTest, StylusAndDPadTogglesAreApartAndClosingStopsTheMessage)
{
    // The D-pad toggle is used once here, so the stylus toggle below still starts with a whole
    // message.
    m_pScene->DPadIsInvalid();
    for (int i = 0; i < 3; ++i) {
        InputFrame();
    }
    m_pScene->Pause();  // from outside (the exit prompt): the window closes
    EXPECT_EQ(ka::Window::eClosed, WindowState());
    m_pScene->Resume();
    m_pScene->StylusIsInvalid();
    EXPECT_TRUE(m_pScene->GetInvalidInputWindow().IsMessageRunning()) << "the first stylus message is whole";
    bool highlighted = false;
    // Within eight frames the D-pad picture must show on its sequence 1.
    for (int i = 0; i < 8; ++i) {
        InputFrame();
        highlighted = highlighted || (m_pScene->GetDPadAnim()->IsVisible() &&
                                      m_pScene->GetDPadAnim()->GetCurrentSequenceIndex() == 1);
    }
    EXPECT_TRUE(highlighted);
    EXPECT_EQ(PlatformControl::AudioPlayState::Playing, State(kStylusVoice));
    // The window is closed from outside while the message is still running.
    ka::WindowManager::Get()->CloseWindow(&m_pScene->GetInvalidInputWindow());
    EXPECT_FALSE(m_pScene->GetDPadAnim()->IsVisible());
    EXPECT_FALSE(m_pScene->GetStylusAnim()->IsVisible());
    EXPECT_FALSE(m_pScene->GetInvalidInputWindow().IsMessageRunning());
    // The voice's state is read after AdvanceClock(0), where the stop shows as Stopped.
    PlatformControl::AdvanceClock(0);
    EXPECT_EQ(PlatformControl::AudioPlayState::Stopped, State(kStylusVoice));
    // The log is cleared so that the single dead click below belongs to the second stylus message.
    PlatformControl::ClearAudioLog();
    m_pScene->Resume();
    m_pScene->StylusIsInvalid();
    EXPECT_EQ(1u, Plays(kDeadClick).size()) << "the second stylus message is a dead click";
}

// The window pauses the music and categories 1 to 7 and 9 to 11 (8 carries
// its voices) and resumes them, also music that was paused before.
TEST_P(GameActivitySceneTest, TheWindowPausesAllButTheVoiceCategory)
{
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    WriteOgg("Music/MUS_Test.ogg", 60000);
    // Categories 0 and 8 are the two the window leaves playing; 1, 7 and 11 stand for the paused
    // ones.
    for (std::uint32_t category : {0u, 1u, 7u, 8u, 11u}) {
        WriteOgg("Cat" + std::to_string(category) + ".ogg", 60000);
        ASSERT_TRUE(sound->Play("Cat" + std::to_string(category), category, 100));
    }
    sound->PlayBackgroundMusic("MUS_Test", true);
    game::ActivityInvalidInputWindow& window = m_pScene->GetInvalidInputWindow();
    // The window is opened directly on the window manager, with no invalid input behind it.
    ka::WindowManager::Get()->OpenWindow(&window, false);
    PlatformControl::AdvanceClock(0);
    for (std::uint32_t category : {0u, 1u, 7u, 8u, 11u}) {
        // Every category but 0 and 8 must be paused.
        bool const paused = category != 0 && category != 8;
        EXPECT_EQ(paused ? PlatformControl::AudioPlayState::Paused : PlatformControl::AudioPlayState::Playing,
                  State("Cat" + std::to_string(category)))
            << category;
    }
    EXPECT_TRUE(sound->GetBackgroundMusic()->IsPaused());
    ka::WindowManager::Get()->CloseWindow(&window);
    PlatformControl::AdvanceClock(0);
    // All five categories play again after the close.
    for (std::uint32_t category : {0u, 1u, 7u, 8u, 11u}) {
        EXPECT_EQ(PlatformControl::AudioPlayState::Playing, State("Cat" + std::to_string(category))) << category;
    }
    EXPECT_FALSE(sound->GetBackgroundMusic()->IsPaused());
}

// The pause button pauses with the music silent; the check resumes on a tap
// on it from the 10th counted frame, not while the prompt is open; a narrow
// screen has no button and the check does nothing.
TEST_P(GameActivitySceneTest, ThePauseButtonAndTheResumeByTap)
{
    // A music level of 80 lets the resume show as the volume coming back from 0.
    ka::Settings::s_pSettings->SetU32Value("Background Music Level", 80);
    WriteOgg("Music/MUS_Test.ogg", 60000);
    ka::SoundManager::sm_pInstance->PlayBackgroundMusic("MUS_Test", true);
    if (!Wide()) {
        // On a narrow screen, a press where the wide button would be does not pause.
        m_pScene->StylusDown(ka::Vector2(Fixed(430), Fixed(85)));
        EXPECT_FALSE(m_pScene->IsPaused());
        m_pScene->Pause();
        // Twelve taps, past the 10th counted frame, still leave the scene paused.
        for (int i = 0; i < 12; ++i) {
            Tap(430, 85);
        }
        EXPECT_TRUE(m_pScene->IsPaused()) << "only the window or the outside resume it";
        return;
    }
    m_pScene->StylusDown(ka::Vector2(Fixed(430), Fixed(85)));
    EXPECT_TRUE(m_pScene->IsPaused());
    // The pause sets the music volume to 0.
    EXPECT_EQ(0u, ka::SoundManager::sm_pInstance->GetBackgroundMusic()->GetVolume());
    EXPECT_EQ(3, m_pScene->GetPauseAnim()->GetCurrentSequenceIndex()) << "PausePressed";
    EXPECT_TRUE(m_pScene->GetPausedBox()->IsVisible());
    // The press plays one select sound.
    ASSERT_EQ(1u, Plays(kSelect).size());

    // A press on the 9th counted frame does nothing (its release is the 10th).
    for (int i = 0; i < 8; ++i) {
        InputFrame();
    }
    Tap(430, 85);
    EXPECT_TRUE(m_pScene->IsPaused());
    // With the prompt open nothing is counted or taken.
    ka::WindowManager::Get()->OpenWindow(&m_pManager->GetExitPopUp(), false);
    Tap(430, 85);
    EXPECT_TRUE(m_pScene->IsPaused());
    ka::WindowManager::Get()->CloseWindow(&m_pManager->GetExitPopUp());
    Tap(100, 100);  // beside the button
    EXPECT_TRUE(m_pScene->IsPaused());
    // This press lands on the button after the 10th counted frame, so it resumes.
    Tap(430, 85);
    EXPECT_FALSE(m_pScene->IsPaused());
    // Resume brings back the level set above, 80.
    EXPECT_EQ(80u, ka::SoundManager::sm_pInstance->GetBackgroundMusic()->GetVolume());
    EXPECT_EQ(2, m_pScene->GetPauseAnim()->GetCurrentSequenceIndex()) << "Pause";
    EXPECT_FALSE(m_pScene->GetPausedBox()->IsVisible());
    // The resume plays a second select sound.
    EXPECT_EQ(2u, Plays(kSelect).size());

    // A press on the 10th counted frame resumes.
    m_pScene->StylusDown(ka::Vector2(Fixed(430), Fixed(85)));
    // Nine counted frames, and then a press on the 10th.
    for (int i = 0; i < 9; ++i) {
        InputFrame();
    }
    EXPECT_TRUE(m_pScene->IsPaused());
    PlatformControl::InjectTouch(1, 430, 85);
    InputFrame();
    EXPECT_FALSE(m_pScene->IsPaused());
}

// The back button wins over whatever lies under it and opens the prompt; the
// hint button gives achievement 2; A clicks, B clicks and opens the prompt.
TEST_P(GameActivitySceneTest, ButtonsAndTaps)
{
    if (Wide()) {
        // The hint button moved under the back button.
        m_pScene->GetHintAnim()->SetPosition(Fixed(0), Fixed(0));
    }
    // A press on the back button: (5, 5) on a wide screen, or (85, 20) inside the narrow button at
    // (80, 16).
    m_pScene->StylusDown(ka::Vector2(Fixed(Wide() ? 5 : 85), Fixed(Wide() ? 5 : 20)));
    EXPECT_EQ(1u, Plays("h_OROM_BackSfx_6").size());
    EXPECT_STREQ("Trigger", m_pScene->GetBackButton()->GetState());
    EXPECT_EQ(ka::Window::eOpen, m_pManager->GetExitPopUp().GetWindowState());
    EXPECT_TRUE(LogRows().empty()) << "the hint button was not pressed";
    // A release anywhere sets the back button back to Active.
    m_pScene->StylusUp(ka::Vector2());
    EXPECT_STREQ("Active", m_pScene->GetBackButton()->GetState());
    ka::WindowManager::Get()->CloseWindow(&m_pManager->GetExitPopUp());
    // The prompt is closed and the scene resumed before the hint press.
    m_pManager->ResumeScene();

    if (Wide()) {
        // The hint goes back to its layout place, (423, 45); the press at (430, 50) lies on it.
        m_pScene->GetHintAnim()->SetPosition(Fixed(423), Fixed(45));
        m_pScene->StylusDown(ka::Vector2(Fixed(430), Fixed(50)));
        EXPECT_EQ(1, m_pScene->GetHintAnim()->GetCurrentSequenceIndex()) << "HintPressed";
        m_pScene->StylusUp(ka::Vector2());
        EXPECT_EQ(0, m_pScene->GetHintAnim()->GetCurrentSequenceIndex()) << "Hint";
    } else {
        // A narrow screen has no hint animation, so the handler is called directly.
        m_pScene->PressedHint();
    }
    // Both widths write the same single learning row.
    EXPECT_EQ((Rows{{"AchievementEarned", "23"}}), LogRows());

    PlatformControl::ClearAudioLog();
    // A and the left shoulder each click but leave the prompt closed.
    m_pScene->PressedA();
    m_pScene->PressedLeftShoulder();
    EXPECT_EQ(2u, Plays(kClick).size());
    EXPECT_EQ(ka::Window::eClosed, m_pManager->GetExitPopUp().GetWindowState());
    // B clicks a third time, opens the prompt and pauses the scene.
    m_pScene->PressedB();
    EXPECT_EQ(3u, Plays(kClick).size());
    EXPECT_EQ(ka::Window::eOpen, m_pManager->GetExitPopUp().GetWindowState());
    EXPECT_TRUE(m_pScene->IsPaused());
}

// Pause pauses categories 0 to 10; Resume resumes 0 to 11 and sets the back
// button active again.
TEST_P(GameActivitySceneTest, PauseAndResumeTheirCategories)
{
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    // Categories 0 and 10 lie in the paused range, while 11 and 12 lie above it.
    for (std::uint32_t category : {0u, 10u, 11u, 12u}) {
        WriteOgg("Cat" + std::to_string(category) + ".ogg", 60000);
        ASSERT_TRUE(sound->Play("Cat" + std::to_string(category), category, 100));
    }
    // The button is set to Trigger before the pause, to show that Resume sets it back to Active.
    m_pScene->GetBackButton()->SetState("Trigger");
    m_pScene->Pause();
    PlatformControl::AdvanceClock(0);
    for (std::uint32_t category : {0u, 10u, 11u, 12u}) {
        EXPECT_EQ(category <= 10 ? PlatformControl::AudioPlayState::Paused : PlatformControl::AudioPlayState::Playing,
                  State("Cat" + std::to_string(category)))
            << category;
    }
    // Category 11 is paused by hand, since Pause left it playing; Resume takes it up too.
    sound->Pause(11);
    m_pScene->Resume();
    PlatformControl::AdvanceClock(0);
    for (std::uint32_t category : {0u, 10u, 11u, 12u}) {
        // Category 12 was never paused, so it plays all along.
        EXPECT_EQ(PlatformControl::AudioPlayState::Playing, State("Cat" + std::to_string(category))) << category;
    }
    EXPECT_STREQ("Active", m_pScene->GetBackButton()->GetState());
}

// A completed play counts at leaving (badge 7; badge 8 from the fifth); a
// play without an answer counts nothing.
TEST_P(GameActivitySceneTest, LeavingCountsCompletedPlays)
{
    game::GameSaveGameData& record = game::GameSaveGame::s_pSaveGame->Record();
    // A Leave with no TrackCompletion before it counts nothing and gives no badge.
    m_pScene->Leave();
    EXPECT_EQ(0u, record.U32(game::GameSaveGameData::kActivityCompletions));
    EXPECT_FALSE(kafw::BadgeManager::sm_pInstance->m_pBadges[7].awarded);
    for (std::uint32_t play = 1; play <= 5; ++play) {
        SCOPED_TRACE(play);
        // TrackCompletion before each Leave marks the play completed, and each such Leave adds one
        // to the count.
        m_pScene->TrackCompletion();
        m_pScene->Leave();
        EXPECT_EQ(play, record.U32(game::GameSaveGameData::kActivityCompletions));
        EXPECT_TRUE(kafw::BadgeManager::sm_pInstance->m_pBadges[7].awarded);
        // Badge index 8 is given only from the fifth play on.
        EXPECT_EQ(play >= 5, kafw::BadgeManager::sm_pInstance->m_pBadges[8].awarded);
    }
}

TEST_P(GameActivitySceneTest, TheTrainingOverlayFlashesThenIdles)
{
    ka::TileAnimation* const overlay = m_pScene->GetTrainingOverlay();
    // Showing the overlay also queues its script on the scene's sequencer.
    m_pScene->ShowTrainingOverlay(true);
    EXPECT_TRUE(overlay->IsVisible());
    std::vector<std::uint32_t> steps;
    // Each queued step must be a waiting play of the overlay itself; the sequences are collected
    // in order.
    for (auto it = m_pScene->m_Sequencer.Begin(); it != m_pScene->m_Sequencer.End(); ++it) {
        auto const* const step = dynamic_cast<kafw::PlayAnimSequenceSeqItem*>(*it);
        ASSERT_NE(nullptr, step);
        EXPECT_EQ(overlay, step->m_pAnim);
        EXPECT_FALSE(step->m_bDontWait);
        steps.push_back(step->m_sequence);
    }
    EXPECT_EQ((std::vector<std::uint32_t>{ka::HashString("Flash"), ka::HashString("Idle")}), steps);
    // A second show while the script is still queued adds nothing.
    m_pScene->ShowTrainingOverlay(true);
    EXPECT_EQ(2, std::distance(m_pScene->m_Sequencer.Begin(), m_pScene->m_Sequencer.End())) << "not doubled";
    // Hiding makes the overlay invisible; the queue is not checked afterwards.
    m_pScene->ShowTrainingOverlay(false);
    EXPECT_FALSE(overlay->IsVisible());
}

// The voices get their lines when a message starts: building the window (with
// every activity scene) looks up no sound, so no empty name is reported.
TEST_P(GameActivitySceneTest, TheWindowAsksForNoSoundUntilAMessageStarts)
{
    PlatformControl::ClearDebugLines();
    {
        // The window is built and destroyed in its own scope, with no message started.
        game::ActivityInvalidInputWindow window;
    }
    // No debug line may report a failed audio lookup, and nothing may reach the audio log.
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        EXPECT_EQ(std::string::npos, line.find("Failed to find audio")) << line;
    }
    EXPECT_TRUE(PlatformControl::GetAudioLog().empty());
}

}  // namespace
}  // namespace shelltest
