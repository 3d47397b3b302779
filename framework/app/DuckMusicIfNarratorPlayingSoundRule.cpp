/*
 * A pre-play rule that lets each sound play and, while the sound manager reports category 1
 * playing, ducks both the starting sound and the music.
 */
#include "framework/app/DuckMusicIfNarratorPlayingSoundRule.h"

#include "framework/app/SoundRuleHelpers.h"

#include "engine/sound/SoundManager.h"

namespace kafw {

DuckMusicIfNarratorPlayingSoundRule::DuckMusicIfNarratorPlayingSoundRule()
    : ka::SoundRule(ka::SoundRule::kAny, 0, 0, ka::SoundRule::PrePlay)
{
}

bool DuckMusicIfNarratorPlayingSoundRule::Apply(ka::Sound* sound, ka::SoundCategoryData* /*category*/,
    ka::SoundCategoryData* /*target*/, ka::SoundRuleResult& result)
{
    result.m_bSkip = false;
    ka::SoundManager* const manager = ka::SoundManager::sm_pInstance;
    // With no sound manager, nothing is ducked, and the sound is still not skipped.
    if (manager != nullptr && manager->IsPlaying(1)) {
        sound->SetIsDucked(true);
        SoundRuleHelpers::SetMusicDucked(true);
    }
    return false;
}

}  // namespace kafw
