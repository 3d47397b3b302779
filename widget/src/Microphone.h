// The recorder's microphone, platform-neutral half: the recording's state
// (idle, recording, paused), a media-store record reserved at the start and
// filed at the stop, and the observer told of each stop. The platform half
// (KvMicrophone) drives the capture.
//
// A stop asked for on a platform thread (the microphone went away) is only
// noted there; the application thread carries it out in
// ProcessPendingStop, at the start of the next frame, so that the store and
// the observer are only ever reached from one thread.
#pragma once

#include "widget/Src/MediaCenter/ResInfo.h"
#include "widget/src/MicStateObserver.h"

#include <atomic>
#include <cstdint>
#include <string>

class MediaCenter;
class MicManager;

enum EMicErrorCode {
    EMC_Success = 0,
    EMC_NoSpace = 1,
    EMC_DeviceError = 3,
    EMC_InvalidDevice = 4,
    EMC_NotRecording = 5,
    EMC_NotPaused = 6,
};

class Microphone {
public:
    enum EMicState {
        EMS_Idle = 0,
        EMS_Recording = 1,
        EMS_Paused = 2,
    };

    // manager: the owner, whose media store the microphone files into.
    explicit Microphone(MicManager* manager);
    virtual ~Microphone();
    Microphone(Microphone const&) = delete;
    Microphone& operator=(Microphone const&) = delete;

    virtual std::int32_t OpenMic();
    // Stops and files a running recording; a paused one is left as it is.
    virtual std::int32_t CloseMic();
    virtual bool IsValid() const = 0;
    virtual bool IsMicrophonePresent() const = 0;

    // folder and name must not both be set. The record is an
    // eRT_SpecificFolderAudio one when either is, else eRT_Audio. The file
    // (folder joined to the generated name, or name) counts as no
    // destination unless it is a recording's place of the store inside the
    // current player's folder (IsRecordingPath), in a folder that exists and
    // not a folder itself: the recording then goes to the music folder, as
    // one without a destination. id (may be null) receives the new record's
    // id.
    std::int32_t StartRecord(float limit, std::int32_t* id, MicStateObserver* observer, std::string const& folder,
                             std::string const& name);
    // Records again into an existing record, filed as before.
    std::int32_t StartRecordByResID(float limit, ResID id, MicStateObserver* observer);
    // Files a running or paused recording, then tells the observer; always 0.
    // A take its destination cannot hold (the folder went during the take,
    // the move failed) is filed in the music folder as one without a
    // destination: the destination is cleared and LastFiledRes names the new
    // record. Only a take the music folder cannot take either is dropped.
    std::int32_t StopRecord(EMicStateEvent event);
    std::int32_t pauseRecord();
    std::int32_t resumeRecord();

    // Carries out a stop noted by RequestDeviceLostStop: StopRecord(EMSE_DeviceLost).
    void ProcessPendingStop();

    std::int32_t GetMicState() const { return mMicState; }
    ResID GetCurrentAudioRes() const { return mCurrentAudioRes; }
    EResType CurrentRecordType() const;
    // The destination of the last recording started with StartRecord, as taken.
    std::string const& FolderPath() const { return mFolderPath; }
    std::string const& AudioFileName() const { return mAudioFileName; }
    // The record the last stop filed its take under, of CurrentRecordType;
    // -1 when it kept none, or before any stop.
    ResID LastFiledRes() const { return mFiledAudioRes; }

protected:
    virtual std::int32_t OnStartRecord(std::int32_t id) = 0;
    virtual std::int32_t OnStopRecord(std::int32_t id) = 0;
    virtual std::int32_t OnPauseRecord() = 0;
    virtual std::int32_t OnResumeRecord() = 0;

    // Safe on any thread: notes that the microphone is gone.
    void RequestDeviceLostStop() { mDeviceLostPending.store(true); }

    MicManager* mManager;
    std::int32_t mMicState;
    MicStateObserver* mObserver;  // not owned
    MediaCenter* mMediaCenter;    // not owned; from OpenMic to CloseMic
    ResID mCurrentAudioRes;
    ResID mFiledAudioRes;
    std::string mFolderPath;
    std::string mAudioFileName;

private:
    // The new record of StartRecord, named where the recording goes; null without room.
    ResInfo* CreateRecord();
    // A file the take may be filed at (see StartRecord).
    bool IsDestination(std::string const& path) const;
    // The stop's protected move of the capture to record id of type; false
    // when the store dropped the record it could not file.
    bool FileTake(EResType type, ResID id);
    // Drops the destination after saying so.
    void RefuseDestination(std::string const& path);

    std::atomic<bool> mDeviceLostPending;
};
