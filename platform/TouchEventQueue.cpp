/*
 * Gathers touch samples from the event registry into a pending vector under a mutex, and hands
 * them to one reader by swapping that vector out. Notify runs on the delivering thread and only
 * appends. GetQueue clears the vector it handed over last time and swaps it with the pending one,
 * so the reader gets everything gathered since its previous call.
 */
#include "platform/TouchEventQueue.h"

#include "platform/internal/EventRegistry.h"

namespace Zendrak {
namespace Ostral {

namespace {

const tEventType kTouchQueueTypes[] = {kAllTouchEvents};

}  // namespace

CTouchEventQueue::CTouchEventQueue() : IEventListener(kTouchQueueTypes, 1) {}

CTouchEventQueue::~CTouchEventQueue()
{
    // Leave the registry before the queue's own members go.
    EventRegistry::Remove(this);
}

tEventStatus CTouchEventQueue::Notify(IEventMessage const& message)
{
    if (message.GetEventType() != kTouchStateChanged) {
        return kEventStatusOK;
    }
    tTouchData const& sample = static_cast<CTouchMessage const&>(message).GetTouchState();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vPending.push_back(sample);
    return kEventStatusOKConsumed;
}

std::vector<tTouchData>& CTouchEventQueue::GetQueue()
{
    // Cleared outside the lock because only the reader touches this vector; after the swap its
    // emptied storage becomes the new pending vector.
    m_vHandedOver.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vHandedOver.swap(m_vPending);
    return m_vHandedOver;
}

}  // namespace Ostral
}  // namespace Zendrak
