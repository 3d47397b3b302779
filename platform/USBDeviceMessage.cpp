/*
 * Wraps a copy of the three USB device fields in a kUSBDeviceStateChange message.
 */
#include "platform/USBDeviceMessage.h"

namespace Zendrak {
namespace Ostral {

CUSBDeviceMessage::CUSBDeviceMessage(tUSBDeviceData const& data) : IEventMessage(kUSBDeviceStateChange), m_data(data) {}

CUSBDeviceMessage::~CUSBDeviceMessage() = default;

}  // namespace Ostral
}  // namespace Zendrak
