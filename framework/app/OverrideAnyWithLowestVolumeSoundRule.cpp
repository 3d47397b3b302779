/*
 * A replacement-check sound rule for any sound type, built with the base rule's arguments 4 and 4.
 * Apply never asks to skip the new sound and leaves the choice to StopQuieter on the target
 * category, passing false where the same-sound rule passes true.
 */
#include "framework/app/OverrideAnyWithLowestVolumeSoundRule.h"

#include "framework/app/SoundRuleHelpers.h"

namespace kafw {

OverrideAnyWithLowestVolumeSoundRule::OverrideAnyWithLowestVolumeSoundRule()
    : ka::SoundRule(ka::SoundRule::kAny, 4, 4, ka::SoundRule::ReplacementCheck)
{
}

bool OverrideAnyWithLowestVolumeSoundRule::Apply(
    ka::Sound* sound, ka::SoundCategoryData* /*category*/, ka::SoundCategoryData* target, ka::SoundRuleResult& result)
{
    result.m_bSkip = false;
    return SoundRuleHelpers::StopQuieter(*sound, *target, false, result);
}

}  // namespace kafw
