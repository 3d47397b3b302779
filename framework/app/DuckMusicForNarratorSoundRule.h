// Pre-play rule of category 1: ducks every sound of category 0 and the playing
// background music while a narrator line starts.
#pragma once

#include "engine/sound/SoundRule.h"

namespace kafw {

class DuckMusicForNarratorSoundRule : public ka::SoundRule {
public:
    DuckMusicForNarratorSoundRule();
    bool Apply(ka::Sound* sound, ka::SoundCategoryData* category, ka::SoundCategoryData* target,
        ka::SoundRuleResult& result) override;
};

}  // namespace kafw
