// The microphone on the platform: the camera service's audio capture into
// the store's temporary file, and a USB listener that notes a stop when the
// microphone goes away during a device change.
#pragma once

#include "platform/CameraMPI.h"
#include "platform/EventListener.h"
#include "widget/src/Microphone.h"

#include <memory>

namespace Zendrak {
namespace Ostral {
class CUSBDeviceMPI;
}
}  // namespace Zendrak

class KvMicrophone : public Microphone, public Zendrak::Ostral::IEventListener {
public:
    explicit KvMicrophone(MicManager* manager);
    ~KvMicrophone() override;

    std::int32_t OpenMic() override;
    std::int32_t CloseMic() override;
    bool IsValid() const override { return mIsOpened != 0; }
    bool IsMicrophonePresent() const override;

    // On the USB service's thread: prints the change and, when the
    // microphone is gone, notes the stop for the next frame.
    Zendrak::Ostral::tEventStatus Notify(Zendrak::Ostral::IEventMessage const& message) override;

protected:
    std::int32_t OnStartRecord(std::int32_t id) override;
    std::int32_t OnStopRecord(std::int32_t id) override;
    std::int32_t OnPauseRecord() override;
    std::int32_t OnResumeRecord() override;

private:
    std::int32_t mIsOpened;
    std::unique_ptr<Zendrak::Ostral::CCameraMPI> mCameraMPI;
    Zendrak::Ostral::tAudCapHndl mCurrentRecordingHndl;
    std::unique_ptr<Zendrak::Ostral::CUSBDeviceMPI> mUsbMPI;
    bool mListening;  // registered with the USB service
};
