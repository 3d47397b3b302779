// The power service's message to power listeners: the device's power state
// changed (battery normal, low, ...).
#pragma once

#include "platform/EventMessage.h"

#include <cstdint>

namespace Zendrak {
namespace Ostral {

typedef std::int32_t tPowerState;

const tPowerState kPowerNormal = 1;  // battery good or on mains
const tPowerState kPowerLow = 3;     // battery low: applications should end soon

class CPowerMessage : public IEventMessage {
public:
    explicit CPowerMessage(tPowerState state);
    ~CPowerMessage() override;

    tPowerState GetPowerState() const { return m_state; }

private:
    tPowerState m_state;
};

}  // namespace Ostral
}  // namespace Zendrak
