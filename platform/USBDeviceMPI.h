// USB device service: tells registered listeners (kAllUSBDeviceEvents) when
// the set of attached devices changes, as a CUSBDeviceMessage on the
// platform's event thread. Registrations are the platform's, as for CEventMPI.
#pragma once

#include "platform/EventListener.h"

namespace Zendrak {
namespace Ostral {

class CUSBDeviceMPI {
public:
    CUSBDeviceMPI();
    ~CUSBDeviceMPI();
    CUSBDeviceMPI(CUSBDeviceMPI const&) = delete;
    CUSBDeviceMPI& operator=(CUSBDeviceMPI const&) = delete;

    bool IsValid() const { return true; }

    // kNoErr, or kErr for a null listener (or once after
    // PlatformControl::FailNextListenerRegistration).
    tErrType RegisterEventListener(IEventListener* listener);
    tErrType UnregisterEventListener(IEventListener* listener);
};

}  // namespace Ostral
}  // namespace Zendrak
