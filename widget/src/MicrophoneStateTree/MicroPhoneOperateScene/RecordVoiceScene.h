// The recorder's main screen: a panel of buttons (record, stop, play, pause,
// back) with a time bar. The child presses record, hears a short sound,
// speaks until the time limit or stop, then may play the recording back,
// pause, seek by tapping the bar, record again, or leave with back. Voice
// prompts lead the way; the panel can be placed by the caller, dragged, and
// follows the device's turns.
#pragma once

#include "widget/Src/YGUI/YGUIMenu.h"
#include "widget/src/MicStateObserver.h"

#include <cstdint>
#include <memory>
#include <string>

class CanvasRender;
class MicManager;
class MicrophoneState;
class RawImageProgressBar;

enum ERecordState {
    ERS_OpenMic = 2,  // the microphone is opened on the next update
    ERS_Ready = 4,
    ERS_Recording = 8,
    ERS_Playing = 16,
    ERS_PlayEnd = 32,
    ERS_PlayPause = 64,
    ERS_PlayStop = 128,
};

enum EPromptState {
    EPS_Idle = 0,
    EPS_RecordHint = 1,
    EPS_RecordHintPlaying = 2,
    EPS_RecordSound = 3,
    EPS_RecordSoundPlaying = 4,
    EPS_StopSoundPlaying = 5,
    EPS_SaveHintPlaying = 6,
};

class RecordVoiceScene : public YGUIMenu, public MicStateObserver {
public:
    RecordVoiceScene(MicrophoneState* state, std::string const& horizontalLayout, std::string const& verticalLayout);
    ~RecordVoiceScene() override;

    void NotifyEventYGUI(ENotifyEventType type, void* first, void* second) override;
    // Throws std::runtime_error when a layout lacks one of the panel's ten controls.
    void EnterScene() override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    void ExitScene() override;
    void Update(float seconds) override;
    void BindControls() override;
    bool SwitchDirection(EOrientationStatus orientation) override;
    void Render() override;
    void Notify(EMicStateEvent event) override;
    void OnHome() {}

    // Recording and playback.
    void InitRecordParam();
    void UpdateRecordState(float seconds);
    void UpdateProgressBar(float seconds);
    void OnOK();
    // Starts playback at a whole second, or resumes a paused one.
    void PlayRecordSound(unsigned int second);
    void OnTouchProgressBar();

    // The button sets.
    void PushReadyUI();
    void PushReadyPlayUI();
    void PushRecordingUI();
    void PushPlayingUI();
    void PushPauseUI();

    // Panel placement.
    void UpdateFrameLocation();
    void OnDraging();

    std::string const& HorizontalLayout() const { return mHorizontalFile; }
    std::string const& VerticalLayout() const { return mVerticalFile; }
    std::string const& DestFolder() const { return mDestFolder; }
    std::string const& DestName() const { return mDestName; }
    float TotalTime() const { return mTotalTime; }
    float CurrentTime() const { return mCurrentTime; }
    bool HasPlayableFile() const { return mHasPlayableFile != 0; }
    std::int32_t RecordResID() const { return mRecordResID; }
    ERecordState RecordState() const { return static_cast<ERecordState>(mRecordState); }
    EPromptState PromptState() const { return static_cast<EPromptState>(mPromptState); }
    bool IsStopRequested() const { return mbStopRecord != 0; }
    bool IsBackPressed() const { return mIsBackPressed != 0; }
    bool IsRecording() const { return mIsRecording; }
    bool IsPlayPaused() const { return mIsPlayPaused; }
    RawImageProgressBar* GetProgressBar() const { return mProgressBar.get(); }
    void GetPositions(std::int32_t& x, std::int32_t& y, std::int32_t& px, std::int32_t& py) const;

    // Seconds a new recording may last, from "limittime" (100.0 when absent).
    static float NewRecordTimeLimit();
    // The seven controls' reference positions: x, y of back, play, stop,
    // record, pause, mic_time_flat, bar_red.
    static std::int32_t const* ControlPositions();

private:
    MicManager& Manager() const;
    void StartCue(char const* name);
    void StopCue(char const* name);
    bool IsCuePlaying(char const* name) const;
    void PromptStep(float seconds);
    void RecordingStep(float seconds);
    // Stops and files a running recording, then takes the record and the
    // destination as the stop left them: the music folder's when the
    // destination failed, none when the take could not be filed at all.
    void StopRecording();
    void PlayOnBothGrids(char const* animation);
    void PressBack();
    YGUIControl** Control(int index);
    void SetVisible(YGUIControl* control, int visible);
    void SetEnabled(YGUIControl* control, bool enabled);
    void MarkFocus(YGUIControl* control, int mark);
    // The size of the screen in the current layout's coordinates.
    void ScreenSize(int& width, int& height) const;

    std::int32_t mRecordResID;  // the record this run recorded into; -1 none
    float mCurrentTime;         // seconds recorded or played so far
    float mTotalTime;           // the running recording's limit, or the length to play
    std::int32_t mbStopRecord;  // the recording ends on the next update
    std::int32_t mIsBackPressed;
    std::int32_t mRecordAgain;  // the next recording reuses mRecordResID
    std::int32_t mRecordState;  // an ERecordState
    MicrophoneState* mMicrophoneState;
    CanvasLayer* mCanvasMenuLayerRef;
    CanvasRender* mCanvasRenderRef;
    std::unique_ptr<RawImageProgressBar> mProgressBar;  // from entry to exit
    YGUIControl* mBackCtrl;
    YGUIControl* mPlayCtrl;
    YGUIControl* mStopCtrl;
    YGUIControl* mRecordCtrl;
    YGUIControl* mPauseCtrl;
    YGUIControl* mTimeFlatCtrl;
    YGUIControl* mRedBarCtrl;
    std::int32_t mDragStartX;
    std::int32_t mDragStartY;
    bool mIsPlayPaused;
    bool mIsRecording;
    std::string mDestFolder;
    std::string mDestName;
    std::int32_t mResnapPanel;  // the drag takes a new snapshot on this update
    std::int32_t mPromptState;  // an EPromptState
    std::int32_t mHasPlayableFile;
    std::int32_t mPositionX;
    std::int32_t mPositionY;
    std::int32_t mPositionPX;
    std::int32_t mPositionPY;
};
