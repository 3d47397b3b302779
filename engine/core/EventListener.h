// Interface of whoever observes an EventSource<T>.
#pragma once

#include "engine/core/EventData.h"

namespace ka {

// One pure operation, called by T's event source for each event. Listeners are
// not deleted through this interface (its destructor is protected).
template <typename T>
class EventListener {
public:
    virtual void OnEventOccurred(T* source, EventData const* data) = 0;

protected:
    EventListener() = default;
    EventListener(EventListener const&) = default;
    EventListener& operator=(EventListener const&) = default;
    ~EventListener() = default;
};

}  // namespace ka
