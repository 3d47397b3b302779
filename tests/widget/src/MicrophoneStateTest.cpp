/*
 * Drives MicrophoneState through MicManager with the caller's parameter JSON reached through a
 * KvPavletInstance that is never entered. Each frame moves the platform clock and the manager by
 * 50 ms and then renders, and a tap is a press frame followed by a release frame through
 * InputManager. The free bulk storage set before Start chooses between the recorder and the
 * memory-full page. The recorder's result is read back from the parameters after Destroy or
 * ExitState.
 */
#include "widget/src/MicrophoneStateTree/MicrophoneState.h"

#include "platform/JSonFile.h"
#include "platform/SystemData.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/WaveWriter.h"
#include "tests/widget/WidgetTest.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/BaseFramework/InputManager.h"
#include "widget/src/MicManager.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RecordVoiceScene.h"
#include "widget/src/QM/KvPavletInstance.h"

#include <gtest/gtest.h>

namespace {

using widgettest::StdoutCapture;

TEST(MicrophoneStateLayouts, TheViewModeChoosesTheRecorderLayouts)
{
    struct Case {
        int viewMode;
        char const* horizontal;
        char const* vertical;
    };
    // View mode 0 keeps only the horizontal layout and 1 only the vertical one; every other value
    // shown, including 7 and -1, keeps both.
    Case const cases[] = {
        {0, "menu_mic_widget.xml", ""},
        {1, "", "menu_mic_widget_vert.xml"},
        {2, "menu_mic_widget.xml", "menu_mic_widget_vert.xml"},
        {7, "menu_mic_widget.xml", "menu_mic_widget_vert.xml"},
        {-1, "menu_mic_widget.xml", "menu_mic_widget_vert.xml"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.viewMode);
        std::string horizontal;
        std::string vertical;
        MicrophoneState::LayoutsForViewMode(c.viewMode, horizontal, vertical);
        EXPECT_EQ(c.horizontal, horizontal);
        EXPECT_EQ(c.vertical, vertical);
    }
}

// A recorder run on the manager alone: the caller's parameter object through
// an instance that is never entered, frames of 50 ms.
class MicrophoneStateTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        EnterTitle();
        m_params.reset(new RAZ::CJSonFile());
        // The instance receives the address of the fixture's shared_ptr, so m_params must exist
        // before it.
        m_app.reset(new KvPavletInstance(&m_params));
    }
    void TearDown() override
    {
        // Destroy runs only after Start, with its output silenced, and before the instance is
        // released.
        if (m_initialized) {
            StdoutCapture quiet;
            m_manager.Destroy();
        }
        m_app.reset();
        WidgetTest::TearDown();
    }

    void Start()
    {
        StdoutCapture quiet;
        m_manager.Initialize();
        m_initialized = true;
        // Three frames, 150 ms, bring the first scene to the current tick.
        Frames(3);  // state entered, transition ended, first scene entered
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The clock moves first so that timers on the platform clock see the same 50 ms as
            // Update.
            PlatformControl::AdvanceClock(50);
            m_manager.Update(0.05f);
            m_manager.Render();
        }
    }
    // A tap takes two frames, 100 ms: the press is handled on the first and the release on the
    // second.
    void Tap(int x, int y)
    {
        InputManager& input = Singleton<InputManager, Tag_Singleton_Manual>::sInstance();
        input.SetIncomingTouch(x, y, true);
        Frames(1);
        input.SetIncomingTouch(x, y, false);
        Frames(1);
    }
    MicrophoneState& State() { return *m_manager.GetMicrophoneState(); }
    IScene* Current() { return State().GetCurrentTickScene(); }

    boost::shared_ptr<RAZ::CJSonFile> m_params;
    std::unique_ptr<KvPavletInstance> m_app;
    MicManager m_manager;
    bool m_initialized = false;
};

TEST_F(MicrophoneStateTest, RoomForARecordingShowsTheRecorderWithTheViewModesLayouts)
{
    // 600ll << 20 is 600 MiB free, which the test expects to be enough for the recorder; the
    // memory-full test sets 400 MiB.
    PlatformControl::SetBulkFreeBytes(600ll << 20);
    m_params->GetRoot()["viewmode"] = 1;
    Start();
    ASSERT_NE(nullptr, Current());
    EXPECT_EQ(State().GetScene(ECS_RecordVoice), Current());
    auto* const recorder = dynamic_cast<RecordVoiceScene*>(Current());
    ASSERT_NE(nullptr, recorder);
    EXPECT_EQ("", recorder->HorizontalLayout());
    EXPECT_EQ("menu_mic_widget_vert.xml", recorder->VerticalLayout());
    EXPECT_NE(nullptr, State().GetScene(ECS_NoMicrophone));
    EXPECT_NE(nullptr, State().GetScene(ECS_MemoryFull));
    EXPECT_EQ(nullptr, State().GetMicrophone());
}

TEST_F(MicrophoneStateTest, TheRecorderReadsTheCallersRecordingAndGivesItsNameBack)
{
    std::string const folder = CSystemData::Instance()->GetLocalDataPath(0, "GAME-0001").raw() + "Audio/";
    ASSERT_TRUE(testsupport::MakeFolders(folder));
    // 16000 samples give the expected total time of 1.0 s.
    ASSERT_TRUE(testsupport::WriteFile(folder + "Recording.wav", testsupport::PcmWave(std::vector<std::int16_t>(16000))));
    m_params->GetRoot()["folderpath"] = folder;
    m_params->GetRoot()["audiofilename"] = folder + "Recording.wav";
    m_params->GetRoot()["limittime"] = 250;
    m_params->GetRoot()["positionX"] = -20;
    PlatformControl::SetBulkFreeBytes(600ll << 20);
    Start();
    auto* const recorder = dynamic_cast<RecordVoiceScene*>(Current());
    ASSERT_NE(nullptr, recorder);
    EXPECT_TRUE(recorder->HasPlayableFile());
    EXPECT_FLOAT_EQ(1.0f, recorder->TotalTime());
    // The test expects the limittime of 250 to come out as a limit of 100, and the folderpath not
    // to become the destination folder.
    EXPECT_FLOAT_EQ(100.0f, RecordVoiceScene::NewRecordTimeLimit());
    EXPECT_EQ("", recorder->DestFolder());

    StdoutCapture quiet;
    m_manager.Destroy();
    m_initialized = false;
    // On Destroy the caller's audiofilename is written back as filename, with no error key.
    EXPECT_EQ(folder + "Recording.wav", m_params->GetRoot()["filename"].asString().raw());
    EXPECT_FALSE(m_params->GetRoot().isMember("error"));
}

TEST_F(MicrophoneStateTest, AFullGalleryShowsTheMemoryFullPageWhichEndsOnBackOnceIn)
{
    ASSERT_TRUE(testsupport::WriteFile(m_device.TitlePath() + "/res/Sound/h_WK_OopsYrOtOfMmryVstYrGllryT_3.wav",
                                       testsupport::PcmWave(std::vector<std::int16_t>(16000 * 2))));
    PlatformControl::SetBulkFreeBytes(400ll << 20);
    Start();
    EXPECT_EQ(State().GetScene(ECS_MemoryFull), Current());
    std::vector<PlatformControl::AudioPlay> const plays = PlatformControl::GetAudioLog();
    ASSERT_FALSE(plays.empty());
    EXPECT_NE(std::string::npos, plays.back().file.find("h_WK_OopsYrOtOfMmryVstYrGllryT_3.wav"));
    EXPECT_EQ(PlatformControl::AudioPlayState::Playing, plays.back().state);

    // The first tap lands while the page is still coming in and is ignored. After 12 more frames,
    // 600 ms, a tap beside the button still does nothing, and only the tap on the button finishes.
    Tap(240, 194);  // while the page comes in
    EXPECT_EQ(0, m_manager.IsGameFinished());
    Frames(12);
    Tap(20, 20);  // beside the button
    EXPECT_EQ(0, m_manager.IsGameFinished());
    Tap(240, 194);
    EXPECT_EQ(1, m_manager.IsGameFinished());

    StdoutCapture quiet;
    // ExitState deletes both scenes and the RGBA layer, and writes no filename because nothing was
    // recorded.
    m_manager.ExitState();
    EXPECT_EQ(nullptr, State().GetScene(ECS_MemoryFull));
    EXPECT_EQ(nullptr, State().GetScene(ECS_RecordVoice));
    EXPECT_EQ(nullptr, m_manager.GetCanvasLayer(eCanvasLayer_RGBA));  // the page's layer went with it
    EXPECT_FALSE(m_params->GetRoot().isMember("filename"));
}

TEST_F(MicrophoneStateTest, TheNoMicrophonePageEndsOnOkAndTheRecorderUnderItStillAnswers)
{
    m_params->GetRoot()["audiofilename"] =
        CSystemData::Instance()->GetLocalDataPath(0, "GAME-0001").raw() + "Recording.wav";
    PlatformControl::SetBulkFreeBytes(600ll << 20);
    Start();
    ASSERT_EQ(State().GetScene(ECS_RecordVoice), Current());
    // The page is pushed over the recorder, and the next frame enters it.
    State().PushScene(State().GetScene(ECS_NoMicrophone), ERA_Render);
    StdoutCapture out;
    Frames(1);
    EXPECT_EQ(State().GetScene(ECS_NoMicrophone), Current());
    Tap(240, 194);  // no wait for the page: "ok" acts at once
    EXPECT_EQ(1, m_manager.IsGameFinished());
    EXPECT_TRUE(widgettest::InOrder(out.Lines(),
                                    {"NoMicrophoneScene::EnterScene()", "NoMicrophoneScene::EnterScene() end"}));

    StdoutCapture quiet;
    m_manager.ExitState();
    // After ExitState the recorder under the page still writes the caller's audiofilename back as
    // filename.
    EXPECT_EQ(m_params->GetRoot()["audiofilename"].asString(), m_params->GetRoot()["filename"].asString());
    EXPECT_EQ(nullptr, State().GetScene(ECS_NoMicrophone));
}

}  // namespace
