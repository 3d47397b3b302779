/*
 * Scans a category's listed sounds to pick, stop or duck them. Stopping goes through the category
 * and then increments the rule result's stopped count, so the list and the count change together.
 */
#include "framework/app/SoundRuleHelpers.h"

#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"

namespace kafw {
namespace SoundRuleHelpers {

namespace {

// Same kind means equal type and equal name; volume is not compared.
bool SameKind(ka::Sound const& a, ka::Sound const& b)
{
    return a.GetType() == b.GetType() && a.GetName() == b.GetName();
}

}  // namespace

ka::Sound* FindQuieter(ka::Sound const& sound, ka::SoundCategoryData& target, bool sameKind)
{
    ka::Sound* quietest = nullptr;
    // Starting from the given sound's volume makes the test strict: a sound as loud as the given
    // one never qualifies, and a later sound equal to the current pick does not replace it. E.g.
    // listed volumes 5, 3, 3 against a sound at 8 pick 5, then the first 3.
    std::uint32_t volume = sound.GetVolume();
    for (ka::SoundData const& entry : target.GetSounds()) {
        if (sameKind && !SameKind(*entry.m_pSound, sound)) {
            continue;
        }
        if (entry.m_pSound->GetVolume() < volume) {
            quietest = entry.m_pSound;
            volume = entry.m_pSound->GetVolume();
        }
    }
    return quietest;
}

bool StopQuieter(ka::Sound const& sound, ka::SoundCategoryData& target, bool sameKind, ka::SoundRuleResult& result)
{
    ka::Sound* const quieter = FindQuieter(sound, target, sameKind);
    if (quieter == nullptr) {
        return false;
    }
    // The count rises only when a sound was found and stopped, so a false return leaves the result
    // unchanged.
    StopAndCount(target, quieter, result);
    return true;
}

bool HoldsSameKind(ka::Sound const& sound, ka::SoundCategoryData& target)
{
    for (ka::SoundData const& entry : target.GetSounds()) {
        if (SameKind(*entry.m_pSound, sound)) {
            return true;
        }
    }
    return false;
}

void StopAndCount(ka::SoundCategoryData& target, ka::Sound* listed, ka::SoundRuleResult& result)
{
    target.StopSound(listed);
    ++result.m_uStopped;
}

void SetDucked(ka::SoundCategoryData& target, bool ducked)
{
    for (ka::SoundData const& entry : target.GetSounds()) {
        entry.m_pSound->SetIsDucked(ducked);
    }
    SetMusicDucked(ducked);
}

void SetMusicDucked(bool ducked)
{
    // With no sound manager, or no music, there is nothing to duck and the flag is simply not set.
    ka::SoundManager* const manager = ka::SoundManager::sm_pInstance;
    ka::StreamingSound* const music = manager != nullptr ? manager->GetBackgroundMusic() : nullptr;
    if (music != nullptr && music->IsPlaying()) {
        music->SetIsDucked(ducked);
    }
}

}  // namespace SoundRuleHelpers
}  // namespace kafw
