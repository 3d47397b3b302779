/*
 * A pre-play sound rule that never skips the sound, marks the target category ducked through
 * SoundRuleHelpers, and returns false.
 */
#include "framework/app/DuckMusicForNarratorSoundRule.h"

#include "framework/app/SoundRuleHelpers.h"

namespace kafw {

DuckMusicForNarratorSoundRule::DuckMusicForNarratorSoundRule()
    : ka::SoundRule(ka::SoundRule::kAny, 1, 0, ka::SoundRule::PrePlay)
{
}

bool DuckMusicForNarratorSoundRule::Apply(ka::Sound* /*sound*/, ka::SoundCategoryData* /*category*/,
    ka::SoundCategoryData* target, ka::SoundRuleResult& result)
{
    // Clearing m_bSkip lets the starting sound play; of the sound data, only the target category
    // is changed.
    result.m_bSkip = false;
    SoundRuleHelpers::SetDucked(*target, true);
    return false;
}

}  // namespace kafw
