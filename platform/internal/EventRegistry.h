// Internal to the stand-in: the listeners registered with the platform's event
// services. Every service shares one list; a message goes to each registered
// listener that takes its type.
#pragma once

#include "platform/EventListener.h"

#include <cstddef>

namespace Zendrak {
namespace Ostral {

class EventRegistry {
public:
    // kErr for a null listener, or once after PlatformControl::FailNextListenerRegistration.
    // A listener already registered stays once.
    static tErrType Add(IEventListener* listener);
    // kErr for a null listener. Waits for a delivery pass running on another
    // thread to end first.
    static tErrType Remove(IEventListener const* listener);
    static void Clear();
    static bool HasListenerFor(tEventType type);

    // Calls Notify of each registered listener that takes the message's type,
    // in registration order, on the calling thread; returns how many were
    // called. A listener removed during the pass is skipped.
    static std::size_t Deliver(IEventMessage const& message);
    // Calls listener's Notify on the calling thread if it is still registered
    // and takes the message's type; true when it was called.
    static bool DeliverTo(IEventListener* listener, IEventMessage const& message);
};

}  // namespace Ostral
}  // namespace Zendrak
