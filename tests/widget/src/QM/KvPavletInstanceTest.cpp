/*
 * Tests the widget shell through its lifecycle: CreateApp or a direct instance, then Enter, Update
 * or Frame, Suspend and Resume, and Exit. Each test drives the fake platform through
 * PlatformControl hooks before or between those calls. It then checks the singletons Enter creates
 * and Exit destroys, the working directory, input state and frame times. It also reads captured
 * stdout, where the printed banners and listener registrations must come in a fixed order.
 * ProbePavlet records every elapsed time given to Frame, so the frame clock can be checked across
 * a suspension. Input() may be used only between Enter and Exit, because Exit destroys the
 * InputManager singleton.
 */
#include "widget/src/QM/KvPavletInstance.h"

#include "platform/AccelerometerMPI.h"
#include "platform/JSonFile.h"
#include "platform/control/PlatformControl.h"
#include "tests/widget/WidgetTest.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/BaseFramework/InputManager.h"
#include "widget/Src/ConfigSystem/CameraConfig.h"
#include "widget/Src/External/waf/WafArchiveManager.h"
#include "widget/Src/MediaCenter/Archive.h"
#include "tests/support/BinaryWriter.h"
#include "widget/src/MicManager.h"
#include "widget/src/Microphone.h"
#include "tests/support/WaveWriter.h"
#include "widget/Src/Sound/AudioDevice.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace {

using widgettest::CurrentDirectory;
using widgettest::InOrder;
using widgettest::RealPath;
using widgettest::StdoutCapture;
typedef std::vector<std::string> Lines;

// Returns the manually managed InputManager singleton, which exists only between Enter and Exit.
InputManager& Input()
{
    return Singleton<InputManager, Tag_Singleton_Manual>::sInstance();
}

// The recorder's shell, with the elapsed time of each frame kept.
class ProbePavlet : public KvPavletInstance {
public:
    // Built with no parameter object, like CreateApp(nullptr).
    ProbePavlet() : KvPavletInstance(nullptr) {}
    // Records the elapsed time before forwarding, so the real frame work still runs.
    void Frame(std::uint32_t elapsedMs) override
    {
        frames.push_back(elapsedMs);
        KvPavletInstance::Frame(elapsedMs);
    }
    using KvPavletInstance::Frame;
    std::vector<std::uint32_t> frames;
};

class KvPavletInstanceTest : public widgettest::WidgetTest {};

TEST_F(KvPavletInstanceTest, CreateAppSharesTheParameterObjectUntilTheShellDies)
{
    boost::shared_ptr<RAZ::CJSonFile> params(new RAZ::CJSonFile());
    {
        boost::shared_ptr<CAppInterface> app = CreateApp(&params);
        ASSERT_TRUE(app);
        // The count is two: the local pointer and the reference the created shell keeps.
        EXPECT_EQ(2, params.use_count());
        KvPavletInstance* pavlet = dynamic_cast<KvPavletInstance*>(app.get());
        ASSERT_NE(nullptr, pavlet);
        EXPECT_EQ(params.get(), pavlet->GetParams());
        EXPECT_EQ(pavlet, GetTheApp());
        EXPECT_EQ(pavlet, KvWidgetInstance::GetActiveInstance());
        StdoutCapture out;
        app->Enter();
        app->Update();
        app->Exit();
        // Exit does not release the parameter object; only destroying the shell at the end of this
        // scope brings the count back to one.
        EXPECT_EQ(2, params.use_count());
    }
    EXPECT_EQ(1, params.use_count());

    boost::shared_ptr<CAppInterface> bare = CreateApp(nullptr);
    EXPECT_EQ(nullptr, dynamic_cast<KvWidgetInstance&>(*bare).GetParams());
}

TEST_F(KvPavletInstanceTest, EnterRegistersListenersOnTheTitlePathAndExitUndoesIt)
{
    std::string const before = CurrentDirectory();
    boost::shared_ptr<CAppInterface> app = CreateApp(nullptr);
    StdoutCapture out;
    app->Enter();
    // Enter changes the working directory to the resolved title path; Exit restores the previous
    // one.
    EXPECT_EQ(RealPath(m_device.TitlePath()), CurrentDirectory());
    Zendrak::Ostral::CAccelerometerMPI accelerometer;
    // Enter configures the accelerometer, and both rate and mode are expected to read 3
    // afterwards.
    EXPECT_EQ(3u, accelerometer.GetAccelerometerRate());
    EXPECT_EQ(3u, accelerometer.GetAccelerometerMode());
    ASSERT_NE(nullptr, (Singleton<MicManager, Tag_Singleton_Manual>::sInstancePtr()));
    EXPECT_EQ(7, (Singleton<MicManager, Tag_Singleton_Manual>::sInstance().stepLoadFrequency()));
    app->Exit();
    EXPECT_EQ(before, CurrentDirectory());
    EXPECT_EQ(nullptr, (Singleton<MicManager, Tag_Singleton_Manual>::sInstancePtr()));
    EXPECT_EQ(nullptr, (Singleton<InputManager, Tag_Singleton_Manual>::sInstancePtr()));

    Lines const lines = out.Lines();
    // InOrder checks that these lines appear in this relative order among everything printed;
    // called with a single line, it only checks that the line is present.
    EXPECT_TRUE(InOrder(lines, {"Widgets----Enter Pavlet------", "PV End SetGameManager(manager);",
                                "Register gPowerListener ", "Register gEventListerner ", "Register gTouchListener ",
                                "Register gAccelerometerListener ", "PV Enter GameManager::Destroy()",
                                "before delete XFontManager", "after delete XFontManager"}));
    ASSERT_FALSE(lines.empty());
    // The Exit banner must be the very last output, after GameManager and the font manager are
    // torn down.
    EXPECT_EQ("Widgets----Exit Pavlet------", lines.back());
}

TEST_F(KvPavletInstanceTest, StartUpLoadsTheConfigurationAndBuildsTheArchive)
{
    // Writes a camera configuration that names the archive data file, so Enter has a value to load
    // into CameraConfig.
    ASSERT_TRUE(testsupport::WriteTextFile(m_device.MakePath("Title/res/CamCfg.xml"), R"(<CamCfg>
  <Node name="Archive" nodeType="childNode">
    <P nodeType="nodeProperty"><V name="ArchiveDataFileName" type="string" value="MdlData.bin"/></P>
  </Node>
</CamCfg>)"));
    ProbePavlet pavlet;
    StdoutCapture out;
    pavlet.Enter();
    std::string name;
    EXPECT_TRUE((Singleton<CameraConfig, Tag_Singleton_Manual>::sInstance().getProperty_String(
        "Archive.ArchiveDataFileName", name)));
    EXPECT_EQ("MdlData.bin", name);
    Archive* archive = Singleton<MicManager, Tag_Singleton_Manual>::sInstance().GetArchiver();
    EXPECT_FALSE(archive->mMusicUploadPath.empty());
    EXPECT_TRUE(archive->mPhotoUploadPath.empty());
    EXPECT_EQ(archive->mTitlePath + "/", m_device.TitlePath() + "/");
    WafArchiveManager* waf = Singleton<WafArchiveManager, Tag_Singleton_Manual>::sInstancePtr();
    ASSERT_NE(nullptr, waf);
    // The test expects no compressed archive in the first slot after Enter, even with the data
    // file named.
    EXPECT_EQ(nullptr, waf->getCompressedArchive(WafArchiveManager::EA_First));
    pavlet.Exit();
    EXPECT_EQ(nullptr, (Singleton<WafArchiveManager, Tag_Singleton_Manual>::sInstancePtr()));
    EXPECT_EQ(nullptr, (Singleton<CameraConfig, Tag_Singleton_Manual>::sInstancePtr()));
}

TEST_F(KvPavletInstanceTest, AFailedRegistrationEndsEnter)
{
    // Makes the next listener registration fail. Enter stops there: the event listener is never
    // announced, the timer never starts, and no "BUTTON:1!" is printed. Update still sets button
    // slot 0 to 1.
    PlatformControl::FailNextListenerRegistration();
    ProbePavlet pavlet;
    StdoutCapture out;
    pavlet.Enter();
    PlatformControl::SetButtons(0x1);  // no listener to hear it
    pavlet.Update();
    EXPECT_EQ(1, Input().mButtonStates[0]);
    EXPECT_EQ(0.0f, pavlet.getTimer()->getElapsedTime());  // never started
    pavlet.Exit();
    Lines const lines = out.Lines();
    EXPECT_TRUE(InOrder(lines, {"Register gPowerListener ", "FAILURE to load event manager!",
                                "Widgets----Exit Pavlet------"}));
    EXPECT_FALSE(InOrder(lines, {"Register gEventListerner "}));
    EXPECT_FALSE(InOrder(lines, {"BUTTON:1!"}));
}

TEST_F(KvPavletInstanceTest, ButtonsAndTouchReachEachFrameFromTheEventThread)
{
    ProbePavlet pavlet;
    StdoutCapture out;
    pavlet.Enter();
    struct Step {
        std::uint32_t buttons;
        std::uint16_t pen;
        std::int32_t up, up2, button16, touch;
        std::uint8_t newPress;
    };
    // Expected values per frame, traced from the table: a slot reads 8 on the first pressed frame,
    // 2 while held, 4 on the release frame and 1 after that. Slot 0 with bit 0x1 goes 8, 2, 2, 4,
    // 1, 1, and slot 15 always matches slot 0. Slot 16 follows bit 0x10000: 1, 1, 1, 8, 2, 4.
    // Touch follows the pen the same way (0, 1, 3, 3, 2, 0). newPress is 1 only on frames where
    // the pen or a button goes down.
    Step const steps[] = {
        {0x1, 0, 8, 8, 1, 0, 1},     {0x1, 1, 2, 2, 1, 1, 1},     {0x1, 1, 2, 2, 1, 3, 0},
        {0x10000, 1, 4, 4, 8, 3, 1}, {0x10000, 0, 1, 1, 2, 2, 0}, {0, 0, 1, 1, 4, 0, 0},
    };
    int frame = 0;
    for (Step const& step : steps) {
        SCOPED_TRACE(frame++);
        PlatformControl::SetButtons(step.buttons);
        PlatformControl::InjectTouch(step.pen, 100, 50);
        pavlet.Update();
        EXPECT_EQ(step.up, Input().mButtonStates[0]);
        EXPECT_EQ(step.up2, Input().mButtonStates[15]);
        EXPECT_EQ(step.button16, Input().mButtonStates[16]);
        EXPECT_EQ(step.touch, Input().mTouchState);
        EXPECT_EQ(step.newPress, Input().mNewPress);
    }
    EXPECT_EQ(100, Input().mCurTouch.x);
    EXPECT_EQ(50, Input().mCurTouch.y);

    // The orientation reaches InputManager before any Update; the next Update clears the changed
    // flag.
    PlatformControl::SetAccelerometerOrientation(1);
    EXPECT_EQ(1, Input().mOrientation);
    EXPECT_EQ(1, Input().mOrientationChanged);
    pavlet.Update();
    EXPECT_EQ(0, Input().mOrientationChanged);
    pavlet.Exit();
    EXPECT_TRUE(InOrder(out.Lines(), {"BUTTON:1!", "BUTTON UP!", "BUTTON:10000!", "BUTTON:0!"}));
}

TEST_F(KvPavletInstanceTest, SuspensionIsSkippedByTheFrameClockAndResumeReturnsToTheTitle)
{
    std::string const before = CurrentDirectory();
    // Worked numbers: the first Update sees 16 ms. Then 30 ms pass before Suspend and 20 ms after
    // Resume, giving 50 ms. The 60000 ms while suspended are left out.
    PlatformControl::SetClock(1000);
    ProbePavlet pavlet;
    StdoutCapture out;
    pavlet.Enter();
    PlatformControl::AdvanceClock(16);
    pavlet.Update();
    PlatformControl::AdvanceClock(30);
    pavlet.Suspend();
    // Suspend returns to the directory that was current before Enter.
    EXPECT_EQ(before, CurrentDirectory());
    PlatformControl::AdvanceClock(60000);
    pavlet.Resume();
    EXPECT_EQ(RealPath(m_device.TitlePath()), CurrentDirectory());
    PlatformControl::AdvanceClock(20);
    pavlet.Update();
    pavlet.Exit();
    EXPECT_EQ((std::vector<std::uint32_t>{16, 50}), pavlet.frames);
    EXPECT_TRUE(InOrder(out.Lines(), {"[PalvicApp] Enter resume"}));
}

TEST_F(KvPavletInstanceTest, FinishedRecorderAsksToBePopped)
{
    ProbePavlet pavlet;
    StdoutCapture out;
    pavlet.Enter();
    // Marking the game finished makes the next Frame request that the shell be popped.
    Singleton<MicManager, Tag_Singleton_Manual>::sInstance().SetGameFinished(1);
    pavlet.Frame();
    pavlet.Exit();
    EXPECT_TRUE(InOrder(out.Lines(), {"ZNB CAppManager::Instance()->PopApp()", "Widgets----Exit Pavlet------"}));
}

TEST_F(KvPavletInstanceTest, ResumeWithoutARecorderStops)
{
    // The threadsafe style runs the death statement in a freshly started child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ProbePavlet pavlet;
    // Without Enter there is no MicManager, so Resume stops on its assertion. dup2 sends stdout,
    // where the message is printed, to stderr, which EXPECT_DEATH matches.
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            pavlet.Resume();
        },
        "Assertion failed: MyManager");
}

}  // namespace

namespace {

TEST_F(KvPavletInstanceTest, WithoutItsSoundProjectTheRecorderSaysWhyAndPopsItself)
{
    // With the sound project removed before Enter, Enter prints why, and the first Frame requests
    // the pop.
    ASSERT_EQ(0, std::remove((m_device.TitlePath() + "/res/Sound/Pavlet.soundproject").c_str()));
    ProbePavlet pavlet;
    StdoutCapture out;
    pavlet.Enter();
    pavlet.Frame();
    pavlet.Exit();
    Lines const lines = out.Lines();
    EXPECT_TRUE(InOrder(lines, {"[KvWidgetInstance][Enter] cannot open file res/Sound/Pavlet.soundproject; the widget ends",
                                "ZNB CAppManager::Instance()->PopApp()", "Widgets----Exit Pavlet------"}));
}

TEST_F(KvPavletInstanceTest, ExitStopsEverySoundBeforeTheManagerGoesAndResumeKeepsTheWidgetPause)
{
    // 16000 silent 16-bit samples become the SFX_BACK cue. Suspend then Resume must leave it
    // playing, and Exit must stop every sound before GameManager is destroyed.
    ASSERT_TRUE(testsupport::WriteFile(m_device.TitlePath() + "/res/Sound/SFX_BACK.wav",
                                       std::vector<std::uint8_t>(testsupport::PcmWave(std::vector<std::int16_t>(16000)))));
    ProbePavlet pavlet;
    StdoutCapture out;
    pavlet.Enter();
    AudioDevice::sInstance()->playSoundCue("SFX_BACK", 0.0f);
    pavlet.Suspend();
    pavlet.Resume();
    EXPECT_EQ(PlatformControl::AudioPlayState::Playing, PlatformControl::GetAudioLog().back().state);
    pavlet.Exit();
    EXPECT_EQ(PlatformControl::AudioPlayState::Stopped, PlatformControl::GetAudioLog().back().state);
    EXPECT_TRUE(InOrder(out.Lines(), {"PalvicAudioDevice::stopAllFirm()", "PV Enter GameManager::Destroy()",
                                      "Widgets----Exit Pavlet------"}));
}

TEST_F(KvPavletInstanceTest, SuspendPausesARunningRecordingAndResumeResumesIt)
{
    ProbePavlet pavlet;
    StdoutCapture out;
    pavlet.Enter();
    Microphone& microphone = *Singleton<MicManager, Tag_Singleton_Manual>::sInstance().GetMicrophone();
    // With the microphone closed, Suspend and Resume must start no audio capture.
    pavlet.Suspend();  // the microphone not open: only the clock and the folder
    pavlet.Resume();
    EXPECT_TRUE(PlatformControl::GetAudioCaptures().empty());

    ASSERT_EQ(EMC_Success, microphone.OpenMic());
    ASSERT_EQ(EMC_Success, microphone.StartRecord(5.0f, nullptr, nullptr, "", ""));
    // With a recording running, Suspend pauses both the microphone state and the platform capture,
    // and Resume returns both to recording.
    pavlet.Suspend();
    EXPECT_EQ(Microphone::EMS_Paused, microphone.GetMicState());
    EXPECT_EQ(PlatformControl::AudioCaptureState::Paused, PlatformControl::GetAudioCaptures().back().state);
    pavlet.Resume();
    EXPECT_EQ(Microphone::EMS_Recording, microphone.GetMicState());
    EXPECT_EQ(PlatformControl::AudioCaptureState::Capturing, PlatformControl::GetAudioCaptures().back().state);
    pavlet.Exit();  // closing the microphone files the recording
    EXPECT_EQ(PlatformControl::AudioCaptureState::Stopped, PlatformControl::GetAudioCaptures().back().state);
}

}  // namespace
