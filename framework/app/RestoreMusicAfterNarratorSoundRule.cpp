/*
 * Undoes the ducking of category 0 through SoundRuleHelpers after a sound of any type in category
 * 1 ends.
 */
#include "framework/app/RestoreMusicAfterNarratorSoundRule.h"

#include "framework/app/SoundRuleHelpers.h"

namespace kafw {

RestoreMusicAfterNarratorSoundRule::RestoreMusicAfterNarratorSoundRule()
    : ka::SoundRule(ka::SoundRule::kAny, 1, 0, ka::SoundRule::PostPlay)
{
}

bool RestoreMusicAfterNarratorSoundRule::Apply(ka::Sound* /*sound*/, ka::SoundCategoryData* /*category*/,
    ka::SoundCategoryData* target, ka::SoundRuleResult& result)
{
    // The ended sound is never marked skipped.
    result.m_bSkip = false;
    SoundRuleHelpers::SetDucked(*target, false);
    return false;
}

}  // namespace kafw
