// Pre-slot rule of category 4 for action sounds: a listed sound of the same
// type and name, strictly quieter than the new one, gives way to it (the
// quietest, the earliest among equals). The new sound is never refused.
#pragma once

#include "engine/sound/SoundRule.h"

namespace kafw {

class OverrideSameWithLowestVolumeSoundRule : public ka::SoundRule {
public:
    OverrideSameWithLowestVolumeSoundRule();
    bool Apply(ka::Sound* sound, ka::SoundCategoryData* category, ka::SoundCategoryData* target,
        ka::SoundRuleResult& result) override;
};

}  // namespace kafw
