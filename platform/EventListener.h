// Receiver of platform event messages. A listener names the event types it
// takes when it is made; once registered with a service (CEventMPI,
// CButtonMPI, CAccelerometerMPI) the platform calls Notify on its own event
// thread for every message of those types.
#pragma once

#include "platform/EventMessage.h"
#include "platform/EventTypes.h"

#include <vector>

namespace Zendrak {
namespace Ostral {

class IEventListener {
public:
    // types: count event types or group values (kAll...Events); copied.
    IEventListener(tEventType const* types, std::uint32_t count);
    // Leaves every registration, so the platform never calls a dead listener.
    // Unregister before the derived part goes, though: a message may be on its
    // way while the derived destructor runs.
    virtual ~IEventListener();
    IEventListener(IEventListener const&) = delete;
    IEventListener& operator=(IEventListener const&) = delete;

    // Called on the platform's event thread. kEventStatusOK: seen;
    // kEventStatusOKConsumed: handled.
    virtual tEventStatus Notify(IEventMessage const& message) = 0;

    bool TakesEventType(tEventType type) const;

private:
    std::vector<tEventType> m_vTypes;
};

}  // namespace Ostral
}  // namespace Zendrak
