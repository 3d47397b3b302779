// Pre-play rule of category 0: a sound that starts while category 1 plays is
// ducked at once, and so is the playing music.
#pragma once

#include "engine/sound/SoundRule.h"

namespace kafw {

class DuckMusicIfNarratorPlayingSoundRule : public ka::SoundRule {
public:
    DuckMusicIfNarratorPlayingSoundRule();
    bool Apply(ka::Sound* sound, ka::SoundCategoryData* category, ka::SoundCategoryData* target,
        ka::SoundRuleResult& result) override;
};

}  // namespace kafw
