// Pre-slot rule of category 4 for action sounds: a sound of the same type and
// name already listed refuses the new one, so an enemy sound never overlaps itself.
#pragma once

#include "engine/sound/SoundRule.h"

namespace kafw {

class VaryEnemySoundsSoundRule : public ka::SoundRule {
public:
    VaryEnemySoundsSoundRule();
    bool Apply(ka::Sound* sound, ka::SoundCategoryData* category, ka::SoundCategoryData* target,
        ka::SoundRuleResult& result) override;
};

}  // namespace kafw
