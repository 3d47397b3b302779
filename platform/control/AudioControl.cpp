// Audio part of the control interface: the log of plays and ending a play
// by hand.
#include "platform/control/PlatformControl.h"

#include "platform/internal/AudioService.h"
#include "platform/internal/ResetHooks.h"

namespace PlatformControl {

using Zendrak::Ostral::AudioService;

std::vector<AudioPlay> GetAudioLog()
{
    return AudioService::Log();
}

void ClearAudioLog()
{
    AudioService::ClearLog();
}

bool FinishAudio(std::uint32_t id)
{
    return AudioService::Finish(id);
}

void ResetAudioServices()
{
    AudioService::Reset();
}

}  // namespace PlatformControl
