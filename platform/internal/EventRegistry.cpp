/*
 * Keeps the process-wide list of event listeners and delivers messages to them. Add puts a
 * listener in once; Remove, Clear, HasListenerFor, Deliver and DeliverTo share one recursive
 * mutex, held while a listener's Notify runs.
 */
#include "platform/internal/EventRegistry.h"

#include "platform/internal/PlatformState.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Zendrak {
namespace Ostral {

namespace {

struct Registry {
    // Recursive: a listener may register or remove listeners from Notify.
    std::recursive_mutex mutex;
    std::vector<IEventListener*> listeners;
};

// A failure the control interface asked for, taken by the first registration after.
bool TakeRegistrationFailure()
{
    // Read and cleared under the state lock, so the failure goes to exactly one registration.
    std::lock_guard<std::mutex> lock(PlatformState::Mutex());
    bool const fail = PlatformState::Get().failNextRegistration;
    PlatformState::Get().failNextRegistration = false;
    return fail;
}

// Never freed: listeners that are static objects of other libraries leave the
// registry from their destructors, which may run after ours.
Registry& Get()
{
    static Registry* registry = new Registry;
    return *registry;
}

using Lock = std::lock_guard<std::recursive_mutex>;

bool Contains(std::vector<IEventListener*> const& listeners, IEventListener const* listener)
{
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

}  // namespace

tErrType EventRegistry::Add(IEventListener* listener)
{
    // A null listener returns before the failure flag is looked at, so it does not use up the
    // flag.
    if (listener == nullptr || TakeRegistrationFailure()) {
        return kErr;
    }
    Registry& registry = Get();
    Lock lock(registry.mutex);
    // Adding the same listener twice keeps one entry, so it is notified once per message.
    if (!Contains(registry.listeners, listener)) {
        registry.listeners.push_back(listener);
    }
    return kNoErr;
}

tErrType EventRegistry::Remove(IEventListener const* listener)
{
    if (listener == nullptr) {
        return kErr;
    }
    Registry& registry = Get();
    Lock lock(registry.mutex);
    auto& listeners = registry.listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    return kNoErr;
}

void EventRegistry::Clear()
{
    Registry& registry = Get();
    Lock lock(registry.mutex);
    registry.listeners.clear();
}

bool EventRegistry::HasListenerFor(tEventType type)
{
    Registry& registry = Get();
    Lock lock(registry.mutex);
    for (IEventListener const* listener : registry.listeners) {
        if (listener->TakesEventType(type)) {
            return true;
        }
    }
    return false;
}

std::size_t EventRegistry::Deliver(IEventMessage const& message)
{
    Registry& registry = Get();
    Lock lock(registry.mutex);
    // Copied so Notify may add or remove listeners without upsetting the loop. A listener added
    // during the pass waits for the next message.
    std::vector<IEventListener*> const pass = registry.listeners;
    std::size_t called = 0;
    for (IEventListener* listener : pass) {
        // Checked again against the live list, so a listener removed by an earlier Notify in this
        // pass is not called.
        if (Contains(registry.listeners, listener) && listener->TakesEventType(message.GetEventType())) {
            listener->Notify(message);
            ++called;
        }
    }
    return called;
}

bool EventRegistry::DeliverTo(IEventListener* listener, IEventMessage const& message)
{
    Registry& registry = Get();
    Lock lock(registry.mutex);
    // False for a listener that is not registered or does not take this event type; Notify is not
    // called.
    if (listener == nullptr || !Contains(registry.listeners, listener) ||
        !listener->TakesEventType(message.GetEventType())) {
        return false;
    }
    listener->Notify(message);
    return true;
}

}  // namespace Ostral
}  // namespace Zendrak
