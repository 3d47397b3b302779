// The record-voice scene's engine: the record state's step each update
// (open the microphone, record against the limit, play back, pause, seek),
// the time bar's progress, and the exit that files a recording and reports
// its path to the caller.
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RecordVoiceScene.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/BaseFramework/InputManager.h"
#include "widget/Src/MediaCenter/Archive.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/Src/Sound/AudioDevice.h"
#include "widget/src/MicManager.h"
#include "widget/src/Microphone.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RawImageProgressBar.h"
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RecordVoiceSceneData.h"
#include "widget/src/MicrophoneStateTree/MicrophoneState.h"
#include "widget/src/QM/KvPavletInstance.h"
#include "widget/src/RecorderParams.h"

#include <cstdio>

namespace {

// A recording or a playback ends this long after its time is reached.
const float kEndGrace = 0.1f;
// The platform's audio time is in milliseconds.
const unsigned int kAudioUnitsPerSecond = 1000;

InputManager& Input()
{
    return Singleton<InputManager, Tag_Singleton_Manual>::sInstance();
}

}  // namespace

// Resets the fields for one take before it starts. mRecordAgain is set when this run already has a
// record id, so RecordingStep records into that record again instead of creating a new one.
void RecordVoiceScene::InitRecordParam()
{
    mCurrentTime = 0.0f;
    mRecordAgain = mRecordResID != -1 ? 1 : 0;
    mbStopRecord = 0;
    mIsRecording = true;
    mTotalTime = recordvoice::NEWRECORDTIMELIMIT;
    mIsPlayPaused = false;
}

// Each grid that exists plays the animation, and a null grid is skipped.
void RecordVoiceScene::PlayOnBothGrids(char const* animation)
{
    if (mHorizontalGrid != nullptr) {
        mHorizontalGrid->PlayAnime(animation);
    }
    if (mVerticalGrid != nullptr) {
        mVerticalGrid->PlayAnime(animation);
    }
}

void RecordVoiceScene::UpdateRecordState(float seconds)
{
    // May be null; every audio call below checks it first.
    AudioDevice* const audio = Manager().GetAudioDevice();
    switch (mRecordState) {
    // OpenMic moves to Ready after one update, whether or not a microphone exists.
    case ERS_OpenMic:
        if (Microphone* const microphone = Manager().GetMicrophone()) {
            microphone->OpenMic();  // without a microphone it stays closed; record then says so
        }
        mRecordState = ERS_Ready;
        break;
    case ERS_Ready:
        // In Ready, when a playable file exists, a tap on the bar starts playback from the tapped
        // point.
        if (mHasPlayableFile != 0) {
            OnTouchProgressBar();
        }
        break;
    case ERS_Recording:
        RecordingStep(seconds);
        break;
    case ERS_Playing:
        // When Playing is reached while paused, this update only unpauses the sound. Time starts
        // counting again on the next update.
        if (mIsPlayPaused) {
            std::puts("resume play");
            mIsPlayPaused = false;
            if (audio != nullptr) {
                audio->unPauseSoundWithoutCue();
            }
            break;
        }
        PushPlayingUI();
        // Playback ends once the time passes the length plus kEndGrace (a 5.0 s length ends at 5.1
        // s), or when the device reports nothing playing. A tap on the bar in between restarts
        // from the tapped second.
        mCurrentTime += seconds;
        if (mCurrentTime >= mTotalTime + kEndGrace) {
            mRecordState = ERS_PlayEnd;
        }
        OnTouchProgressBar();
        if (audio == nullptr || !audio->isSoundWithOutCuePlaying()) {
            mRecordState = ERS_PlayEnd;
        }
        break;
    case ERS_PlayEnd:
        PushReadyPlayUI();
        OnTouchProgressBar();
        break;
    case ERS_PlayPause:
        PushPauseUI();
        // The sound is paused only once. mIsPlayPaused keeps later updates from pausing it again,
        // and it makes PlayRecordSound resume instead of restarting.
        if (!mIsPlayPaused) {
            std::puts("pausing");
            if (audio != nullptr) {
                audio->pauseSoundWithoutCue();
            }
            mIsPlayPaused = true;
        }
        break;
    case ERS_PlayStop:
        // The device's sound is stopped before the ready-to-play set is shown and a tap is
        // awaited, as in PlayEnd.
        if (audio != nullptr) {
            audio->stopSoundWithoutCue();
        }
        PushReadyPlayUI();
        OnTouchProgressBar();
        break;
    default:
        break;
    }
}

void RecordVoiceScene::RecordingStep(float seconds)
{
    PushRecordingUI();
    Microphone* const microphone = Manager().GetMicrophone();
    // On the first take of this run the microphone creates a record and writes its id into
    // mRecordResID. A value still at -1 after the call means the start failed.
    if (mRecordResID == -1) {
        if (microphone != nullptr) {
            microphone->StartRecord(0.0f, &mRecordResID, this, mDestFolder, mDestName);
            if (mRecordResID != -1) {
                // A destination the microphone would not write to went to the music folder.
                mDestFolder = microphone->FolderPath();
                mDestName = microphone->AudioFileName();
            }
        }
        if (mRecordResID == -1) {
            // No microphone, or no room for the record.
            mMicrophoneState->PushScene(mMicrophoneState->GetScene(ECS_NoMicrophone), ERA_Render);
        }
    } else if (mRecordAgain != 0) {
        if (microphone != nullptr) {
            microphone->StartRecordByResID(0.0f, mRecordResID, this);
        }
        mRecordAgain = 0;
    }
    mCurrentTime += seconds;
    // A stop request is served one update after it is set, including the one set below when the
    // limit passes. Example: with a limit of 100 s, mbStopRecord is set at 100.1 s and the next
    // update calls OnOK.
    if (mbStopRecord == 0) {
        PlayOnBothGrids("recording");
    } else {
        std::puts("RW----------------------mbStopRecord==TRUE---------------------------------");
        OnOK();
    }
    if (mCurrentTime >= mTotalTime + kEndGrace) {
        mbStopRecord = 1;
    }
}

void RecordVoiceScene::StopRecording()
{
    Microphone* const microphone = Manager().GetMicrophone();
    // Without a microphone nothing is stopped, and the record id and destination stay as they
    // were.
    if (microphone == nullptr) {
        return;
    }
    microphone->StopRecord(EMSE_Stopped);
    // With no record there is nothing filed, so the destination is not read again.
    if (mRecordResID == -1) {
        return;
    }
    // The take is where the stop filed it: at the destination, in the music
    // folder when the destination failed (its name then cleared), or nowhere
    // (no id: the next take starts a record of its own, and the exit
    // reports no file).
    mRecordResID = microphone->LastFiledRes();
    mDestFolder = microphone->FolderPath();
    mDestName = microphone->AudioFileName();
}

// Ends a take. The recorded length becomes the playback length, so a take stopped at 12.3 s plays
// back over 12.3 s, and the bar starts from empty.
void RecordVoiceScene::OnOK()
{
    PlayOnBothGrids("stop");
    StopRecording();
    if (mProgressBar) {
        mProgressBar->mProgress = 0.0f;
    }
    mPromptState = EPS_StopSoundPlaying;
    mTotalTime = mCurrentTime;
    mIsRecording = false;
    mRecordState = ERS_PlayEnd;
}

void RecordVoiceScene::Notify(EMicStateEvent event)
{
    // The microphone hands a lost device over to the application thread
    // before it stops, so this runs between two updates of this scene.
    if (event == EMSE_DeviceLost) {
        OnOK();
    }
}

// When not paused, this builds the file's path from the record id and destination, falling back to
// the bare name when RecordPath fails. It restarts the device's sound on that path and seeks to
// the second in milliseconds (7 becomes 7000). When paused, nothing restarts, and the next update
// resumes the sound.
void RecordVoiceScene::PlayRecordSound(unsigned int second)
{
    MicManager& manager = Manager();
    AudioDevice* const audio = manager.GetAudioDevice();
    if (!mIsPlayPaused) {
        MediaCenter* const store = manager.GetMediaCenter();
        PV_ASSERT(store);
        std::string path;
        if (!RecordPath(*store, manager.GetArchiver()->mMusicPath, mRecordResID, mDestFolder, mDestName, path)) {
            path = mDestName;
        }
        std::printf("[Play Record Voice] %s\n", path.c_str());
        if (audio != nullptr) {
            audio->stopSoundWithoutCue();
            audio->update(0.0f);
            audio->playSoundWithoutCue(path);
            audio->update(0.0f);
        }
        mCurrentTime = static_cast<float>(second);
        if (second != 0 && audio != nullptr) {
            audio->setSoundTime(second * kAudioUnitsPerSecond);
        }
    }
    mIsRecording = false;
    mRecordState = ERS_Playing;
}

void RecordVoiceScene::OnTouchProgressBar()
{
    InputManager& input = Input();
    // Only a touch that is down, not held, and inside the bar seeks; held touches are ignored.
    if (input.mCurTouch.down == 0 || !mProgressBar) {
        return;
    }
    Math3D::vec2 const point = ConvertPoint(input.mCurTouch.x, input.mCurTouch.y);
    int const x = static_cast<int>(point.x);
    int const y = static_cast<int>(point.y);
    if (!mProgressBar->IsOnProgressBar(x, y) || input.mTouchState == InputManager::ETS_Held) {
        return;
    }
    int x0 = 0;
    int y0 = 0;
    mProgressBar->GetPosition(x0, y0);
    int const length = mProgressBar->GetLength();
    // A bar of zero length would make the division below meaningless.
    if (length <= 0) {
        return;
    }
    mRecordState = ERS_PlayStop;
    // The tapped x as a fraction of the bar, times the length. Example: a bar at x0 100 with
    // length 200, tapped at 150, over a 20 s length, gives 5.0 s. A negative time plays from 0,
    // and the second is truncated, so 5.9 s starts at 5.
    mCurrentTime = static_cast<float>(x - x0) / static_cast<float>(length) * mTotalTime;
    PlayRecordSound(mCurrentTime > 0.0f ? static_cast<unsigned int>(mCurrentTime) : 0u);
}

void RecordVoiceScene::UpdateProgressBar(float seconds)
{
    if (mIsPlayPaused || !mProgressBar) {
        return;
    }
    // PlayEnd and a zero length both show an empty bar. Otherwise progress is time over length,
    // clamped to 0..1, so 3 s of 12 s gives 0.25.
    float progress = 0.0f;
    if (mRecordState != ERS_PlayEnd && mTotalTime > 0.0f) {
        progress = mCurrentTime / mTotalTime;
        if (progress < 0.0f) {
            progress = 0.0f;
        } else if (progress > 1.0f) {
            progress = 1.0f;
        }
    }
    mProgressBar->mProgress = progress;
    mProgressBar->Update(seconds);
}

void RecordVoiceScene::ExitScene()
{
    // A running take is stopped and filed first, so the name written back below reflects the final
    // id and destination.
    StopRecording();
    MicManager& manager = Manager();
    if (AudioDevice* const audio = manager.GetAudioDevice()) {
        audio->stopAll();
    }
    recordvoice::ClearPanelData();
    if (mProgressBar) {
        mProgressBar->Destroy();
        mProgressBar.reset();
    }
    manager.DestroyCanvasLayer(eCanvasLayer_RGBA);
    manager.DestroyCanvasRender();
    mCanvasMenuLayerRef = nullptr;
    mCanvasRenderRef = nullptr;
    YGUIMenu::ExitScene();
    // The control pointers are cleared after the base exit, so the next BindControls sets them
    // again.
    mBackCtrl = mPlayCtrl = mStopCtrl = mRecordCtrl = mPauseCtrl = mTimeFlatCtrl = mRedBarCtrl = nullptr;

    // Without the app or its params, no file name is written back.
    if (RAZ::CJSonFile* const params = GetTheApp() != nullptr ? GetTheApp()->GetParams() : nullptr) {
        MediaCenter* const store = manager.GetMediaCenter();
        PV_ASSERT(store);
        WriteBackFileName(params, RecordedFileName(*store, manager.GetArchiver()->mMusicPath, mRecordResID,
                                                   mDestFolder, mDestName));
    }
}
