// Camera and USB parts of the control interface.
#include "platform/control/PlatformControl.h"

#include "platform/USBDeviceMessage.h"
#include "platform/internal/AudioCapture.h"
#include "platform/internal/EventRegistry.h"
#include "platform/internal/EventThread.h"
#include "platform/internal/ResetHooks.h"

namespace PlatformControl {

using namespace Zendrak::Ostral;

// Resetting the camera services only resets the audio capture state.
void ResetCameraServices()
{
    AudioCapture::Reset();
}

void SetCameraPresent(bool present)
{
    AudioCapture::SetPresent(present);
}

void NotifyUSBDeviceChange(std::uint32_t state, std::uint32_t driver, std::uint32_t supports)
{
    // The lambda captures this local message by reference, so delivery must be complete when
    // EventThread::Run returns; that is also what lets this call return once the message is
    // delivered.
    CUSBDeviceMessage const message(tUSBDeviceData{state, driver, supports});
    // With no USB listener registered, nothing is posted to the event thread.
    if (EventRegistry::HasListenerFor(message.GetEventType())) {
        EventThread::Run([&message] { EventRegistry::Deliver(message); });
    }
}

std::vector<AudioCaptureRecord> GetAudioCaptures()
{
    std::vector<AudioCaptureRecord> records;
    for (AudioCapture::Capture const& capture : AudioCapture::Log()) {
        // Stopped takes precedence over paused, so a capture that was paused and then stopped
        // reports Stopped.
        AudioCaptureState const state = capture.stopped  ? AudioCaptureState::Stopped
                                        : capture.paused ? AudioCaptureState::Paused
                                                         : AudioCaptureState::Capturing;
        records.push_back({capture.handle, capture.path, state, capture.capturedMsecs, capture.dataBytes});
    }
    return records;
}

}  // namespace PlatformControl
