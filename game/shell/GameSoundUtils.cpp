/*
 * Thin wrappers over the sound manager singleton: each function reads
 * ka::SoundManager::sm_pInstance on every call and returns at once when it is null, so the helpers
 * can run before the manager exists or after it is gone. The category helpers share one template
 * that walks an inclusive range of ids and applies a pause or resume member of the manager to each
 * one.
 */
#include "game/shell/GameSoundUtils.h"

#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"

namespace game {

namespace {

ka::StreamingSound* Music()
{
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    return sound != nullptr ? sound->GetBackgroundMusic() : nullptr;
}

template <void (ka::SoundManager::*Apply)(std::uint32_t)>
void ForCategories(std::uint32_t first, std::uint32_t last, std::uint32_t skipped)
{
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    if (sound == nullptr) {
        return;
    }
    // Inclusive at both ends: first 2, last 5, skipped 4 touches 2, 3 and 5, and a first above
    // last touches nothing.
    for (std::uint32_t category = first; category <= last; ++category) {
        if (category != skipped) {
            (sound->*Apply)(category);
        }
    }
}

}  // namespace

void PauseBackgroundMusic()
{
    ka::StreamingSound* const music = Music();
    if (music != nullptr && music->IsPlaying() && !music->IsPaused()) {
        music->Pause();
    }
}

void ResumeBackgroundMusic()
{
    ka::StreamingSound* const music = Music();
    if (music != nullptr && music->IsPlaying() && music->IsPaused()) {
        music->Resume();
    }
}

void PauseCategories(std::uint32_t first, std::uint32_t last, std::uint32_t skipped)
{
    ForCategories<&ka::SoundManager::Pause>(first, last, skipped);
}

void ResumeCategories(std::uint32_t first, std::uint32_t last, std::uint32_t skipped)
{
    ForCategories<&ka::SoundManager::Resume>(first, last, skipped);
}

void PlayStreamedCopy(char const* name, std::uint32_t category)
{
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    if (sound == nullptr) {
        return;
    }
    ka::StreamingSound copy(name, true);
    sound->Play(&copy, category, true);
}

}  // namespace game
