/*
 * Refuses a new action sound in the pre-slot check when the target category already holds one of
 * the same kind.
 */
#include "framework/app/VaryEnemySoundsSoundRule.h"

#include "framework/app/FrameworkSoundType.h"
#include "framework/app/SoundRuleHelpers.h"

namespace kafw {

VaryEnemySoundsSoundRule::VaryEnemySoundsSoundRule()
    : ka::SoundRule(FrameworkSoundType::Action, 4, 4, ka::SoundRule::PreSlotCheck)
{
}

bool VaryEnemySoundsSoundRule::Apply(
    ka::Sound* sound, ka::SoundCategoryData* /*category*/, ka::SoundCategoryData* target, ka::SoundRuleResult& result)
{
    // The skip flag is also the result.
    result.m_bSkip = SoundRuleHelpers::HoldsSameKind(*sound, *target);
    return result.m_bSkip;
}

}  // namespace kafw
