/*
 * Drives the microphone manager frame by frame for the record-voice scene tests and reads back
 * what the scene and the platform stub saw. Set-up stages resources, a fixed screen and free
 * space, then builds the parameter object, the instance and the manager. Start initializes the
 * manager, and m_initialized tells tear-down whether Destroy is still owed. Input helpers write
 * into the input manager singleton and then run frames, while the audio helpers search the
 * platform's play log by path suffix.
 */
#include "tests/widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RecordVoiceSceneFixture.h"

#include "platform/SystemData.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/WaveWriter.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/BaseFramework/InputManager.h"
#include "widget/Src/YGUI/YGUIControl.h"
#include "widget/src/MicrophoneStateTree/MicrophoneState.h"


namespace widgettest {

namespace {

InputManager& Input()
{
    return Singleton<InputManager, Tag_Singleton_Manual>::sInstance();
}

}  // namespace

void RecordVoiceSceneTest::SetUp()
{
    WidgetTest::SetUp();
    CopyPackageResources(KA_PAVLET_PACKAGE, m_device.TitlePath());
    EnterTitle();
    // 600 MiB (600 << 20 bytes) of free bulk space.
    PlatformControl::SetBulkFreeBytes(600ll << 20);
    PlatformControl::SetScreenSize(480, 272);
    m_params.reset(new RAZ::CJSonFile());
    m_app.reset(new KvPavletInstance(&m_params));
    m_manager.reset(new MicManager());
}

void RecordVoiceSceneTest::TearDown()
{
    // Destroy is skipped after Exit, which has already run it, or when Start was never called.
    if (m_initialized) {
        StdoutCapture quiet;
        m_manager->Destroy();
    }
    // The manager is reset before the instance, the reverse of their creation.
    m_manager.reset();
    m_app.reset();
    WidgetTest::TearDown();
}

void RecordVoiceSceneTest::Start()
{
    m_manager->Initialize();
    m_initialized = true;
    Frames(3);  // state entered, transition ended, first scene entered
}

void RecordVoiceSceneTest::Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // The clock and the update step both move 50 ms, so the scene's counted time and the
        // platform clock agree.
        PlatformControl::AdvanceClock(50);
        m_manager->Update(0.05f);
        m_manager->Render();
    }
}

void RecordVoiceSceneTest::TouchDown(int x, int y)
{
    Input().SetIncomingTouch(x, y, true);
    Frames(1);
}

void RecordVoiceSceneTest::TouchUp()
{
    // The release is sent at the last touched point, so it lands where the press is.
    InputManager::TouchRecord const last = Input().mCurTouch;
    Input().SetIncomingTouch(last.x, last.y, false);
    Frames(1);
}

void RecordVoiceSceneTest::Tap(int x, int y)
{
    TouchDown(x, y);
    TouchUp();
}

void RecordVoiceSceneTest::PressBackKey()
{
    // Every button level is zero except index 5: one frame sees it held, the next sees it
    // released.
    std::uint8_t levels[InputManager::kButtonCount] = {};
    levels[5] = 1;
    Input().SetCurButtonFlags(levels);
    Frames(1);
    std::uint8_t const none[InputManager::kButtonCount] = {};
    Input().SetCurButtonFlags(none);
    Frames(1);
}

void RecordVoiceSceneTest::Exit()
{
    m_manager->Destroy();
    // Cleared so TearDown does not call Destroy a second time.
    m_initialized = false;
}

RecordVoiceScene& RecordVoiceSceneTest::Scene()
{
    // Throwing instead of returning null makes an absent scene fail the test with a message rather
    // than crash it.
    auto* const scene = dynamic_cast<RecordVoiceScene*>(m_manager->GetMicrophoneState()->GetScene(ECS_RecordVoice));
    if (scene == nullptr) {
        throw std::runtime_error("no record-voice scene");
    }
    return *scene;
}

YGUIControl& RecordVoiceSceneTest::Control(char const* name)
{
    YGUIControl* const control = Scene().GetControl(name);
    if (control == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return *control;
}

std::string RecordVoiceSceneTest::Look(char const* name)
{
    YGUIControl& control = Control(name);
    return std::string(control.mVisible != 0 ? "V" : "H") + (control.IsEnabled() ? "+" : "-");
}

namespace {

bool EndsWith(std::string const& text, std::string const& end)
{
    // The size check comes first so text.size() − end.size() cannot wrap around for a short text.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int RecordVoiceSceneTest::Plays(std::string const& name)
{
    int count = 0;
    for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
        // Every matching entry counts, so a sound started twice gives 2.
        count += EndsWith(play.file, name) ? 1 : 0;
    }
    return count;
}

PlatformControl::AudioPlayState RecordVoiceSceneTest::PlayState(std::string const& name)
{
    PlatformControl::AudioPlayState state = PlatformControl::AudioPlayState::Failed;
    for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
        if (EndsWith(play.file, name)) {
            // Later entries overwrite earlier ones, so the last start's state wins.
            state = play.state;
        }
    }
    return state;
}

bool RecordVoiceSceneTest::IsPlaying(std::string const& name)
{
    return PlayState(name) == PlatformControl::AudioPlayState::Playing;
}

std::string RecordVoiceSceneTest::AudioFolder() const
{
    // Player 0's data path for the title's id, with "Audio/" appended.
    return CSystemData::Instance()->GetLocalDataPath(0, "GAME-0001").raw() + "Audio/";
}

void RecordVoiceSceneTest::CallersRecording(int seconds)
{
    ASSERT_TRUE(testsupport::MakeFolders(AudioFolder()));
    ASSERT_TRUE(testsupport::WriteFile(AudioFolder() + "Recording.wav",
                                       testsupport::PcmWave(std::vector<std::int16_t>(16000 * seconds, 1000))));
    m_params->GetRoot()["folderpath"] = AudioFolder();
    m_params->GetRoot()["audiofilename"] = AudioFolder() + "Recording.wav";
}

}  // namespace widgettest
