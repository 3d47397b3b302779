// The USB device service's message (kUSBDeviceStateChange): the device set
// changed. The three fields are the platform's own and only informative.
#pragma once

#include "platform/EventMessage.h"

#include <cstdint>

namespace Zendrak {
namespace Ostral {

struct tUSBDeviceData {
    std::uint32_t USBDeviceState;
    std::uint32_t USBDeviceDriver;
    std::uint32_t USBDeviceSupports;
};

class CUSBDeviceMessage : public IEventMessage {
public:
    explicit CUSBDeviceMessage(tUSBDeviceData const& data);
    ~CUSBDeviceMessage() override;

    tUSBDeviceData GetUSBDeviceState() const { return m_data; }

private:
    tUSBDeviceData m_data;
};

}  // namespace Ostral
}  // namespace Zendrak
