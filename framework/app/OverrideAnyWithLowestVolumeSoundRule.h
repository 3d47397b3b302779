// Replacement rule of category 4: when the category is full, its quietest
// sound strictly quieter than the new one (the earliest among equals) gives way.
#pragma once

#include "engine/sound/SoundRule.h"

namespace kafw {

class OverrideAnyWithLowestVolumeSoundRule : public ka::SoundRule {
public:
    OverrideAnyWithLowestVolumeSoundRule();
    bool Apply(ka::Sound* sound, ka::SoundCategoryData* category, ka::SoundCategoryData* target,
        ka::SoundRuleResult& result) override;
};

}  // namespace kafw
