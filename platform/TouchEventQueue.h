// The touch service's queue: once registered with CEventMPI it gathers the
// stylus samples that the platform delivers on its event thread, and hands
// them to the application's thread through GetQueue.
#pragma once

#include "platform/EventListener.h"
#include "platform/TouchMessage.h"

#include <mutex>
#include <vector>

namespace Zendrak {
namespace Ostral {

class CTouchEventQueue : public IEventListener {
public:
    CTouchEventQueue();
    ~CTouchEventQueue() override;

    // Appends the sample of a touch message; other messages are ignored.
    tEventStatus Notify(IEventMessage const& message) override;

    // The samples gathered since the previous call, oldest first, each handed
    // over once. The vector is the caller's to read and erase until the next
    // call; samples arriving meanwhile wait for that call.
    std::vector<tTouchData>& GetQueue();

private:
    std::mutex m_mutex;                  // guards m_vPending (event thread vs. reader)
    std::vector<tTouchData> m_vPending;
    std::vector<tTouchData> m_vHandedOver;  // reader's thread only
};

}  // namespace Ostral
}  // namespace Zendrak
