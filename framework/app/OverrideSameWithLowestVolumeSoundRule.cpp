/*
 * A pre-slot sound rule for action sounds, built with the base rule's arguments 4 and 4. Apply
 * clears m_bSkip, so the new sound is not refused, and hands the target category to StopQuieter
 * with true, the flag the any-sound rule passes as false.
 */
#include "framework/app/OverrideSameWithLowestVolumeSoundRule.h"

#include "framework/app/FrameworkSoundType.h"
#include "framework/app/SoundRuleHelpers.h"

namespace kafw {

OverrideSameWithLowestVolumeSoundRule::OverrideSameWithLowestVolumeSoundRule()
    : ka::SoundRule(FrameworkSoundType::Action, 4, 4, ka::SoundRule::PreSlotCheck)
{
}

bool OverrideSameWithLowestVolumeSoundRule::Apply(
    ka::Sound* sound, ka::SoundCategoryData* /*category*/, ka::SoundCategoryData* target, ka::SoundRuleResult& result)
{
    result.m_bSkip = false;
    return SoundRuleHelpers::StopQuieter(*sound, *target, true, result);
}

}  // namespace kafw
