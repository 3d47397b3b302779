/*
 * Keeps a copy of the reading and the orientation beside the event type, which IEventMessage
 * holds.
 */
#include "platform/AccelerometerMessage.h"

namespace Zendrak {
namespace Ostral {

CAccelerometerMessage::CAccelerometerMessage(tEventType type, tAccelerometerData const& data,
                                             std::int32_t orientation)
    : IEventMessage(type), m_data(data), m_iOrientation(orientation)
{
}

CAccelerometerMessage::~CAccelerometerMessage() = default;

}  // namespace Ostral
}  // namespace Zendrak
