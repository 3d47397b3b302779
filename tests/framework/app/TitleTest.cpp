/*
 * Runs kafw::Title as an application does, on a fresh device with a manual clock. TestTitle adds a
 * sound manager and scene manager after the base Enter, drops the scene manager before the base
 * Leave, and counts calls through its virtual slots. Frame drives HandleInput, Update, Draw and
 * Throttle; Settle runs frames until a scene change and its transition end. The tests check the
 * services Enter makes and Leave destroys, the settings, the frame-rate figure and its printing,
 * throttling, the update delta, and the settings gestures, which need cheats and an idle
 * transition.
 */
#include "framework/app/Title.h"

#include "engine/core/DownloadManager.h"
#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/DebugOverlay.h"
#include "engine/graphics2d/FontManager.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/graphics3d/ModelManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "framework/app/BadgeManager.h"
#include "framework/app/DebugSettingsScene.h"
#include "framework/app/SceneManager.h"
#include "framework/app/ScreenTransition.h"
#include "platform/control/PlatformControl.h"
#include "tests/framework/app/WipeModel.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/OggWriter.h"
#include "tests/support/PackageFolder.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using ka::Fixed;
using kafw::SceneData;

// Button masks as this test presses them through the platform control.
enum : std::uint32_t { kB = 0x20, kLeftShoulder = 0x40, kRightShoulder = 0x80, kHint = 0x200 };

const std::uint32_t kTitleSceneId = 12;
// The only row this manager adds: scene 12, with every next entry 0.
SceneData const kRows[] = {{kTitleSceneId, "Twelve", {0, 0, 0, 0, 0, 0, 0}, 0}};

// A view that takes every input it is offered and counts it.
class CountingView : public ka::Window {
public:
    void Draw() override {}
    bool HandleInput() override
    {
        ++m_uInputs;
        return true;
    }
    std::uint32_t m_uInputs = 0;
};

class TitleScene : public ka::Scene {
public:
    std::uint32_t GetNumViews() override { return 1; }
    // Every index gets the same view.
    ka::Window* GetView(std::uint32_t) override { return &m_view; }
    CountingView m_view;
};

// The title's manager: scene 12 and the framework's; records each DoneScene
// reason and, unless told to only record, carries it out.
class TestManager : public kafw::SceneManager {
public:
    TestManager() { AddSceneData(kRows, 1); }

    bool CreateScene(std::uint32_t id) override
    {
        // The base manager builds its own scenes first, such as the settings scene 3 used below;
        // scene 12 is made here only when it does not.
        if (kafw::SceneManager::CreateScene(id)) {
            return true;
        }
        return id == kTitleSceneId && SetCurrentScene(new TitleScene());
    }
    void DoneScene(kafw::ExitReason::eExitReason reason) override
    {
        m_reasons.push_back(reason);
        // In record-only mode the reason is kept but the scene is not ended, so the gesture tests
        // stay on scene 12.
        if (!m_bRecordOnly) {
            kafw::SceneManager::DoneScene(reason);
        }
    }

    std::vector<std::uint32_t> m_reasons;
    bool m_bRecordOnly = false;
};

// A title as a game derives one: its sound manager and scene manager after
// the base Enter, the scene manager gone before the base Leave. Records the
// calls made through the virtual slots.
class TestTitle : public kafw::Title {
public:
    void Enter() override
    {
        kafw::Title::Enter();
        ka::SoundManager::Create(0, nullptr, nullptr);
        m_pManager.reset(new TestManager());
        // Published as the static instance; Leave clears it before the base Leave runs.
        kafw::SceneManager::sm_pInstance = m_pManager.get();
    }
    void Leave() override
    {
        m_pManager.reset();
        kafw::SceneManager::sm_pInstance = nullptr;
        kafw::Title::Leave();
    }
    void RegisterSettings() override
    {
        ++m_uRegistered;
        kafw::Title::RegisterSettings();
    }
    void ShowSettingsScene() override
    {
        ++m_uShown;
        kafw::Title::ShowSettingsScene();
    }
    void PrintStatistics() override
    {
        ++m_uPrinted;
        kafw::Title::PrintStatistics();
    }

    void SetShownFrameRate(std::uint32_t fps) { m_fps = fps; }

    std::unique_ptr<TestManager> m_pManager;
    std::uint32_t m_uRegistered = 0;
    std::uint32_t m_uShown = 0;
    std::uint32_t m_uPrinted = 0;
};

// A fresh device on the manual clock at 0; the title is entered by the test
// and left at the end.
class TitleTest : public testsupport::DeviceTest {
protected:
    void TearDown() override
    {
        // Buttons are cleared first, and the title is left only if the test entered it and did not
        // leave it.
        PlatformControl::SetButtons(0);
        if (m_bEntered) {
            m_title.Leave();
        }
        DeviceTest::TearDown();
    }

    void Enter()
    {
        m_title.Enter();
        m_bEntered = true;
    }
    void Leave()
    {
        m_title.Leave();
        m_bEntered = false;
    }
    // One frame of ms as the application object runs it, with these buttons held.
    void Frame(std::uint32_t buttons = 0, std::uint32_t ms = 50)
    {
        // Buttons and clock are set before the title's HandleInput reads them.
        PlatformControl::SetButtons(buttons);
        PlatformControl::AdvanceClock(ms);
        m_title.HandleInput();
        m_title.Update();
        m_title.Draw();
        m_title.Throttle();
    }
    // Frames until the scene change is over (at most 100).
    void Settle()
    {
        // Keeps running frames while the sequencer has steps or the transition covers the screen.
        for (int i = 0; i < 100 && (!Manager().GetSequencer().IsEmpty() || Covered()); ++i) {
            Frame();
        }
        ASSERT_TRUE(Manager().GetSequencer().IsEmpty());
        ASSERT_FALSE(Covered());
    }
    // Scene 12 built and shown, as a title's start does.
    void StartTitleScene()
    {
        Manager().SetSceneData(Manager().GetSceneDataFromTable(kTitleSceneId));
        // Creating the scene starts a change; Settle runs it to the end.
        ASSERT_TRUE(Manager().CreateCurrScene());
        Settle();
    }
    // Entered, scene 12 shown, and the manager only recording scene ends.
    void StartRecording(bool cheats)
    {
        PlatformControl::SetCheatsEnabled(cheats);
        Enter();
        StartTitleScene();
        // Set only after the scene is shown, so the gestures under test are recorded without
        // leaving scene 12.
        Manager().m_bRecordOnly = true;
    }
    TestManager& Manager() { return *m_title.m_pManager; }
    static bool Covered() { return kafw::ScreenTransition::Get()->IsFadedOrTransitioning(); }
    TitleScene* CurrentTitleScene()
    {
        // Cast only when the current scene is 12, the only one made as a TitleScene.
        return Manager().GetSceneId() == kTitleSceneId ? static_cast<TitleScene*>(Manager().GetScene()) : nullptr;
    }

    TestTitle m_title;
    bool m_bEntered = false;
};

TEST_F(TitleTest, EnterMakesTheServicesOpensTheTransitionAndReadsInputOnce)
{
    struct Case {
        char const* what;
        bool modelInPackage;
    };
    // Run twice on the same package folder: once with a wipe model in it, once with that file
    // removed.
    for (Case const& c : {Case{"wipe model in a downloaded package", true}, Case{"no wipe model", false}}) {
        SCOPED_TRACE(c.what);
        std::string const package = m_device.Root() + "/Downloads/Pack";
        ASSERT_TRUE(testsupport::WritePackageFolder(package, "ZDK-PKG-0001-00-000001-EN", "Pack", true));
        if (c.modelInPackage) {
            ASSERT_TRUE(testsupport::WriteFile(package + "/Files/ScreenTransition.mmd",
                                               testsupport::WriteModelFile(fwtest::WipeModel(320, 240), false).bytes));
        } else {
            std::remove((package + "/Files/ScreenTransition.mmd").c_str());
        }
        PlatformControl::SetDownloadedPackages({"Pack"});
        // Held before Enter, to show that Enter reads the input state.
        PlatformControl::SetButtons(0x10);

        Enter();
        EXPECT_NE(nullptr, ka::GameHost::s_pGameHost);
        EXPECT_NE(nullptr, ka::PathRegistry::sm_pInstance);
        ASSERT_NE(nullptr, ka::ScreenManager::Get());
        EXPECT_TRUE(ka::ScreenManager::Get()->IsInitialized());
        EXPECT_NE(nullptr, ka::Settings::s_pSettings);
        ASSERT_NE(nullptr, ka::WindowManager::Get());
        ASSERT_NE(nullptr, ka::Input::s_pInput);
        EXPECT_EQ(1u, ka::Input::s_pInput->GetPlayerCount());
        EXPECT_NE(nullptr, ka::FontManager::Get());
        EXPECT_NE(nullptr, ka::DebugOverlay::Get());
        ASSERT_NE(nullptr, ka::DownloadManager::Get());
        EXPECT_EQ(1u, ka::DownloadManager::Get()->GetNumDownloads());
        ASSERT_NE(nullptr, ka::SoundPlayer::m_pSoundPlayer);
        EXPECT_NE(nullptr, kafw::BadgeManager::sm_pInstance);
        EXPECT_NE(nullptr, ka::ModelManager::sm_pInstance);

        // The downloads were on the search paths before the transition looked.
        ASSERT_NE(nullptr, kafw::ScreenTransition::Get());
        // The transition finds the model only when the package is on the search paths, so a model
        // instance here shows the paths were set up first.
        EXPECT_EQ(c.modelInPackage, kafw::ScreenTransition::Get()->GetModelInstance() != nullptr);
        // The transition is the one overlay window, and there are no normal windows yet.
        EXPECT_EQ((ka::WindowManager::WindowList{kafw::ScreenTransition::Get()}),
                  ka::WindowManager::Get()->GetOverlayWindows());
        EXPECT_TRUE(ka::WindowManager::Get()->GetNormalWindows().empty());

        EXPECT_EQ("Audio/", ka::SoundPlayer::m_pSoundPlayer->GetResourceFolder());
        EXPECT_EQ(1u, m_title.m_uRegistered) << "through the virtual slot";
        EXPECT_NE(nullptr, ka::Settings::s_pSettings->Find("Print FPS"));
        EXPECT_EQ(0x10u, ka::Input::s_pInput->GetController(0)->GetCurrentButtons() & 0x10u)
            << "the buttons held at start were read";
        EXPECT_EQ(0u, ka::GameHost::s_pGameHost->m_uFrameCount) << "Enter runs no frame";

        Leave();
        // Reset for the second case, which enters again.
        m_title.m_uRegistered = 0;
        PlatformControl::SetButtons(0);
    }
}

TEST_F(TitleTest, LeaveStopsTheSoundsAndDestroysEveryService)
{
    // Audio under the title path matches the player's Audio/ resource folder, so PlayStreaming
    // finds Tone by name.
    ASSERT_EQ(0, ::mkdir((m_device.TitlePath() + "/Audio").c_str(), 0755));
    ASSERT_TRUE(testsupport::WriteOggTone(m_device.TitlePath() + "/Audio/Tone.ogg", 2000));
    Enter();
    // The tone is played so that Leave has a sound to stop.
    std::uint32_t const id = ka::SoundPlayer::m_pSoundPlayer->PlayStreaming("Tone", nullptr, 100, 100, 0, true);
    ASSERT_NE(0u, id);

    Leave();
    std::vector<PlatformControl::AudioPlay> const log = PlatformControl::GetAudioLog();
    // One audio log entry, in the Stopped state: the tone was stopped when the title was left.
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(PlatformControl::AudioPlayState::Stopped, log[0].state);
    EXPECT_EQ(nullptr, kafw::BadgeManager::sm_pInstance);
    EXPECT_EQ(nullptr, ka::SoundManager::sm_pInstance);
    EXPECT_EQ(nullptr, ka::SoundPlayer::m_pSoundPlayer);
    EXPECT_EQ(nullptr, ka::DownloadManager::sm_pInstance);
    EXPECT_EQ(nullptr, ka::DebugOverlay::Get());
    EXPECT_EQ(nullptr, ka::FontManager::Get());
    EXPECT_EQ(nullptr, ka::GameHost::s_pGameHost);
    EXPECT_EQ(nullptr, kafw::ScreenTransition::Get());
    EXPECT_EQ(nullptr, ka::ModelManager::sm_pInstance);
    EXPECT_EQ(nullptr, ka::WindowManager::Get());
    EXPECT_EQ(nullptr, ka::Settings::s_pSettings);
    EXPECT_EQ(nullptr, ka::ScreenManager::Get());
    EXPECT_EQ(nullptr, ka::Input::s_pInput);
    EXPECT_EQ(nullptr, ka::PathRegistry::sm_pInstance);
}

TEST_F(TitleTest, RegistersTheNineSettingsInTheirGroups)
{
    Enter();
    struct Expect {
        char const* name;
        ka::SettingType::eSettingType type;
        std::int32_t value, minimum, maximum, step;  // whole numbers; Bool: value only
        char const* group;
        std::uint32_t index;  // in its group
    };
    using ST = ka::SettingType;
    Expect const expects[] = {
        {"Sound Duck Amount", ST::U32, 10, 0, 100, 5, "1.Global", 0},
        {"Sound Duck Step", ST::U32, 4, 1, 10, 1, "1.Global", 1},
        {"Background Music Level", ST::U32, 60, 0, 100, 5, "1.Global", 2},
        {"Sound Ramp Up Step", ST::U32, 8, 1, 20, 1, "1.Global", 3},
        {"Throttle Framerate", ST::Bool, 0, 0, 0, 0, "2.Debug", 0},
        {"Erase Save Game", ST::Bool, 0, 0, 0, 0, "2.Debug", 1},
        {"Award All Badges", ST::Bool, 0, 0, 0, 0, "1.Global", 4},
        {"Disable Random Exhaustive Shuffling", ST::Bool, 0, 0, 0, 0, "1.Global", 5},
        {"Print FPS", ST::Bool, 0, 0, 0, 0, "2.Debug", 2},
    };
    ka::Settings const& settings = *ka::Settings::s_pSettings;
    // Nine settings in two groups, six in 1.Global and three in 2.Debug; index is the position
    // within the group, so Award All Badges is fifth in 1.Global, after the four sound settings.
    ASSERT_EQ(2u, settings.GetGroupCount());
    EXPECT_EQ(6u, settings.GetGroups().at("1.Global").size());
    EXPECT_EQ(3u, settings.GetGroups().at("2.Debug").size());
    for (Expect const& e : expects) {
        SCOPED_TRACE(e.name);
        ka::Setting const* const setting = settings.GetSetting(e.group, e.index);
        ASSERT_NE(nullptr, setting);
        EXPECT_STREQ(e.name, setting->m_szName);
        EXPECT_EQ(static_cast<std::uint32_t>(e.type), setting->m_uType);
        EXPECT_EQ(Fixed(e.value), setting->m_rValue);
        EXPECT_EQ(nullptr, setting->m_pNotifier);
        // Only U32 settings carry a range and a step to check.
        if (e.type == ST::U32) {
            EXPECT_EQ(Fixed(e.minimum), setting->m_rMinimum);
            EXPECT_EQ(Fixed(e.maximum), setting->m_rMaximum);
            EXPECT_EQ(Fixed(e.step), setting->m_rStep);
        }
    }
}

TEST_F(TitleTest, FrameRateIsFiguredEveryTwentyFrames)
{
    Enter();
    // Only HandleInput is called; that is enough for the frames to be timed.
    auto frames = [this](std::vector<std::uint32_t> const& times) {
        for (std::uint32_t ms : times) {
            PlatformControl::AdvanceClock(ms);
            m_title.HandleInput();
        }
    };
    // The first figure comes on the 21st frame, over 21 frame times.
    frames(std::vector<std::uint32_t>(20, 50));
    EXPECT_EQ(0u, m_title.GetShownFrameRate());
    frames({50});
    // The first figure: 21 frames of 50 ms take 1050 ms, and 20 × 1000 / 1050 = 19 in whole
    // numbers; the average frame time is 1050 / 20 = 52.
    EXPECT_EQ(20000u / 1050u, m_title.GetShownFrameRate());
    EXPECT_EQ(1050u / 20u, m_title.GetProfiler().m_uAverageFrameTime);

    struct Case {
        char const* what;
        std::vector<std::uint32_t> times;  // the next 20 frame times
        std::uint32_t shown;
    };
    // Ten frames of 30 ms and ten of 70 ms, 1000 ms in all.
    std::vector<std::uint32_t> uneven(10, 30);
    uneven.insert(uneven.end(), 10, 70);
    // Each later figure is 20 × 1000 over the 20 frame times: 1000 ms gives 20, 666 ms (18 × 36 +
    // 18 + 0) gives 30, 60950 ms gives 0, and no time at all gives 0.
    Case const cases[] = {
        {"20 frames in 1000 ms", std::vector<std::uint32_t>(20, 50), 20},
        {"no time at all", std::vector<std::uint32_t>(20, 0), 0},
        {"uneven frames in 1000 ms", uneven, 20},
        {"20 frames in 666 ms", std::vector<std::uint32_t>{36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36,
                                                           36, 36, 36, 36, 18, 0},
         30},
        {"a suspended minute", std::vector<std::uint32_t>{60000, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50,
                                                          50, 50, 50, 50, 50, 50},
         0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint32_t const before = m_title.GetShownFrameRate();
        frames(std::vector<std::uint32_t>(c.times.begin(), c.times.end() - 1));
        EXPECT_EQ(before, m_title.GetShownFrameRate()) << "not before the 20th frame";
        frames({c.times.back()});
        EXPECT_EQ(c.shown, m_title.GetShownFrameRate());
    }
}

TEST_F(TitleTest, PrintsTheFrameRateInItsColourOnlyWithPrintFpsAndCheats)
{
    Enter();
    ka::Vector3 const green(Fixed(0), Fixed(1), Fixed(0));
    ka::Vector3 const yellow(Fixed(1), Fixed(1), Fixed(0));
    ka::Vector3 const white(Fixed(1), Fixed(1), Fixed(1));
    struct Case {
        std::uint32_t fps;
        ka::Vector3 colour;
    };
    // 30 and above is green, 20 to 29 yellow, below 20 white.
    Case const cases[] = {{60, green}, {30, green}, {29, yellow}, {20, yellow}, {19, white}, {0, white}};
    ka::Settings::s_pSettings->SetBoolValue("Print FPS", true);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.fps);
        m_title.SetShownFrameRate(c.fps);
        // Each call adds one non-persistent screen string, FPS: n, at the end of the list.
        m_title.PrintStatistics();
        std::vector<ka::DebugString> const& strings = ka::DebugOverlay::Get()->GetScreenStrings();
        ASSERT_FALSE(strings.empty());
        EXPECT_EQ("FPS: " + std::to_string(c.fps), strings.back().m_Text);
        EXPECT_EQ(c.colour, strings.back().m_Color);
        EXPECT_EQ(0u, strings.back().m_uPersistent);
    }

    ka::Settings::s_pSettings->SetBoolValue("Print FPS", false);
    std::size_t const count = ka::DebugOverlay::Get()->GetScreenStrings().size();
    m_title.PrintStatistics();
    EXPECT_EQ(count, ka::DebugOverlay::Get()->GetScreenStrings().size()) << "Print FPS off";

    // Draw prints only with cheats on.
    struct DrawCase {
        bool cheats;
        std::uint32_t printed;
    };
    for (DrawCase const& d : {DrawCase{false, 0}, DrawCase{true, 1}}) {
        SCOPED_TRACE(d.cheats ? "cheats" : "no cheats");
        PlatformControl::SetCheatsEnabled(d.cheats);
        m_title.m_uPrinted = 0;
        // Draw calls PrintStatistics through the virtual slot only with cheats on, and presents
        // the frame either way.
        m_title.Draw();
        EXPECT_EQ(d.printed, m_title.m_uPrinted);
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        EXPECT_TRUE(PlatformControl::GetLastFrame(rgba, width, height)) << "the frame was presented";
    }
}

TEST_F(TitleTest, ThrottleSleepsOutTheRestOfTheFrame)
{
    struct Case {
        char const* what;
        bool on;
        std::uint8_t rate;
        std::uint32_t frameMs;  // time taken by the frame after the first
        std::uint32_t slept;
    };
    // At rate 20 a frame has 50 ms, so a 30 ms frame sleeps 20 and longer frames do not sleep; at
    // rate 60 it has 1000 / 60 = 16 ms, so a 10 ms frame sleeps 6.
    Case const cases[] = {
        {"rate 20, a 30-ms frame", true, 20, 30, 20},
        {"rate 20, a 50-ms frame", true, 20, 50, 0},
        {"rate 20, a 70-ms frame", true, 20, 70, 0},
        {"rate 60, a 10-ms frame", true, 60, 10, 6},
        {"off", false, 20, 30, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TestTitle title;  // the last throttle time lives as long as the title
        title.Enter();
        ka::Settings::s_pSettings->SetBoolValue("Throttle Framerate", c.on);
        // Set on the host after Enter has created it.
        ka::GameHost::s_pGameHost->m_uTargetFrameRate = c.rate;
        PlatformControl::AdvanceClock(100);
        std::uint32_t const start = PlatformControl::GetClock();

        // With throttling on, the first call only records the clock, 100; with it off, nothing is
        // recorded.
        title.Throttle();
        EXPECT_EQ(start, PlatformControl::GetClock()) << "the first call never sleeps";
        EXPECT_EQ(c.on ? 100u : 0u, title.GetLastFrameMs());

        PlatformControl::AdvanceClock(c.frameMs);
        title.Throttle();
        EXPECT_EQ(start + c.frameMs + c.slept, PlatformControl::GetClock());
        // The recorded time becomes the clock after the sleep.
        EXPECT_EQ(c.on ? 100u + c.frameMs + c.slept : 0u, title.GetLastFrameMs());
        title.Leave();
        // Clock back to 0 so that each case starts at 100.
        PlatformControl::SetClock(0);
    }
}

TEST_F(TitleTest, UpdateHandsOnTheFrameDeltaAndReplacesALongOne)
{
    Enter();
    struct Case {
        std::uint32_t frameMs;
        std::uint8_t frameStep;
        std::uint32_t delta;
    };
    // A delta up to 1000 ms is passed on as it is; a longer one is replaced, by 16 with frame step
    // 1 and by 50 with frame step 3.
    Case const cases[] = {{50, 1, 50}, {1000, 1, 1000}, {1001, 1, 16}, {60000, 3, 50}, {0, 3, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.frameMs);
        // Each case sets the frame step, while the clock keeps advancing from the previous case.
        ka::GameHost::s_pGameHost->m_uFrameStep = c.frameStep;
        PlatformControl::AdvanceClock(c.frameMs);
        m_title.HandleInput();
        EXPECT_EQ(c.delta, m_title.Update());
    }
}

TEST_F(TitleTest, SettingsGesturesReachTheSettingsSceneWhichReturns)
{
    PlatformControl::SetCheatsEnabled(true);
    Enter();
    StartTitleScene();

    // Both shoulders held, then the hint button.
    Frame(kLeftShoulder | kRightShoulder);
    Frame(kLeftShoulder | kRightShoulder | kHint);
    EXPECT_EQ(1u, m_title.m_uShown);
    // One DoneScene with reason 1 is recorded and, outside record-only mode, carried out, so the
    // settings scene follows.
    EXPECT_EQ(std::vector<std::uint32_t>{1}, Manager().m_reasons);
    // An empty frame releases the buttons before the change is settled.
    Frame();
    Settle();
    EXPECT_EQ(3u, Manager().GetSceneId());
    EXPECT_NE(nullptr, dynamic_cast<kafw::DebugSettingsScene*>(Manager().GetScene()));

    // The gesture again does nothing there.
    Frame(kLeftShoulder | kRightShoulder);
    Frame(kLeftShoulder | kRightShoulder | kHint);
    EXPECT_EQ(2u, m_title.m_uShown);
    // ShowSettingsScene is still called, but in the settings scene it ends no scene.
    EXPECT_EQ(std::vector<std::uint32_t>{1}, Manager().m_reasons);
    Frame();

    // B at the list of groups leaves; the scene left comes back.
    Frame(kB);
    Frame();
    Settle();
    EXPECT_EQ(kTitleSceneId, Manager().GetSceneId());
    EXPECT_EQ(kTitleSceneId, Manager().GetSceneDataFromTable(kTitleSceneId).id);
    EXPECT_EQ(0u, Manager().GetSceneDataFromTable(kTitleSceneId).next[1]) << "the table is unchanged";

    // The long press in the corner.
    PlatformControl::InjectTouch(100, 318, 238);
    Frame();
    // 61 frames of 50 ms: the press lasts 3050 ms before the release.
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    PlatformControl::InjectTouch(0, 318, 238);
    Frame();
    Frame();
    Settle();
    EXPECT_EQ(3u, Manager().GetSceneId());
}

TEST_F(TitleTest, ShoulderGestureNeedsBothShouldersHeldBeforeTheHint)
{
    StartRecording(true);
    struct Case {
        char const* what;
        std::vector<std::uint32_t> buttons;  // per frame
        std::uint32_t shown;
    };
    std::uint32_t const both = kLeftShoulder | kRightShoulder;
    // The shoulders must be held a frame before the hint is pressed; one shoulder is not enough,
    // and a hint held on fires only once.
    Case const cases[] = {
        {"shoulders, then hint", {both, both | kHint}, 1},
        {"all at once", {both | kHint}, 0},
        {"one shoulder", {kLeftShoulder, kLeftShoulder | kHint}, 0},
        {"hint held on", {both, both | kHint, both | kHint}, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_title.m_uShown = 0;
        for (std::uint32_t buttons : c.buttons) {
            Frame(buttons);
        }
        // A frame with no buttons ends each case, so the next one starts with everything released.
        Frame();
        EXPECT_EQ(c.shown, m_title.m_uShown);
    }
}

TEST_F(TitleTest, CornerGestureNeedsAPressOverThreeSecondsReleasedInTheCorner)
{
    StartRecording(true);
    struct Case {
        char const* what;
        std::uint32_t heldFrames;  // 50-ms frames from the press to the release
        std::uint16_t x, y;        // of the release
        std::uint32_t shown;
    };
    // 3050 ms qualifies and 3000 does not, so the press must last over three seconds; a release at
    // x 300 or y 220 is outside the corner.
    Case const cases[] = {
        {"3050 ms in the corner", 61, 318, 238, 1},
        {"3000 ms in the corner", 60, 318, 238, 0},
        {"3050 ms, left of the corner", 61, 300, 238, 0},
        {"3050 ms, above the corner", 61, 318, 220, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_title.m_uShown = 0;
        PlatformControl::InjectTouch(100, c.x, c.y);
        for (std::uint32_t i = 0; i < c.heldFrames; ++i) {
            Frame();
        }
        // The two frames after the release must not add to the count.
        PlatformControl::InjectTouch(0, c.x, c.y);
        Frame();
        Frame();
        Frame();
        EXPECT_EQ(c.shown, m_title.m_uShown) << "on the release frame only";
    }
}

TEST_F(TitleTest, NoWindowInputNorGestureWhileTheTransitionIsBusyOrWithoutCheats)
{
    // Cheats are off for the first part.
    StartRecording(false);
    TitleScene* const scene = CurrentTitleScene();
    ASSERT_NE(nullptr, scene);
    std::uint32_t const both = kLeftShoulder | kRightShoulder;

    // Without cheats the windows get the input, the gesture does nothing.
    std::uint32_t inputs = scene->m_view.m_uInputs;
    Frame(both);
    Frame(both | kHint);
    EXPECT_EQ(0u, m_title.m_uShown);
    // Each frame's input went to the view.
    EXPECT_EQ(inputs + 2, scene->m_view.m_uInputs);

    // While a fade runs, nothing takes input, but the clock, statistics and input state go on.
    PlatformControl::SetCheatsEnabled(true);
    // The 500 ms fade still runs through the three 50 ms frames below.
    kafw::ScreenTransition::Get()->FadeOut(500);
    ASSERT_TRUE(Covered());
    inputs = scene->m_view.m_uInputs;
    // Counts taken before the faded frames, to show that both still advance.
    std::uint32_t const frames = ka::GameHost::s_pGameHost->m_uFrameCount;
    std::uint32_t const samples = m_title.GetProfiler().m_uFrameCount;
    Frame(0);
    Frame(both);
    Frame(both | kHint);
    EXPECT_EQ(0u, m_title.m_uShown);
    EXPECT_EQ(inputs, scene->m_view.m_uInputs);
    EXPECT_EQ(frames + 3, ka::GameHost::s_pGameHost->m_uFrameCount);
    EXPECT_NE(samples, m_title.GetProfiler().m_uFrameCount);
    // The hint pressed in the last frame shows as triggered, so the input state is updated while
    // the windows get nothing.
    EXPECT_EQ(kHint, ka::Input::s_pInput->GetController(0)->GetTriggeredButtons(kHint));
}

TEST_F(TitleTest, ShowSettingsSceneDoesNothingInTheSettingsScene)
{
    Enter();
    // Record-only, so a call that ends the scene shows up only as a recorded reason.
    Manager().m_bRecordOnly = true;
    // Nor without a scene, as between the steps of a change.
    Manager().SetSceneData(Manager().GetSceneDataFromTable(kTitleSceneId));
    // Scene data is set but no scene is built, so the call does nothing.
    m_title.ShowSettingsScene();
    EXPECT_TRUE(Manager().m_reasons.empty());
    EXPECT_EQ(0u, Manager().GetSceneData().next[1]);

    StartTitleScene();
    // Row 3 is the settings scene, where the call does nothing.
    Manager().SetSceneData(Manager().GetSceneDataFromTable(3));
    m_title.ShowSettingsScene();
    EXPECT_TRUE(Manager().m_reasons.empty());

    Manager().SetSceneData(Manager().GetSceneDataFromTable(kTitleSceneId));
    m_title.ShowSettingsScene();
    // Only in scene 12 does the call ask for DoneScene, with reason 1, and set next[1] to the
    // settings scene 3.
    EXPECT_EQ(std::vector<std::uint32_t>{1}, Manager().m_reasons);
    EXPECT_EQ(3u, Manager().GetSceneData().next[1]) << "on the manager's copy of the row";
}

}  // namespace
