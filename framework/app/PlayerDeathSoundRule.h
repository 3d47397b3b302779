// Pre-slot rule of category 2 for death sounds: stops every sound of category 1
// and reports how many. The new sound is not refused.
#pragma once

#include "engine/sound/SoundRule.h"

namespace kafw {

class PlayerDeathSoundRule : public ka::SoundRule {
public:
    PlayerDeathSoundRule();
    bool Apply(ka::Sound* sound, ka::SoundCategoryData* category, ka::SoundCategoryData* target,
        ka::SoundRuleResult& result) override;
};

}  // namespace kafw
