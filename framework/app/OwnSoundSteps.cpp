/*
 * Starts, polls and stops the sound that an own-sound step holds. Start sets the priority and asks
 * the sound manager to play the sound with the step's dontWait flag, and Running and Stop act only
 * for waiting steps.
 */
#include "framework/app/OwnSoundSteps.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"

namespace kafw {
namespace OwnSoundSteps {

void Start(ka::Sound& sound, std::uint32_t category, bool dontWait, std::uint32_t priority)
{
    sound.SetPriority(priority);
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Play(&sound, category, dontWait);
    }
}

bool Running(ka::Sound const& sound, bool dontWait)
{
    // A step that does not wait finishes at once, whatever the sound does.
    return !dontWait && sound.IsPlaying();
}

void Stop(ka::Sound& sound, bool dontWait)
{
    if (!dontWait) {
        sound.Stop();
    }
}

}  // namespace OwnSoundSteps
}  // namespace kafw
