/*
 * Shared helpers for stealth props: sound playback through the sound manager, suffixed sequence
 * hashes, holding a first frame, level path lookup and saved badge counters. Each helper returns
 * quietly, or with a null path, when the manager, scene, save or animation it needs is absent.
 */
#include "game/stealth/PropEffects.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/level/ScrollerScene.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"

namespace game {

namespace {

constexpr std::uint32_t kEffectCategory = 10u;
constexpr std::uint32_t kVoiceCategory = 1u;

void Play(std::string const& name, std::uint32_t category)
{
    if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
        if (!name.empty()) {
            sounds->Play(name, category, 100u);
        }
    }
}

}  // namespace

void PlayEffect(std::string const& name)
{
    Play(name, kEffectCategory);
}

void PlayVoice(std::string const& name)
{
    Play(name, kVoiceCategory);
}

std::uint32_t SuffixedHash(char const* base, std::string const& suffix)
{
    return ka::HashAppend(ka::HashString(base), suffix.c_str());
}

void HoldFirstFrame(ka::TileAnimation* animation, std::uint32_t sequence)
{
    if (animation != nullptr) {
        animation->Hold(sequence, 0, animation->GetHFlip(), animation->GetVFlip());
    }
}

ka::Path* LevelPath(ka::ContextPool const& pool, std::int32_t index)
{
    kafw::ScrollerScene* const scene = pool.GetScene<kafw::ScrollerScene>();
    // The sign is checked before the cast, so -1 is refused instead of becoming a huge unsigned
    // index.
    if (scene == nullptr || index < 0 || static_cast<std::uint32_t>(index) >= scene->GetPathCount() ||
        scene->GetPaths() == nullptr) {
        ka::AutomationPrintf("LevelPath: the level has no path %d\n", static_cast<int>(index));
        return nullptr;
    }
    return &scene->GetPaths()[index];
}

void CountTowardsBadge(std::size_t offset, std::uint32_t mark, GameBadge::eGameBadge badge)
{
    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    if (save == nullptr) {
        return;
    }
    GameSaveGameData& record = save->Record();
    // Example with mark 20: a stored 19 becomes 20 and awards the badge; a stored 20 becomes 21
    // and does not.
    std::uint32_t const count = record.U32(offset) + 1u;
    // The count is saved even when no scene manager exists to award the badge.
    record.SetU32(offset, count);
    if (count == mark) {
        if (GameSceneManager* const manager = GameSceneManager::Get()) {
            manager->AwardBadge(badge);
        }
    }
}

}  // namespace game
