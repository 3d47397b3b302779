/*
 * Tracks one recording at a time through EMS_Idle, EMS_Recording and EMS_Paused, calling
 * OnStartRecord, OnStopRecord, OnPauseRecord and OnResumeRecord at each change. StartRecord
 * decides where the take goes: the music folder, a named file or a folder, with a destination that
 * fails IsDestination falling back to the music folder. StopRecord files the take through the
 * media center inside a protected operation. If a specific destination fails, it retries once with
 * a new music-folder record, then notifies the observer. A device loss only sets
 * mDeviceLostPending, and ProcessPendingStop turns it into a stop during the manager's update.
 */
#include "widget/src/Microphone.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/MediaCenter/Archive.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/Src/MediaCenter/StorePath.h"
#include "widget/src/MicManager.h"
#include "widget/src/RecorderParams.h"

#include <cstdio>

Microphone::Microphone(MicManager* manager)
    : mManager(manager),
      mMicState(EMS_Idle),
      mObserver(nullptr),
      mMediaCenter(nullptr),
      mCurrentAudioRes(-1),
      mFiledAudioRes(-1),
      mDeviceLostPending(false)
{
}

Microphone::~Microphone() = default;

// A take aimed at neither a folder nor a name is a plain music-folder record, and any destination
// makes it a specific-folder one. RefuseDestination clears both, which turns a refused take back
// into eRT_Audio.
EResType Microphone::CurrentRecordType() const
{
    return mFolderPath.empty() && mAudioFileName.empty() ? eRT_Audio : eRT_SpecificFolderAudio;
}

// Must run before StartRecord: CreateRecord, IsDestination and StopRecord all use the media center
// fetched here.
std::int32_t Microphone::OpenMic()
{
    mObserver = nullptr;
    mCurrentAudioRes = -1;
    mMicState = EMS_Idle;
    PV_ASSERT(mManager);
    mMediaCenter = mManager->GetMediaCenter();
    PV_ASSERT(mMediaCenter);
    return EMC_Success;
}

// A take still recording is stopped and filed, reported as EMSE_Stopped, before the media center
// pointer is dropped.
std::int32_t Microphone::CloseMic()
{
    if (mMicState == EMS_Recording) {
        StopRecord(EMSE_Stopped);
    }
    mMediaCenter = nullptr;
    return EMC_Success;
}

// The first float argument is unused. Folder and name are exclusive. A call while already
// recording returns success without creating another record.
std::int32_t Microphone::StartRecord(float, std::int32_t* id, MicStateObserver* observer, std::string const& folder,
                                     std::string const& name)
{
    PV_ASSERT((folder.empty() || name.empty()) && "folder_name_exclusive_error");
    if (mMicState == EMS_Recording) {
        return EMC_Success;
    }
    if (!IsValid() || !IsMicrophonePresent()) {
        return EMC_InvalidDevice;
    }
    std::puts("mMediaCenter->CreateNewRes( eRT_Audio);");
    mFolderPath = folder;
    mAudioFileName = name;
    ResInfo* const record = CreateRecord();
    // The state changes only after a record exists, so a full store leaves the microphone idle and
    // returns EMC_NoSpace.
    if (record == nullptr) {
        std::puts("not enough space.");
        return EMC_NoSpace;
    }
    mMicState = EMS_Recording;
    mObserver = observer;
    mCurrentAudioRes = record->mResID;
    OnStartRecord(mCurrentAudioRes);
    if (id != nullptr) {
        *id = mCurrentAudioRes;
    }
    return EMC_Success;
}

// Example: a name that fails IsDestination is refused and cleared, so the record gets a generated
// name in the music folder. With a folder, the generated name is joined to it. If that path is
// accepted the record takes it; otherwise the record is removed again and a music-folder record
// replaces it.
ResInfo* Microphone::CreateRecord()
{
    if (!mAudioFileName.empty() && !IsDestination(mAudioFileName)) {
        RefuseDestination(mAudioFileName);
    }
    if (mFolderPath.empty()) {
        ResInfo* const record = mMediaCenter->CreateNewRes(CurrentRecordType());
        if (record != nullptr && !mAudioFileName.empty()) {
            record->mResName = mAudioFileName;
        }
        return record;
    }
    // The file is the folder joined to the generated name: its id is one
    // whose file is not in the folder yet, and the joined path is checked.
    ResInfo* const record = mMediaCenter->CreateNewRes(eRT_SpecificFolderAudio, mFolderPath);
    if (record == nullptr) {
        return nullptr;
    }
    std::string const path = mFolderPath + record->mResName;
    if (IsDestination(path)) {
        record->mResName = path;
        return record;
    }
    // Not saved yet: the record goes, and the recording with it to the music folder.
    ResInfoList& list = mMediaCenter->GetResInfoList(eRT_SpecificFolderAudio);
    // Erasing the entry removes the record just created, so the specific-folder list keeps no
    // entry for a take that will not go there.
    list.erase(mMediaCenter->GetResInfoIt(eRT_SpecificFolderAudio, record->mResID));
    RefuseDestination(path);
    return mMediaCenter->CreateNewRes(eRT_Audio);
}

bool Microphone::IsDestination(std::string const& path) const
{
    PV_ASSERT(mManager && mManager->GetArchiver() && mMediaCenter);
    // The stop moves the take there by the store's rule: what it would
    // refuse, or a move that could not succeed, is refused here instead.
    return IsRecordingPath(path, mManager->GetArchiver()->mPlayerDataPath) && mMediaCenter->IsRecordingPlace(path) &&
           StorePath::IsFileInExistingFolder(path);
}

void Microphone::RefuseDestination(std::string const& path)
{
    std::printf("Microphone::StartRecord(): not a recording's place in the player's folder, ignored: %s\n",
                path.c_str());
    mFolderPath.clear();
    mAudioFileName.clear();
}

std::int32_t Microphone::StartRecordByResID(float, ResID id, MicStateObserver* observer)
{
    if (mMicState == EMS_Recording) {
        return EMC_Success;
    }
    if (!IsValid() || !IsMicrophonePresent()) {
        return EMC_InvalidDevice;
    }
    mMicState = EMS_Recording;
    mObserver = observer;
    mCurrentAudioRes = id;
    OnStartRecord(id);
    return EMC_Success;
}

// Only EMS_Idle returns early, so a paused take is also filed here.
std::int32_t Microphone::StopRecord(EMicStateEvent event)
{
    std::puts("Microphone::StopRecord");
    if (mMicState == EMS_Idle) {
        return EMC_Success;
    }
    OnStopRecord(mCurrentAudioRes);
    PV_ASSERT(mCurrentAudioRes != -1);
    PV_ASSERT(mMediaCenter);
    EResType const type = CurrentRecordType();
    // mFiledAudioRes keeps the filed take's id, or -1 when filing failed.
    mFiledAudioRes = FileTake(type, mCurrentAudioRes) ? mCurrentAudioRes : -1;
    if (mFiledAudioRes == -1 && type == eRT_SpecificFolderAudio) {
        // The destination failed after the take was made (its folder went,
        // the move could not be made): the take stays, in the music folder.
        std::string const destination = mFolderPath.empty() ? mAudioFileName : mFolderPath;
        std::printf("Microphone::StopRecord(): the take could not be filed at %s, it goes to the music folder\n",
                    destination.c_str());
        mFolderPath.clear();
        mAudioFileName.clear();
        ResInfo* const record = mMediaCenter->CreateCapturedAudioRes();
        if (record != nullptr && FileTake(eRT_Audio, record->mResID)) {
            mFiledAudioRes = record->mResID;
        }
    }
    if (mFiledAudioRes == -1) {
        std::puts("Microphone::StopRecord(): the take could not be filed, nothing was recorded");
        std::string const capture = mMediaCenter->temporaryAudioName();
        if (mManager->GetArchiver()->IsFileExist(capture)) {
            std::printf("Microphone::StopRecord(): the capture stays in %s until the next recording\n",
                        capture.c_str());
        }
    }
    // The observer is told only after filing is done, with the event the caller passed.
    mMicState = EMS_Idle;
    if (mObserver != nullptr) {
        mObserver->Notify(event);
    }
    mCurrentAudioRes = -1;
    return EMC_Success;
}

// The protected operation brackets both the save and the store. EndOperProtected runs whether or
// not the store succeeded, and the result reflects only the store.
bool Microphone::FileTake(EResType type, ResID id)
{
    // The check file is written first, so an interrupted stop is finished or undone at the next start.
    mMediaCenter->StartOperProtected(type, id, MediaCenter::ePOT_Add);
    mMediaCenter->SaveResInfo(type);
    bool const stored = mMediaCenter->StoreAudioToDisk(type, id);
    mMediaCenter->EndOperProtected(type);
    return stored;
}

// Pausing works only while recording and resuming only while paused. If the hook fails, its code
// is returned and the state stays unchanged.
std::int32_t Microphone::pauseRecord()
{
    if (mMicState != EMS_Recording) {
        return EMC_NotRecording;
    }
    std::int32_t const result = OnPauseRecord();
    if (result != EMC_Success) {
        return result;
    }
    mMicState = EMS_Paused;
    return EMC_Success;
}

std::int32_t Microphone::resumeRecord()
{
    if (mMicState != EMS_Paused) {
        return EMC_NotPaused;
    }
    std::int32_t const result = OnResumeRecord();
    if (result != EMC_Success) {
        return result;
    }
    mMicState = EMS_Recording;
    return EMC_Success;
}

// exchange reads and clears the flag in one step, so a loss flagged twice before an update stops
// the recording once.
void Microphone::ProcessPendingStop()
{
    if (mDeviceLostPending.exchange(false)) {
        StopRecord(EMSE_DeviceLost);
    }
}
