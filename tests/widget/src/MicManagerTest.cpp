/*
 * Exercises MicManager on a fresh device with the working directory in the title. MicManagerTest
 * initializes the manager in SetUp and destroys it in TearDown. MicManagerStore and its aliases
 * only enter the title, so each of those tests writes its index, wave or project files first and
 * then builds its own manager. The expected values show the frame-rate window, the step-load
 * stack, how the store is repaired at Initialize, how canvas layers and the render are shared, and
 * how the audio device pauses the title's sounds and is released on Destroy.
 */
#include "widget/src/MicManager.h"

#include "platform/SystemData.h"
#include "tests/support/BinaryWriter.h"
#include "widget/Src/Canvas/CanvasLayer.h"
#include "widget/Src/Canvas/QM/KvCanvasLayer.h"

#include "platform/control/PlatformControl.h"
#include "tests/widget/WidgetTest.h"
#include "widget/Src/MediaCenter/MediaCenter.h"

#include <gtest/gtest.h>

namespace {

class MicManagerTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        EnterTitle();
        m_manager.Initialize();
    }
    void TearDown() override
    {
        m_manager.Destroy();
        WidgetTest::TearDown();
    }

    MicManager m_manager;
};

TEST_F(MicManagerTest, FrameRateCountsOverEachFullSecond)
{
    struct Step {
        float seconds;
        float fps;
    };
    // The rate holds until at least one second has accumulated, and is then frames / elapsed: 0.5
    // + 0.25 + 0.25 is three frames in one second, so 3. A 1.5 s frame alone gives 1 / 1.5. Then
    // 0.4 s keeps that value, and 0.4 + 0.8 gives 2 / 1.2.
    Step const steps[] = {
        {0.5f, 0.0f}, {0.25f, 0.0f}, {0.25f, 3.0f},     // three frames reach one second
        {1.5f, 1.0f / 1.5f},                            // one long frame
        {0.4f, 1.0f / 1.5f}, {0.8f, 2.0f / 1.2f},
    };
    int frame = 0;
    for (Step const& step : steps) {
        SCOPED_TRACE(frame++);
        m_manager.Update(step.seconds);
        EXPECT_FLOAT_EQ(step.fps, m_manager.GetFps());
    }
}

TEST_F(MicManagerTest, StepLoadFrequenciesStackOnTheFirstSeven)
{
    // The stack starts as [7]. Pushing 2 and 5 makes [7, 2, 5], and popping returns to 2. Two more
    // pops uncover 7 and then an empty stack, which the test expects to read as 0. A further pop
    // still reads 0.
    EXPECT_EQ(7, m_manager.stepLoadFrequency());
    m_manager.setStepLoadFrequency(2);
    m_manager.setStepLoadFrequency(5);
    EXPECT_EQ(5, m_manager.stepLoadFrequency());
    m_manager.resumeStepLoadFrequency();
    EXPECT_EQ(2, m_manager.stepLoadFrequency());
    m_manager.resumeStepLoadFrequency();
    m_manager.resumeStepLoadFrequency();
    m_manager.resumeStepLoadFrequency();  // nothing left to pop
    EXPECT_EQ(0, m_manager.stepLoadFrequency());
}

// Enters the title without initializing, so tests can prepare files before their own manager reads
// them.
class MicManagerStore : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        EnterTitle();
    }
};

// Shows the store pointer, which GetMediaCenter refuses to hand out when null.
class OpenMicManager : public MicManager {
public:
    // Reads the protected mMediaCenter directly, which stays observable after Destroy.
    MediaCenter* Store() const { return mMediaCenter; }
};

TEST_F(MicManagerStore, InitializeLoadsAndRepairsTheAudioListsAndDestroyDeletesTheStore)
{
    // An audio list of records 3 and 5, and a recording of 5 interrupted before its file arrived.
    std::string const index = CSystemData::Instance()->GetLocalDataPath(-2, "FileIndex").raw();
    testsupport::BinaryWriter list;
    // The audio list holds two records, ids 3 and 5, and AudioCheck.bin marks record 5 as
    // interrupted. After Initialize the test expects record 3 kept, record 5 dropped, the check
    // file emptied and the next id to be 6, one past the dropped id.
    list.U32(9213426).U32(2).U32(3).U32(1).U32(0).U32(0).U32(5).U32(1).U32(0).U32(0);
    ASSERT_TRUE(list.Save(index + "qmwgAudioResInfo.bin"));
    ASSERT_TRUE(testsupport::BinaryWriter().U32(1).U32(1).U32(5).Save(index + "AudioCheck.bin"));
    // A recording the caller placed in its own folder.
    CSystemData* const system = CSystemData::Instance();
    std::string const recording =
        system->GetLocalDataPath(system->GetCurrentPlayerID(), system->GetCurrentGamePackageID()).raw() + "x/y.wav";
    testsupport::BinaryWriter specific;
    // One specific-folder record, id 2, whose name is the recording's path with its length written
    // first.
    specific.U32(0).U32(1).U32(2).U32(8).U32(0).U32(static_cast<std::uint32_t>(recording.size())).Text(recording);
    ASSERT_TRUE(specific.Save(index + "qmwgSpecificFolderAudio.bin"));

    OpenMicManager manager;
    manager.Initialize();
    MediaCenter* const store = manager.GetMediaCenter();
    ASSERT_NE(nullptr, store);
    EXPECT_NE(nullptr, store->GetResInfo(eRT_Audio, 3, false));
    EXPECT_EQ(nullptr, store->GetResInfo(eRT_Audio, 5, false));
    ASSERT_NE(nullptr, store->GetResInfo(eRT_SpecificFolderAudio, 2, false));
    EXPECT_EQ(recording, store->GetResInfo(eRT_SpecificFolderAudio, 2, false)->mResName);
    EXPECT_EQ(6, store->GenerateNewResId(eRT_Audio));
    EXPECT_TRUE(testsupport::ReadFile(index + "AudioCheck.bin").empty());
    manager.Destroy();
    EXPECT_EQ(nullptr, manager.Store());
}

TEST_F(MicManagerTest, MakesTheFullScreenLayerAndTheRenderOnce)
{
    CanvasLayer* layer = m_manager.GetCanvasLayer(eCanvasLayer_RGBA);
    ASSERT_NE(nullptr, layer);
    // Initialize makes a 480 x 272 RGBA layer and registers it as the only display layer.
    EXPECT_EQ(480, layer->GetWidth());
    EXPECT_EQ(272, layer->GetHeight());
    EXPECT_EQ(eKvCanvasLayer_RGBA, static_cast<KvCanvasLayer*>(layer)->GetLayerType());
    EXPECT_EQ(1, PlatformControl::GetRegisteredDisplayLayerCount());
    ASSERT_NE(nullptr, m_manager.GetCanvasRender());
    // An existing layer comes back as it is, whatever rectangle is asked for.
    EXPECT_EQ(layer, m_manager.CreateCanvasLayer(eCanvasLayer_RGBA, 5, 5, 10, 10));
    EXPECT_EQ(480, layer->GetWidth());
    EXPECT_EQ(m_manager.GetCanvasRender(), m_manager.CreateCanvasRender());
    EXPECT_EQ(nullptr, m_manager.GetCanvasLayer(eCanvasLayer_YUV));

    // A second layer type registers a second display layer, and destroying it unregisters only
    // that one.
    CanvasLayer* yuv = m_manager.CreateCanvasLayer(eCanvasLayer_YUV, 0, 0, 480, 272);
    ASSERT_NE(nullptr, yuv);
    EXPECT_EQ(2, PlatformControl::GetRegisteredDisplayLayerCount());
    m_manager.DestroyCanvasLayer(eCanvasLayer_YUV);
    EXPECT_EQ(nullptr, m_manager.GetCanvasLayer(eCanvasLayer_YUV));
    EXPECT_EQ(1, PlatformControl::GetRegisteredDisplayLayerCount());
}

using MicManagerCanvas = MicManagerStore;

TEST_F(MicManagerCanvas, DestroyReleasesTheLayersAndTheRender)
{
    MicManager manager;
    manager.Initialize();
    // An extra OGL layer is made so that Destroy must release it as well as the default RGBA
    // layer, leaving no display layers registered.
    manager.CreateCanvasLayer(eCanvasLayer_Ogl, 0, 0, 480, 272);
    ASSERT_NE(nullptr, manager.GetCanvasLayer(eCanvasLayer_Ogl));
    manager.Destroy();
    EXPECT_EQ(nullptr, manager.GetCanvasLayer(eCanvasLayer_RGBA));
    EXPECT_EQ(nullptr, manager.GetCanvasLayer(eCanvasLayer_Ogl));
    EXPECT_EQ(nullptr, manager.GetCanvasRender());
    EXPECT_EQ(0, PlatformControl::GetRegisteredDisplayLayerCount());
}

}  // namespace

#include "platform/AudioMPI.h"
#include "tests/support/WaveWriter.h"
#include "widget/Src/Sound/PalvicAudioDevice.h"

namespace {

using PlatformControl::AudioPlayState;

class MicManagerAudio : public MicManagerStore {
protected:
    void Wave(std::string const& name, std::uint32_t msecs) const
    {
        // 16 samples per millisecond, so 100 ms is 1600 samples, matching the 16000 samples per
        // second that the recorder reads as 1.0 s.
        ASSERT_TRUE(testsupport::WriteFile(m_device.TitlePath() + "/res/Sound/" + name,
                                           testsupport::PcmWave(std::vector<std::int16_t>(msecs * 16u))));
    }
};

TEST_F(MicManagerAudio, TheDeviceLoadsTheProjectPausesWhatPlaysAndIsUpdatedEachFrame)
{
    Wave("SFX_PLAY.wav", 100);
    Zendrak::Ostral::CAudioMPI title;  // a sound of the application below the widget
    title.SetAudioResourcePath(m_device.TitlePath());
    // Started before the manager exists, so it is entry 0 of the audio log, which Initialize
    // pauses and Destroy stops.
    std::uint32_t const below = title.StartAudio(Glib::ustring("res/Sound/SFX_PLAY.wav"), 100, 0, 0, nullptr, 0, 0);

    MicManager manager;
    manager.Initialize();
    PalvicAudioDevice* const device = dynamic_cast<PalvicAudioDevice*>(manager.GetAudioDevice());
    ASSERT_NE(nullptr, device);
    EXPECT_EQ(device, AudioDevice::sInstance());
    EXPECT_EQ(100, device->getMusicVolume());
    EXPECT_EQ(100, device->getVoiceVolume());
    EXPECT_TRUE(device->isPaused());
    EXPECT_EQ(AudioPlayState::Paused, PlatformControl::GetAudioLog()[0].state);

    device->playSoundCue("SFX_PLAY", 0.0f);
    EXPECT_EQ(AudioPlayState::Playing, PlatformControl::GetAudioLog().back().state);
    // The 100 ms cue ends once the clock has passed its length and the manager has updated.
    PlatformControl::AdvanceClock(100);
    manager.Update(0.1f);
    EXPECT_FALSE(device->isSoundCuePlaying("SFX_PLAY"));
    EXPECT_EQ(1u, title.IsAudioPlaying(below));

    manager.Destroy();
    EXPECT_EQ(nullptr, AudioDevice::sInstancePtr());
    EXPECT_EQ(nullptr, manager.GetAudioDevice());
    EXPECT_EQ(AudioPlayState::Stopped, PlatformControl::GetAudioLog()[0].state);
}

TEST_F(MicManagerAudio, WithoutTheProjectInitializeThrowsAndDestroyReleasesWhatWasBuilt)
{
    // An empty text deletes the project file; "<broken" leaves an unparsable one. Either way
    // Initialize throws, and Destroy must still release the audio device and the canvas layer
    // built before the throw.
    for (char const* text : {"", "<broken"}) {
        SCOPED_TRACE(text);
        std::string const project = m_device.TitlePath() + "/res/Sound/Pavlet.soundproject";
        if (*text == '\0') {
            ASSERT_EQ(0, std::remove(project.c_str()));
        } else {
            ASSERT_TRUE(testsupport::WriteTextFile(project, text));
        }
        MicManager manager;
        EXPECT_ANY_THROW(manager.Initialize());
        manager.Destroy();
        EXPECT_EQ(nullptr, AudioDevice::sInstancePtr());
        EXPECT_EQ(nullptr, manager.GetCanvasLayer(eCanvasLayer_RGBA));
        EXPECT_EQ(nullptr, manager.GetAudioDevice());
    }
}

}  // namespace
