// The work of OwnSoundSeqItem, kept out of its header: start the sound through
// the sound manager (a copy when the step does not wait), report whether a
// waiting step goes on, stop it when a waiting step is removed.
#pragma once

#include <cstdint>

namespace ka {
class Sound;
}

namespace kafw {
namespace OwnSoundSteps {

void Start(ka::Sound& sound, std::uint32_t category, bool dontWait, std::uint32_t priority);
bool Running(ka::Sound const& sound, bool dontWait);
void Stop(ka::Sound& sound, bool dontWait);

}  // namespace OwnSoundSteps
}  // namespace kafw
