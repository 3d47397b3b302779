#include "platform/EventListener.h"

#include "platform/internal/EventRegistry.h"

namespace Zendrak {
namespace Ostral {

IEventListener::IEventListener(tEventType const* types, std::uint32_t count)
{
    if (types != nullptr) {
        m_vTypes.assign(types, types + count);
    }
}

IEventListener::~IEventListener()
{
    EventRegistry::Remove(this);
}

bool IEventListener::TakesEventType(tEventType type) const
{
    for (tEventType const listed : m_vTypes) {
        if (EventTypeMatches(listed, type)) {
            return true;
        }
    }
    return false;
}

}  // namespace Ostral
}  // namespace Zendrak
