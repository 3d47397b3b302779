// The game's sound manager: the engine's manager with this title's 13
// categories, the framework's narration and override rules, and two groups of
// memory effects (resident for the whole run, stealth while an activity-1
// level or its tally screen exists).
#pragma once

#include "framework/app/DuckMusicForNarratorSoundRule.h"
#include "framework/app/OverrideAnyWithLowestVolumeSoundRule.h"
#include "framework/app/OverrideSameWithLowestVolumeSoundRule.h"
#include "framework/app/RestoreMusicAfterNarratorSoundRule.h"

#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"

#include <cstdint>

namespace game {

class GameSoundManager : public ka::SoundManager {
public:
    static constexpr std::uint32_t kCategoryCount = 13;
    static const std::uint32_t kSlotLimits[kCategoryCount];
    static constexpr std::uint32_t kResidentGroupId = 0;
    static constexpr std::uint32_t kStealthGroupId = 1;

    // Makes the manager unless one exists (the base's singleton).
    static void Create();

    ~GameSoundManager() override;

    void LoadResidentSFX();
    void UnloadResidentSFX();
    void LoadGrimboltSFX();
    void UnloadGrimboltSFX();

private:
    GameSoundManager();

    kafw::OverrideSameWithLowestVolumeSoundRule m_OverrideSame;
    kafw::OverrideAnyWithLowestVolumeSoundRule m_OverrideAny;
    kafw::DuckMusicForNarratorSoundRule m_DuckMusic;
    kafw::RestoreMusicAfterNarratorSoundRule m_RestoreMusic;
    ka::SoundGroup m_ResidentGroup;
    ka::SoundGroup m_StealthGroup;
};

}  // namespace game
