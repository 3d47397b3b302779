/*
 * Builds the audio-completed message that carries a play's id and payload.
 */
#include "platform/AudioEventMessage.h"

namespace Zendrak {
namespace Ostral {

CAudioEventMessage::CAudioEventMessage(tAudioID id, tAudioPayload payload)
    : IEventMessage(kAudioCompletedEvent), m_data{id, payload}
{
}

}  // namespace Ostral
}  // namespace Zendrak
