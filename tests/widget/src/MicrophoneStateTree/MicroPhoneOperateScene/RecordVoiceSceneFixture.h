// The recorder run on its manager alone with the staged package's resources
// (layouts, pictures, sound tones) on the title, the caller's parameter
// object through an instance that is never entered, and 50-ms frames.
#pragma once

#include "platform/JSonFile.h"
#include "platform/control/PlatformControl.h"
#include "tests/widget/WidgetTest.h"
#include "widget/src/MicManager.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RecordVoiceScene.h"
#include "widget/src/QM/KvPavletInstance.h"

#include <memory>
#include <string>
#include <vector>

class YGUIControl;

namespace widgettest {

class RecordVoiceSceneTest : public WidgetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Initializes the manager and runs the frames up to the scene's entry.
    void Start();
    void Frames(int count);
    // Frames until pred holds, at most limit; false when it never did.
    template <typename Pred>
    bool FramesUntil(Pred pred, int limit = 400)
    {
        for (int i = 0; i < limit; ++i) {
            if (pred()) {
                return true;
            }
            Frames(1);
        }
        return pred();
    }
    // The stylus down for one frame, then up for one.
    void Tap(int x, int y);
    void TouchDown(int x, int y);
    void TouchUp();
    // The key of input index 5 pressed for one frame.
    void PressBackKey();
    // The exit of the state, as the widget's end runs it.
    void Exit();

    RecordVoiceScene& Scene();
    YGUIControl& Control(char const* name);
    // A button set as "visible enabled" flags: "V+" shown and enabled, "V-"
    // shown and disabled, "H+", "H-" hidden.
    std::string Look(char const* name);
    // Starts of a file under res/Sound/ or elsewhere whose path ends with name, in order.
    int Plays(std::string const& name);
    bool IsPlaying(std::string const& name);
    // The state of the last such start; Failed when there was none.
    PlatformControl::AudioPlayState PlayState(std::string const& name);

    // The player's audio folder, as the game gives it.
    std::string AudioFolder() const;
    // A WAVE file of that many seconds (16 kHz, 16 bits, mono) as the
    // caller's recording: "folderpath" and "audiofilename" as the game sends them.
    void CallersRecording(int seconds);

    boost::shared_ptr<RAZ::CJSonFile> m_params;
    std::unique_ptr<KvPavletInstance> m_app;
    std::unique_ptr<MicManager> m_manager;
    bool m_initialized = false;
};

}  // namespace widgettest
