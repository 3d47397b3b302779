// The message the audio service sends to a play's event listener when the
// play ends (played out, or stopped with its done message).
#pragma once

#include "platform/AudioTypes.h"
#include "platform/EventMessage.h"

namespace Zendrak {
namespace Ostral {

struct tAudioMsgAudioCompleted {
    tAudioID audioID;
    tAudioPayload payload;
};

class CAudioEventMessage : public IEventMessage {
public:
    CAudioEventMessage(tAudioID id, tAudioPayload payload);

    tAudioMsgAudioCompleted const& GetAudioCompletedData() const { return m_data; }
    tAudioID GetAudioID() const { return m_data.audioID; }

private:
    tAudioMsgAudioCompleted m_data;
};

}  // namespace Ostral
}  // namespace Zendrak
