// Event service: registers listeners for the platform's event messages
// (touch, power, accelerometer, ...). Registrations belong to the platform,
// not to this object, so a temporary CEventMPI may register a listener that
// stays registered after it is gone.
#pragma once

#include "platform/EventListener.h"

namespace Zendrak {
namespace Ostral {

typedef std::uint32_t tEventRegistrationFlags;

class CEventMPI {
public:
    CEventMPI();
    ~CEventMPI();
    CEventMPI(CEventMPI const&) = delete;
    CEventMPI& operator=(CEventMPI const&) = delete;

    bool IsValid() const { return true; }

    // kNoErr, or kErr for a null listener. Registering twice keeps one entry.
    tErrType RegisterEventListener(IEventListener* listener, tEventRegistrationFlags flags = 0);
    tErrType UnregisterEventListener(IEventListener* listener);
};

}  // namespace Ostral
}  // namespace Zendrak
