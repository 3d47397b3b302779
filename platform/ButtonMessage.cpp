/*
 * Wraps a copy of a button state record in a message typed kButtonStateChanged.
 */
#include "platform/ButtonMessage.h"

namespace Zendrak {
namespace Ostral {

CButtonMessage::CButtonMessage(tButtonData2 const& data) : IEventMessage(kButtonStateChanged), m_data(data) {}

CButtonMessage::~CButtonMessage() = default;

}  // namespace Ostral
}  // namespace Zendrak
