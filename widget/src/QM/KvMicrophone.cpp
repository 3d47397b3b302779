/*
 * Drives the microphone through a camera service for audio capture and a USB service for device
 * events. OpenMic checks that a device is present, marks it open and registers for USB events, and
 * CloseMic unregisters. OnStartRecord and OnStopRecord open and close one capture handle, writing
 * to the store's temporary audio name under the archive's music path; pause and resume act on that
 * handle. A USB state change that leaves no device present asks the base class to stop for a lost
 * device.
 */
#include "widget/src/QM/KvMicrophone.h"

#include "platform/USBDeviceMPI.h"
#include "platform/USBDeviceMessage.h"
#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/MediaCenter/Archive.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/src/MicManager.h"

#include <cstdio>

using namespace Zendrak::Ostral;

namespace {

// The single event type the listener subscribes to. The 1 passed to IEventListener is this array's
// count.
const tEventType MyMicMsgTypes[] = {kAllUSBDeviceEvents};

}  // namespace

KvMicrophone::KvMicrophone(MicManager* manager)
    : Microphone(manager),
      IEventListener(MyMicMsgTypes, 1),
      mIsOpened(0),
      mCameraMPI(new CCameraMPI()),
      mCurrentRecordingHndl(kInvalidAudCapHndl),
      mUsbMPI(new CUSBDeviceMPI()),
      mListening(false)
{
}

KvMicrophone::~KvMicrophone()
{
    // Leaves the USB service before the object goes.
    CloseMic();
}

std::int32_t KvMicrophone::OpenMic()
{
    std::puts("---------KvMicrophone::OpenMic()---------");
    // A microphone that is already valid returns success at once, so a second open does not
    // register a second listener.
    if (IsValid()) {
        return EMC_Success;
    }
    if (!IsMicrophonePresent()) {
        std::puts("[KvMicrophone][OpenMic] EMC_InvalidDevice.");
        return EMC_InvalidDevice;
    }
    mIsOpened = 1;
    Microphone::OpenMic();
    // Without the listener a lost microphone is only found at the next stop;
    // the recording itself still works.
    mListening = mUsbMPI->RegisterEventListener(this) == kNoErr;
    if (!mListening) {
        std::puts("[KvMicrophone][OpenMic] USB listener not registered.");
    }
    std::puts("[KvMicrophone][OpenMic] Mic opened.");
    return EMC_Success;
}

std::int32_t KvMicrophone::CloseMic()
{
    // The base close runs first. The listener is left only when the microphone was valid and
    // registration had succeeded, which mListening records.
    Microphone::CloseMic();
    if (IsValid()) {
        mIsOpened = 0;
        if (mListening) {
            mUsbMPI->UnregisterEventListener(this);
            mListening = false;
        }
    }
    std::puts("[KvMicrophone][OpenMic] Mic closed.");
    return EMC_Success;
}

bool KvMicrophone::IsMicrophonePresent() const
{
    return mCameraMPI->IsCameraPresent();
}

std::int32_t KvMicrophone::OnStartRecord(std::int32_t)
{
    std::puts("---------KvMicrophone::OnStartRecord---------");
    PV_ASSERT(mManager);
    MediaCenter* const store = mManager->GetMediaCenter();
    Archive* const archive = mManager->GetArchiver();
    PV_ASSERT(store);
    PV_ASSERT(archive);
    // A refused path or capture leaves no handle: the stop then files nothing
    // (the store drops a record whose file never came) instead of ending the widget.
    if (mCameraMPI->SetCameraAudioPath(archive->mMusicPath) != kNoErr) {
        std::printf("[KvMicrophone][OnStartRecord] audio path refused: %s\n", archive->mMusicPath.c_str());
        return EMC_DeviceError;
    }
    std::string const path = store->temporaryAudioName();
    // Any old file with the temporary name is deleted before capture starts into it.
    archive->ArchiveDeleteFile(path);
    // On failure the handle stays invalid, and OnStopRecord then reports a device error.
    mCurrentRecordingHndl = mCameraMPI->StartAudioCapture(path, nullptr, 0, 0);
    if (mCurrentRecordingHndl == kInvalidAudCapHndl) {
        std::printf("[KvMicrophone][OnStartRecord] no capture into %s\n", path.c_str());
        return EMC_DeviceError;
    }
    std::puts("---------KvMicrophone::OnStartRecord---------END");
    return EMC_Success;
}

std::int32_t KvMicrophone::OnStopRecord(std::int32_t)
{
    std::puts("---------KvMicrophone::OnStopRecord---------");
    // With no capture running there is nothing to stop.
    if (mCurrentRecordingHndl == kInvalidAudCapHndl) {
        return EMC_DeviceError;
    }
    mCameraMPI->StopAudioCapture(mCurrentRecordingHndl);
    // Resetting the handle makes a second stop report an error instead of stopping the same
    // capture again.
    mCurrentRecordingHndl = kInvalidAudCapHndl;
    return EMC_Success;
}

std::int32_t KvMicrophone::OnPauseRecord()
{
    std::puts("---------KvMicrophone::OnPauseRecord---------");
    // The service's boolean result becomes EMC_Success or EMC_DeviceError.
    return mCameraMPI->PauseAudioCapture(mCurrentRecordingHndl) ? EMC_Success : EMC_DeviceError;
}

std::int32_t KvMicrophone::OnResumeRecord()
{
    return mCameraMPI->ResumeAudioCapture(mCurrentRecordingHndl) ? EMC_Success : EMC_DeviceError;
}

tEventStatus KvMicrophone::Notify(IEventMessage const& message)
{
    if (message.GetEventType() == kUSBDeviceStateChange) {
        CUSBDeviceMessage const* const UsbMsg = dynamic_cast<CUSBDeviceMessage const*>(&message);
        PV_ASSERT(UsbMsg);
        tUSBDeviceData const state = UsbMsg->GetUSBDeviceState();
        std::printf("[KvMicrophone][USB_Notify] State %d, Driver %d, Supports %d \n",
                    static_cast<int>(state.USBDeviceState), static_cast<int>(state.USBDeviceDriver),
                    static_cast<int>(state.USBDeviceSupports));
        // The device's presence is checked again on each state change. A change that leaves the
        // device present does nothing more than log.
        if (!IsMicrophonePresent()) {
            RequestDeviceLostStop();
            std::puts("[KvMicrophone][USB_Notify] Stop microphone works.");
        }
        std::puts("[KvMicrophone][USB_Notify] Process complete.");
    } else {
        std::puts("[KvMicrophone][Notify] Process complete.");
    }
    std::fflush(stdout);
    // Every event is reported as handled, whatever its type.
    return kEventStatusOK;
}
