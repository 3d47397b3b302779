// Post-play rule of category 1: when a narrator line ends (stopped, finished or
// failed to start), undoes the ducking of category 0 and the playing music.
#pragma once

#include "engine/sound/SoundRule.h"

namespace kafw {

class RestoreMusicAfterNarratorSoundRule : public ka::SoundRule {
public:
    RestoreMusicAfterNarratorSoundRule();
    bool Apply(ka::Sound* sound, ka::SoundCategoryData* category, ka::SoundCategoryData* target,
        ka::SoundRuleResult& result) override;
};

}  // namespace kafw
