/*
 * Builds the power-state message, giving its IEventMessage base the event type kPowerStateChanged
 * and keeping the state for GetPowerState.
 */
#include "platform/PowerMessage.h"

namespace Zendrak {
namespace Ostral {

CPowerMessage::CPowerMessage(tPowerState state) : IEventMessage(kPowerStateChanged), m_state(state) {}

CPowerMessage::~CPowerMessage() = default;

}  // namespace Ostral
}  // namespace Zendrak
