/*
 * Forwards listener registration and removal for the USB device service to the shared event
 * registry. The service itself keeps no state.
 */
#include "platform/USBDeviceMPI.h"

#include "platform/internal/EventRegistry.h"

namespace Zendrak {
namespace Ostral {

CUSBDeviceMPI::CUSBDeviceMPI() = default;
CUSBDeviceMPI::~CUSBDeviceMPI() = default;

tErrType CUSBDeviceMPI::RegisterEventListener(IEventListener* listener)
{
    return EventRegistry::Add(listener);
}

tErrType CUSBDeviceMPI::UnregisterEventListener(IEventListener* listener)
{
    return EventRegistry::Remove(listener);
}

}  // namespace Ostral
}  // namespace Zendrak
