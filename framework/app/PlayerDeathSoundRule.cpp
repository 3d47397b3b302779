#include "framework/app/PlayerDeathSoundRule.h"

#include "framework/app/FrameworkSoundType.h"
#include "framework/app/SoundRuleHelpers.h"

namespace kafw {

PlayerDeathSoundRule::PlayerDeathSoundRule()
    : ka::SoundRule(FrameworkSoundType::Death, 2, 1, ka::SoundRule::PreSlotCheck)
{
}

bool PlayerDeathSoundRule::Apply(ka::Sound* /*sound*/, ka::SoundCategoryData* /*category*/,
    ka::SoundCategoryData* target, ka::SoundRuleResult& result)
{
    result.m_bSkip = false;
    // One at a time from the front: each stop removes that entry.
    while (!target->GetSounds().empty()) {
        SoundRuleHelpers::StopAndCount(*target, target->GetSounds().front().m_pSound, result);
    }
    return true;
}

}  // namespace kafw
