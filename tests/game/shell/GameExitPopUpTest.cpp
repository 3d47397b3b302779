/*
 * Tests the exit prompt on the scene manager fixture, with scene 41 current and the scene paused
 * before the prompt opens. Each test drives the prompt a frame at a time through PlatformControl's
 * buttons and touches. It then checks the window state, the selection and the input lock, the
 * sounds requested from the audio service or playing in a sound category, and what the scene
 * manager or platform does after an answer. The fixture's TearDown closes a prompt still open
 * before destroying it, and then hands over to the scene manager's own TearDown.
 */
#include "game/shell/GameExitPopUp.h"

#include "tests/game/shell/GameSceneManagerFixture.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/Button.h"
#include "platform/AppManager.h"
#include "platform/control/PlatformControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shelltest {
namespace {

// Fixed-point type that positions and depths are compared in, so Fixed(60) builds an expected
// value from a whole number.
typedef ka::FixedPoint<long, 16u> Fixed;

// Button bits passed as one mask to PlatformControl::SetButtons; a case can press several at once
// by or-ing them.
enum : std::uint32_t {
    kRight = 0x4,
    kA = 0x10,
    kB = 0x20,
    kLeftShoulder = 0x40,
    kMenu = 0x100,
    kHint = 0x200,
    kUp = 0x1,
};

// The prompt with its steps in view.
class TestExitPopUp : public game::GameExitPopUp {
public:
    // Exposes the prompt's own sequencer so tests can see the steps it queues (HasSeqID, IsEmpty),
    // apart from the scene manager's sequencer.
    kafw::Sequencer& Steps() { return m_sequencer; }
};

// The scene manager's fixture with scene 41 current and a prompt opened over
// it as the scene manager does: the scene paused, the prompt opened as a
// normal window and told where Yes leads (GetNextScene(0): 64 for 41).
class GameExitPopUpTest : public GameSceneManagerTest {
protected:
    void SetUp() override
    {
        GameSceneManagerTest::SetUp();
        // Writes the files for the prompt's sounds, voice line and music, so that asking the audio
        // service to play them finds a file.
        for (char const* name : {"h_OROM_PromptSfx_6", "h_OROM_DefaultClickSfx_6", "h_OROM_MenuSelectSfx_6"}) {
            WriteOgg(std::string("SFX/") + name + ".ogg", 200);
        }
        WriteOgg("Dialogue/GVNA313.ogg", 300);
        WriteOgg("Music/MUS_Gorvath_Minigames.ogg", 60000);
        // Only these scenes may be built: the current scene 41 and 64, where Yes leads from it.
        m_pManager->m_Buildable = {41, 64};
        Start(41);
        m_pManager->PlayScene();
        // The prompt is only constructed here; each test opens it through OpenPrompt, or calls
        // ExitPrompt directly when the window is not needed.
        m_pPopUp.reset(new TestExitPopUp());
    }
    void TearDown() override
    {
        // A prompt still open is closed through the window manager before the unique_ptr destroys
        // it.
        if (m_pPopUp && m_pPopUp->GetWindowState() != ka::Window::eClosed) {
            ka::WindowManager::Get()->CloseWindow(m_pPopUp.get());
        }
        m_pPopUp.reset();
        GameSceneManagerTest::TearDown();
    }

    // Pauses first, then opens the window, then sets the destination. This is the same order the
    // fixture's comment gives for the scene manager.
    void OpenPrompt(std::uint32_t destination)
    {
        m_pManager->PauseScene();
        ka::WindowManager::Get()->OpenWindow(m_pPopUp.get(), false);
        m_pPopUp->ExitPrompt(destination);
    }
    // A frame with these buttons down (pressed on the frame they go down); the prompt's answer.
    bool Press(std::uint32_t buttons)
    {
        PlatformControl::SetButtons(buttons);
        // Only the frame with the buttons down is reported. The following frame with them up lets
        // the next Press count as a new press.
        bool const used = Frame([this] { return m_pPopUp->HandleInput(); });
        PlatformControl::SetButtons(0);
        Frame([this] { return m_pPopUp->HandleInput(); });
        return used;
    }
    bool Tap(std::uint16_t x, std::uint16_t y)
    {
        // The touch goes down for one frame and is lifted at the same point on the next, mirroring
        // Press.
        PlatformControl::InjectTouch(100, x, y);
        bool const used = Frame([this] { return m_pPopUp->HandleInput(); });
        PlatformControl::InjectTouch(0, x, y);
        Frame([this] { return m_pPopUp->HandleInput(); });
        return used;
    }
    // Plays the audio service was asked for whose file holds name.
    static std::vector<PlatformControl::AudioPlay> Plays(std::string const& name)
    {
        // Matches by substring, so a folder prefix and the extension do not matter. The log covers
        // the whole run, so callers compare counts taken before and after an action.
        std::vector<PlatformControl::AudioPlay> plays;
        for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
            if (play.file.find(name) != std::string::npos) {
                plays.push_back(play);
            }
        }
        return plays;
    }
    // True only while a sound of exactly this name is playing in the category. Unlike Plays, this
    // sees what is sounding now, not what was ever requested.
    static bool CategoryPlays(std::uint32_t category, std::string const& name)
    {
        for (ka::SoundData const& entry : ka::SoundManager::sm_pInstance->GetCategory(category)->GetSounds()) {
            if (entry.m_pSound->GetName() == name && entry.m_pSound->IsPlaying()) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<TestExitPopUp> m_pPopUp;
};

TEST_F(GameExitPopUpTest, ButtonsAndCaptionStandOnTheLayoutsPoints)
{
    kafw::Button* const yes = m_pPopUp->GetYesButton();
    kafw::Button* const no = m_pPopUp->GetNoButton();
    EXPECT_EQ(1, yes->m_iId);
    EXPECT_EQ(2, no->m_iId);
    EXPECT_TRUE(yes->IsEnabled());
    EXPECT_TRUE(no->IsEnabled());
    EXPECT_EQ(ka::Vector3(Fixed(60), Fixed(100), Fixed(10)), yes->GetPosition());
    EXPECT_EQ(ka::Vector3(Fixed(180), Fixed(100), Fixed(10)), no->GetPosition());
    ka::TileAnimation const* caption = m_pPopUp->GetCaption();
    EXPECT_EQ(Fixed(160), caption->GetPosition().x);
    EXPECT_EQ(Fixed(40), caption->GetPosition().y);
    EXPECT_EQ(Fixed(10), caption->GetDepth());
    EXPECT_EQ(ka::ScreenManager::Get(), m_pPopUp->GetScreen());

    // Each is the other's neighbour in every direction but up and down.
    m_pPopUp->Select(yes);
    // Navigate is asked for Yes's neighbours: right and up both give No, and the left shoulder
    // gives Yes.
    EXPECT_EQ(no, m_pPopUp->Navigate(kafw::eMenuRight));
    EXPECT_EQ(no, m_pPopUp->Navigate(kafw::eMenuUp));
    EXPECT_EQ(yes, m_pPopUp->Navigate(kafw::eMenuLeftShoulder));
}

TEST_F(GameExitPopUpTest, OpenUnlocksAndShowsBothButtonsActive)
{
    // Input is locked before opening to show that opening clears the lock.
    m_pPopUp->LockInput();
    OpenPrompt(58);
    EXPECT_EQ(ka::Window::eOpen, m_pPopUp->GetWindowState());
    EXPECT_FALSE(m_pPopUp->IsInputLocked());
    EXPECT_STREQ("Active", m_pPopUp->GetYesButton()->GetState());
    EXPECT_STREQ("Active", m_pPopUp->GetNoButton()->GetState());
    EXPECT_TRUE(m_pManager->GetScene()->IsPaused());
}

TEST_F(GameExitPopUpTest, TheCaptionSaysWhereYesLeads)
{
    struct {
        std::uint32_t destination;
        char const* sequence;
    } const cases[] = {{58, "Main"}, {59, "Activity"}, {1, "Exit"}, {64, "Exit"}, {58, "Main"}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.destination);
        m_pPopUp->ExitPrompt(c.destination);
        EXPECT_EQ(c.destination, m_pPopUp->GetDestination());
        EXPECT_EQ(ka::HashString(c.sequence), m_pPopUp->GetCaption()->m_uCurrentSequenceHash);
    }
}

// The prompt's sound, then its voice line once the sound has ended, both in
// category 11, which pausing the scene leaves running.
TEST_F(GameExitPopUpTest, PromptSoundThenVoiceLineInTheMenuCategory)
{
    OpenPrompt(64);
    bool promptHeard = false;
    bool lineHeard = false;
    // Over 40 frames the two never sound together, and the line never starts before the prompt
    // sound has been heard. Only one request for the line is allowed, and the prompt's steps must
    // all have run.
    for (int i = 0; i < 40; ++i) {
        Frame();
        bool const prompt = CategoryPlays(11, "h_OROM_PromptSfx_6");
        bool const line = CategoryPlays(11, "GVNA313");
        EXPECT_FALSE(prompt && line);
        EXPECT_FALSE(line && !promptHeard) << "the line waits for the sound";
        promptHeard = promptHeard || prompt;
        lineHeard = lineHeard || line;
    }
    EXPECT_TRUE(promptHeard);
    EXPECT_TRUE(lineHeard);
    EXPECT_EQ(1u, Plays("GVNA313").size());
    EXPECT_TRUE(m_pPopUp->Steps().IsEmpty());
}

TEST_F(GameExitPopUpTest, OtherButtonsAndTapsBesideTheButtonsOnlyClick)
{
    OpenPrompt(64);
    struct {
        char const* name;
        std::uint32_t buttons;
        std::uint16_t x;  // a tap when not 0
        std::uint16_t y;
    } const cases[] = {
        {"right", kRight, 0, 0},   {"up", kUp, 0, 0},     {"shoulder", kLeftShoulder, 0, 0},
        {"menu", kMenu, 0, 0},     {"hint", kHint, 0, 0}, {"tap between", 0, 140, 110},
        {"tap below", 0, 70, 200},
    };
    // Each case starts from the same open prompt: no selection and input unlocked.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The category has one slot: the last click ends first.
        for (int i = 0; i < 20 && !ka::SoundManager::sm_pInstance->GetCategory(11)->GetSounds().empty(); ++i) {
            Frame();
        }
        std::size_t const clicks = Plays("h_OROM_DefaultClickSfx_6").size();
        if (c.x != 0) {
            Tap(c.x, c.y);
        } else {
            // Presses must report the input as used; taps are not checked for this.
            EXPECT_TRUE(Press(c.buttons));
        }
        std::vector<PlatformControl::AudioPlay> const played = Plays("h_OROM_DefaultClickSfx_6");
        // Exactly one new click at priority 99 is allowed per case, whether the input was a stray
        // button or a tap beside the buttons.
        ASSERT_EQ(clicks + 1, played.size());
        EXPECT_EQ(99u, played.back().priority);
        EXPECT_EQ(nullptr, m_pPopUp->GetSelected()) << "the selection does not move";
        EXPECT_FALSE(m_pPopUp->IsInputLocked());
        EXPECT_EQ(ka::Window::eOpen, m_pPopUp->GetWindowState());
    }
    EXPECT_TRUE(m_pManager->GetScene()->IsPaused());
    // The scene manager queued nothing, so no case started leaving the scene.
    EXPECT_TRUE(m_pManager->GetSequencer().IsEmpty());
}

// Yes (A or a tap on it) stops the music and the game's sounds at once, then
// ends the scene with reason 0 and closes; a second A is swallowed.
TEST_F(GameExitPopUpTest, YesEndsTheScene)
{
    // Runs twice: once with A, and once with a touch at (70, 110), a point on Yes.
    for (bool const tap : {false, true}) {
        SCOPED_TRACE(tap ? "tap" : "A");
        OpenPrompt(64);
        // A sound played in category 1 stands for the game's own sounds, which Yes must stop along
        // with the background music.
        ka::StreamingSound voice("MUS_Gorvath_Minigames", true);
        ka::SoundManager::sm_pInstance->Play(&voice, 1, false);
        ASSERT_TRUE(m_pManager->GetBackgroundMusic().IsPlaying());
        ASSERT_TRUE(voice.IsPlaying());

        PlatformControl::SetButtons(tap ? 0u : static_cast<std::uint32_t>(kA));
        if (tap) {
            PlatformControl::InjectTouch(100, 70, 110);
        }
        EXPECT_FALSE(Frame([this] { return m_pPopUp->HandleInput(); })) << "the base menu finds input locked";
        EXPECT_EQ(1, m_pPopUp->GetSelectedId());
        EXPECT_TRUE(m_pPopUp->IsInputLocked());
        EXPECT_FALSE(m_pManager->GetBackgroundMusic().IsPlaying());
        EXPECT_FALSE(voice.IsPlaying());
        // On the frame of the answer the prompt queues one step with id 666.
        EXPECT_EQ(1u, m_pPopUp->Steps().HasSeqID(666));

        PlatformControl::SetButtons(0);
        PlatformControl::InjectTouch(0, 70, 110);
        Frame([this] { return m_pPopUp->HandleInput(); });
        // A second A reports the input as used, yet the count of 666 steps stays at one.
        EXPECT_TRUE(Press(kA)) << "swallowed";
        EXPECT_EQ(1u, m_pPopUp->Steps().HasSeqID(666));

        for (int i = 0; i < 40 && m_pPopUp->GetWindowState() != ka::Window::eClosed; ++i) {
            Frame();
        }
        EXPECT_EQ(ka::Window::eClosed, m_pPopUp->GetWindowState());
        // The manager's next scene data is checked before Settle, while the switch is still
        // pending.
        EXPECT_EQ(64u, m_pManager->GetNextSceneData().id) << "exit reason 0";
        Settle();
        EXPECT_EQ(64u, m_pManager->GetSceneId());
        EXPECT_TRUE(CAppManager::Instance()->TakeRequests().empty());

        // Makes 41 buildable and starts it again, so the tap round begins from scene 41 playing,
        // as the first round did.
        m_pManager->m_Buildable.insert(41);
        Start(41);
        m_pManager->PlayScene();
    }
}

TEST_F(GameExitPopUpTest, YesOutOfTheGameAsksThePlatformToEndIt)
{
    OpenPrompt(1);
    // Drops earlier platform requests so only what Yes asks for is counted.
    CAppManager::Instance()->TakeRequests();
    Press(kA);
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    // The title's exit reason is 0, and the only request is a single kPop. Scene 41 stays current
    // with no leave entry in the journal.
    EXPECT_EQ(0u, m_pManager->GetTitleExitReason());
    std::vector<CAppManager::tRequest> const requests = CAppManager::Instance()->TakeRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(CAppManager::tRequest::kPop, requests[0].kind);
    EXPECT_EQ(41u, m_pManager->GetSceneId()) << "the title ends the scene on its way out";
    EXPECT_FALSE(m_journal.Has("leave 41#1"));
}

// No (B or a tap on it) resumes the scene and closes, leaving the music.
TEST_F(GameExitPopUpTest, NoResumesTheScene)
{
    for (bool const tap : {false, true}) {
        SCOPED_TRACE(tap ? "tap" : "B");
        OpenPrompt(64);
        if (tap) {
            // (190, 105) is a point on No.
            Tap(190, 105);
        } else {
            Press(kB);
        }
        EXPECT_EQ(2, m_pPopUp->GetSelectedId());
        EXPECT_TRUE(m_pManager->GetBackgroundMusic().IsPlaying());
        for (int i = 0; i < 40 && m_pPopUp->GetWindowState() != ka::Window::eClosed; ++i) {
            Frame();
        }
        EXPECT_EQ(ka::Window::eClosed, m_pPopUp->GetWindowState());
        EXPECT_FALSE(m_pManager->GetScene()->IsPaused());
        EXPECT_EQ(41u, m_pManager->GetSceneId());
        EXPECT_TRUE(m_pManager->GetSequencer().IsEmpty());
        EXPECT_EQ(tap ? 2u : 1u, Plays("h_OROM_MenuSelectSfx_6").size());
    }
}

TEST_F(GameExitPopUpTest, BackLocksAndCloses)
{
    OpenPrompt(64);
    // Back is called directly, without going through input handling.
    m_pPopUp->Back();
    EXPECT_TRUE(m_pPopUp->IsInputLocked());
    for (int i = 0; i < 40 && m_pPopUp->GetWindowState() != ka::Window::eClosed; ++i) {
        Frame();
    }
    EXPECT_EQ(ka::Window::eClosed, m_pPopUp->GetWindowState()) << "after the prompt's sounds";
    EXPECT_TRUE(m_pManager->GetScene()->IsPaused()) << "nothing resumed";
}

}  // namespace
}  // namespace shelltest
