// Base of a class T that notifies listeners: T derives from EventSource<T>.
#pragma once

#include "engine/core/EventData.h"
#include "engine/core/EventListener.h"

#include <algorithm>
#include <cstdint>
#include <list>

namespace ka {

// Holds pointers to T's listeners in registration order; owns none of them and
// tells none of them when it is destroyed. Main thread only.
template <typename T>
class EventSource {
public:
    // Appends listener at the end of the list.
    void AddListener(EventListener<T>* listener) { m_Listeners.push_back(listener); }

    // Removes the first entry equal to listener; one not in the list is ignored.
    void RemoveListener(EventListener<T>* listener)
    {
        typename ListenerList::iterator const found = std::find(m_Listeners.begin(), m_Listeners.end(), listener);
        if (found != m_Listeners.end()) {
            m_Listeners.erase(found);
        }
    }

    // The listeners in the order they are notified.
    std::list<EventListener<T>*> const& GetListeners() const { return m_Listeners; }

    // Notifies every listener with {type, data}.
    void FireEvent(std::uint32_t type, std::uint32_t data)
    {
        EventData const eventData = {type, data};
        FireEvent(eventData);
    }

    // Notifies every listener with data, which may be a longer record derived
    // from EventData. The list is copied first: listeners removed or added
    // during the calls do not change who this call notifies. A listener must not
    // be destroyed while a call that still holds it is under way.
    void FireEvent(EventData const& data)
    {
        ListenerList const listeners(m_Listeners);
        for (EventListener<T>* listener : listeners) {
            listener->OnEventOccurred(static_cast<T*>(this), &data);
        }
    }

protected:
    EventSource() = default;
    ~EventSource() = default;
    // A copy would notify the original's listeners about an object they never registered with.
    EventSource(EventSource const&) = delete;
    EventSource& operator=(EventSource const&) = delete;

private:
    typedef std::list<EventListener<T>*> ListenerList;
    ListenerList m_Listeners;
};

}  // namespace ka
