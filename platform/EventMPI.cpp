#include "platform/EventMPI.h"

#include "platform/internal/EventRegistry.h"

namespace Zendrak {
namespace Ostral {

CEventMPI::CEventMPI() = default;
CEventMPI::~CEventMPI() = default;

tErrType CEventMPI::RegisterEventListener(IEventListener* listener, tEventRegistrationFlags)
{
    return EventRegistry::Add(listener);
}

tErrType CEventMPI::UnregisterEventListener(IEventListener* listener)
{
    return EventRegistry::Remove(listener);
}

}  // namespace Ostral
}  // namespace Zendrak
