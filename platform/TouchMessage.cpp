/*
 * Wraps a copy of one touch sample in a kTouchStateChanged message.
 */
#include "platform/TouchMessage.h"

namespace Zendrak {
namespace Ostral {

CTouchMessage::CTouchMessage(tTouchData const& data) : IEventMessage(kTouchStateChanged), m_data(data) {}

CTouchMessage::~CTouchMessage() = default;

}  // namespace Ostral
}  // namespace Zendrak
