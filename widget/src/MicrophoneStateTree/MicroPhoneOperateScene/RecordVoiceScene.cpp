/*
 * Runs the recording page: the record, stop, play, pause and back buttons, the time bar and the
 * spoken and sound cues. EnterScene resets the shared panel data, builds the bar, takes the canvas
 * and reads the recorder parameters. If the destination names a recording with a length, it opens
 * on the play-ready page; otherwise it opens on the record-ready page. Presses in NotifyEventYGUI
 * only set states. Each Update then carries them out in order: the prompt machine, both pages, the
 * bar, the record state and dragging. Back plays its sound, and the widget finishes when that
 * sound stops.
 */
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RecordVoiceScene.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/Canvas/CanvasLayer.h"
#include "widget/Src/Canvas/CanvasRender.h"
#include "widget/Src/MediaCenter/Archive.h"
#include "widget/Src/Sound/AudioDevice.h"
#include "widget/Src/YGUI/YGUIControl.h"
#include "widget/src/MicManager.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/MessageSceneDraw.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RawImageProgressBar.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RecordVoiceSceneData.h"
#include "widget/src/MicrophoneStateTree/MicrophoneState.h"
#include "widget/src/QM/KvPavletInstance.h"
#include "widget/src/RecorderParams.h"

#include <cstdio>

namespace {

// Seconds "HL_ToSave" has played; the back button is marked after kBackHighlightDelay.
float highlight_delay = 0.0f;
// With frames of 0.25 s, the back button is marked on the fifth frame of the save hint, when the
// total of 1.25 first passes 1.2.
const float kBackHighlightDelay = 1.2f;

// The platform button that leaves the recorder (bit 0x20).
const int kBackKey = 5;

// This gives null when there is no app instance, and that null goes to ReadRecorderParams as it
// is.
RAZ::CJSonFile* Params()
{
    KvPavletInstance* const app = GetTheApp();
    return app != nullptr ? app->GetParams() : nullptr;
}

}  // namespace

// The scene starts in ERS_OpenMic and EPS_RecordHint with the default time limit. EnterScene sets
// most of these fields again.
RecordVoiceScene::RecordVoiceScene(MicrophoneState* state, std::string const& horizontalLayout,
                                   std::string const& verticalLayout)
    : YGUIMenu(state, horizontalLayout, verticalLayout),
      mRecordResID(-1),
      mCurrentTime(0.0f),
      mTotalTime(recordvoice::kDefaultTimeLimit),
      mbStopRecord(0),
      mIsBackPressed(0),
      mRecordAgain(0),
      mRecordState(ERS_OpenMic),
      mMicrophoneState(state),
      mCanvasMenuLayerRef(nullptr),
      mCanvasRenderRef(nullptr),
      mBackCtrl(nullptr),
      mPlayCtrl(nullptr),
      mStopCtrl(nullptr),
      mRecordCtrl(nullptr),
      mPauseCtrl(nullptr),
      mTimeFlatCtrl(nullptr),
      mRedBarCtrl(nullptr),
      mDragStartX(0),
      mDragStartY(0),
      mIsPlayPaused(false),
      mIsRecording(false),
      mResnapPanel(0),
      mPromptState(EPS_RecordHint),
      mHasPlayableFile(0),
      mPositionX(0),
      mPositionY(0),
      mPositionPX(0),
      mPositionPY(0)
{
}

RecordVoiceScene::~RecordVoiceScene() = default;

float RecordVoiceScene::NewRecordTimeLimit()
{
    // This reads the shared limit, which EnterScene overwrites from the recorder parameters.
    return recordvoice::NEWRECORDTIMELIMIT;
}

std::int32_t const* RecordVoiceScene::ControlPositions()
{
    return recordvoice::ContrlPos;
}

MicManager& RecordVoiceScene::Manager() const
{
    // The manager is looked up through mMicrophoneState, and ManagerOf asserts that it exists.
    return MessageSceneDraw::ManagerOf(mMicrophoneState);
}

void RecordVoiceScene::GetPositions(std::int32_t& x, std::int32_t& y, std::int32_t& px, std::int32_t& py) const
{
    x = mPositionX;
    y = mPositionY;
    px = mPositionPX;
    py = mPositionPY;
}

void RecordVoiceScene::StartCue(char const* name)
{
    // Without an audio device, cues are skipped and IsCuePlaying is false, so every wait in
    // PromptStep ends on the next frame.
    if (AudioDevice* const audio = Manager().GetAudioDevice()) {
        audio->playSoundCue(name, 0.0f);
    }
}

void RecordVoiceScene::StopCue(char const* name)
{
    if (AudioDevice* const audio = Manager().GetAudioDevice()) {
        audio->stopSoundCue(name, 0.0f);
    }
}

bool RecordVoiceScene::IsCuePlaying(char const* name) const
{
    AudioDevice* const audio = Manager().GetAudioDevice();
    return audio != nullptr && audio->isSoundCuePlaying(name);
}

void RecordVoiceScene::EnterScene()
{
    // The shared data and limit are reset before anything reads them. The limit is set again from
    // the parameters further down.
    recordvoice::ClearPanelData();
    recordvoice::NEWRECORDTIMELIMIT = recordvoice::kDefaultTimeLimit;
    mRecordResID = -1;

    // reset replaces any bar built by an earlier entry.
    mProgressBar.reset(new RawImageProgressBar());
    mProgressBar->Initialize();
    mProgressBar->mProgress = 0.0f;
    mProgressBar->mShowCursor = 1;

    YGUIMenu::EnterScene();
    InitRecordParam();

    Manager().setStepLoadFrequency(0);
    MessageSceneDraw::TakeCanvas(Manager(), mCanvasMenuLayerRef, mCanvasRenderRef);
    PV_ASSERT(mCanvasMenuLayerRef);
    PV_ASSERT(mCanvasRenderRef);
    mDestFolder.clear();
    mPromptState = EPS_RecordHint;
    mHasPlayableFile = 0;

    // Positions, time limit and destination all come from the app's parameters together with the
    // player's data path.
    RecorderParams const params = ReadRecorderParams(Params(), Manager().GetArchiver()->mPlayerDataPath);
    mPositionX = params.positionX;
    mPositionY = params.positionY;
    mPositionPX = params.positionPX;
    mPositionPY = params.positionPY;
    recordvoice::NEWRECORDTIMELIMIT = params.timeLimit;
    mDestFolder = params.destFolder;
    mDestName = params.destName;
    if (!mDestName.empty()) {
        // A named file of 4500 ms gives a total of 4.5 s and skips the record hint. A length of 0
        // keeps the record hint and the record-ready page.
        std::uint32_t const length = RecordingLengthMs(mDestName);
        if (length != 0) {
            mTotalTime = static_cast<float>(length) / 1000.0f;
            PushReadyPlayUI();
            mPromptState = EPS_Idle;
            mHasPlayableFile = 1;
        }
    }

    UpdateFrameLocation();
    mResnapPanel = 0;
    // The page pushed last decides the final button states: play-ready when a recording was found,
    // record-ready otherwise.
    if (mHasPlayableFile != 0) {
        PushReadyPlayUI();
    } else {
        PushReadyUI();
    }
}

void RecordVoiceScene::Update(float seconds)
{
    // Once back is pressed, nothing else runs, and the widget finishes only after SFX_BACK has
    // stopped playing.
    if (mIsBackPressed != 0) {
        if (!IsCuePlaying("SFX_BACK")) {
            Manager().SetGameFinished(1);
        }
        return;
    }
    PromptStep(seconds);
    YGUIMenu::Update(seconds);
    // The page not on screen is updated too, with its step capped at kMaxPageStep. The pointer
    // check skips it when both grids are the same object.
    float const pageSeconds = seconds < kMaxPageStep ? seconds : kMaxPageStep;
    YGUIGrid* const other = mCurrentGrid == mHorizontalGrid ? mVerticalGrid : mHorizontalGrid;
    if (other != nullptr && other != mCurrentGrid) {
        other->Update(pageSeconds);
    }
    UpdateProgressBar(seconds);
    UpdateRecordState(seconds);
    OnDraging();
    // mResnapPanel lasts for a single frame.
    mResnapPanel = 0;
}

// Each step advances one prompt chain per frame. The record hint keeps the record button marked
// while it plays. The record sound hands over to recording once it ends. The stop sound leads into
// the save hint, which marks back after the delay.
void RecordVoiceScene::PromptStep(float seconds)
{
    switch (mPromptState) {
    case EPS_RecordHint:
        StartCue("HL_ToRecord");
        mPromptState = EPS_RecordHintPlaying;
        break;
    case EPS_RecordHintPlaying:
        if (IsCuePlaying("HL_ToRecord")) {
            MarkFocus(mRecordCtrl, 1);
        } else {
            MarkFocus(mRecordCtrl, 0);
            mPromptState = EPS_Idle;
        }
        break;
    case EPS_RecordSound:
        StartCue("SFX_RECORD");
        mPromptState = EPS_RecordSoundPlaying;
        break;
    case EPS_RecordSoundPlaying:
        if (!IsCuePlaying("SFX_RECORD")) {
            // Recording is requested only once SFX_RECORD has stopped, and InitRecordParam runs
            // before that request.
            InitRecordParam();
            mRecordState = ERS_Recording;
            mPromptState = EPS_Idle;
        }
        break;
    case EPS_StopSoundPlaying:
        if (!IsCuePlaying("SFX_STOP")) {
            StartCue("HL_ToSave");
            highlight_delay = 0.0f;
            mPromptState = EPS_SaveHintPlaying;
        }
        break;
    case EPS_SaveHintPlaying:
        highlight_delay += seconds;
        if (!IsCuePlaying("HL_ToSave")) {
            MarkFocus(mBackCtrl, 0);
            mPromptState = EPS_Idle;
        } else if (highlight_delay > kBackHighlightDelay) {
            MarkFocus(mBackCtrl, 1);
        }
        break;
    default:
        break;
    }
}

void RecordVoiceScene::PressBack()
{
    // Setting the flag is what Update waits on before it finishes the widget.
    StopCue("HL_ToSave");
    StartCue("SFX_BACK");
    mIsBackPressed = 1;
}

void RecordVoiceScene::NotifyEventYGUI(ENotifyEventType type, void* first, void* second)
{
    if (mPromptState == EPS_RecordSound || mPromptState == EPS_RecordSoundPlaying) {
        return;  // the record sound is on its way: presses wait for the recording
    }
    if (type != ENET_Message || first == nullptr) {
        return;
    }
    YGUIMessage const& message = *static_cast<YGUIMessage const*>(first);
    // Only channel 0 is handled.
    if (message.mChannel != 0) {
        return;
    }
    if (message.mType == EMT_KeyDown) {
        // The only scene popping itself would leave the widget running without
        // a page; the key leaves as the back button does, while that is offered.
        if (message.mKey == kBackKey && mBackCtrl != nullptr && mBackCtrl->mVisible != 0 &&
            mBackCtrl->IsEnabled()) {
            PressBack();
        }
        return;
    }
    if (message.mType != EMT_StylusDown || second == nullptr) {
        return;
    }
    std::string const& name = static_cast<YGUIControl const*>(second)->mName;
    // Record only starts the cue chain; PromptStep changes mRecordState once the sound ends.
    if (name == "record") {
        std::puts("record!");
        StopCue("HL_ToRecord");
        StopCue("HL_ToSave");
        mPromptState = EPS_RecordSound;
    } else if (name == "stop") {
        StartCue("SFX_STOP");
        // Stop ends a take at the current time, which becomes the take's total. When nothing is
        // recording, stop ends playback and rewinds to 0.
        if (mIsRecording) {
            std::puts("Press stop with mIsRecording = true");
            mPromptState = EPS_StopSoundPlaying;
            mbStopRecord = 1;
            mTotalTime = mCurrentTime;
        } else {
            std::puts("Press stop with mIsRecording = false");
            mRecordState = ERS_PlayStop;
            mCurrentTime = 0.0f;
        }
    } else if (name == "back") {
        PressBack();
    } else if (name == "play") {
        StopCue("HL_ToSave");
        StartCue("SFX_PLAY");
        PlayRecordSound(0);
    } else if (name == "pause") {
        StartCue("SFX_PAUSE");
        mRecordState = ERS_PlayPause;
    }
}

void RecordVoiceScene::Render()
{
    // This matches MessageSceneDraw::Present except that the bar is drawn over the page before the
    // layer is presented.
    if (mCanvasMenuLayerRef == nullptr || mCanvasRenderRef == nullptr) {
        return;
    }
    mCanvasMenuLayerRef->Clear();
    RenderYGUI(*mCanvasMenuLayerRef);
    if (mProgressBar) {
        mProgressBar->RenderToLayer(*mCanvasMenuLayerRef, GetOrientation());
    }
    mCanvasRenderRef->PreDraw();
    mCanvasRenderRef->DrawLayer(mCanvasMenuLayerRef, 1.0f);
    mCanvasRenderRef->PostDraw();
}

// These helpers skip null controls, so the page pushes below work even when a control is absent.
void RecordVoiceScene::SetVisible(YGUIControl* control, int visible)
{
    if (control != nullptr) {
        control->mVisible = visible;
    }
}

void RecordVoiceScene::SetEnabled(YGUIControl* control, bool enabled)
{
    if (control == nullptr) {
        return;
    }
    if (enabled) {
        control->Enable();
    } else {
        control->Disable();
    }
}

void RecordVoiceScene::MarkFocus(YGUIControl* control, int mark)
{
    if (control != nullptr) {
        control->MarkFocus(mark);
    }
}

// Record and back are enabled. Play is shown but disabled, stop and pause are hidden, and the red
// bar is off.
void RecordVoiceScene::PushReadyUI()
{
    SetVisible(mRedBarCtrl, 0);
    SetEnabled(mRecordCtrl, true);
    SetEnabled(mBackCtrl, true);
    MarkFocus(mRecordCtrl, 0);
    SetEnabled(mPlayCtrl, false);
    SetEnabled(mPauseCtrl, false);
    SetEnabled(mStopCtrl, false);
    SetVisible(mBackCtrl, 1);
    SetVisible(mPlayCtrl, 1);
    SetVisible(mRecordCtrl, 1);
    SetVisible(mStopCtrl, 0);
    SetVisible(mPauseCtrl, 0);
}

// This matches the record-ready page except that play is enabled and the time control is disabled;
// play and record are also unmarked.
void RecordVoiceScene::PushReadyPlayUI()
{
    SetEnabled(mTimeFlatCtrl, false);
    SetVisible(mPlayCtrl, 1);
    SetVisible(mRedBarCtrl, 0);
    SetVisible(mStopCtrl, 0);
    SetVisible(mRecordCtrl, 1);
    MarkFocus(mPlayCtrl, 0);
    MarkFocus(mRecordCtrl, 0);
    SetEnabled(mStopCtrl, false);
    SetEnabled(mPlayCtrl, true);
    SetEnabled(mBackCtrl, true);
    SetEnabled(mRecordCtrl, true);
    SetEnabled(mPauseCtrl, false);
    SetVisible(mBackCtrl, 1);
    SetVisible(mPlayCtrl, 1);
    SetVisible(mRecordCtrl, 1);
    SetVisible(mStopCtrl, 0);
    SetVisible(mPauseCtrl, 0);
}

// Only stop is enabled. The red bar shows, record is hidden, and back stays visible but disabled.
void RecordVoiceScene::PushRecordingUI()
{
    SetVisible(mRedBarCtrl, 1);
    SetVisible(mStopCtrl, 1);
    SetVisible(mPauseCtrl, 0);
    SetVisible(mPlayCtrl, 1);
    SetEnabled(mStopCtrl, true);
    SetEnabled(mPlayCtrl, false);
    SetEnabled(mBackCtrl, false);
    SetEnabled(mRecordCtrl, false);
    SetEnabled(mPauseCtrl, false);
    SetVisible(mBackCtrl, 1);
    SetVisible(mPlayCtrl, 1);
    SetVisible(mRecordCtrl, 0);
    SetVisible(mStopCtrl, 1);
    SetVisible(mPauseCtrl, 0);
}

// Only pause and stop are enabled. Play, record and the red bar are hidden, and back is disabled.
void RecordVoiceScene::PushPlayingUI()
{
    SetEnabled(mPauseCtrl, true);
    SetEnabled(mStopCtrl, true);
    SetEnabled(mTimeFlatCtrl, false);
    SetVisible(mPlayCtrl, 0);
    SetVisible(mRedBarCtrl, 0);
    SetVisible(mStopCtrl, 1);
    SetVisible(mRecordCtrl, 0);
    SetVisible(mPauseCtrl, 1);
    MarkFocus(mPauseCtrl, 0);
    MarkFocus(mStopCtrl, 0);
    SetEnabled(mPlayCtrl, false);
    SetEnabled(mBackCtrl, false);
    SetEnabled(mRecordCtrl, false);
}

// Play, record and back are enabled. Stop, pause and the red bar are hidden.
void RecordVoiceScene::PushPauseUI()
{
    SetEnabled(mTimeFlatCtrl, false);
    SetVisible(mPlayCtrl, 1);
    SetVisible(mRedBarCtrl, 0);
    SetVisible(mStopCtrl, 0);
    SetVisible(mRecordCtrl, 1);
    SetVisible(mPauseCtrl, 0);
    SetEnabled(mStopCtrl, false);
    SetEnabled(mBackCtrl, true);
    SetEnabled(mPlayCtrl, true);
    SetEnabled(mRecordCtrl, true);
    SetEnabled(mPauseCtrl, false);
}
