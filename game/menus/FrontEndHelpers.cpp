/*
 * Wraps four small engine steps so the callers need no hash strings or null checks of their own.
 * One builds an animation whose anchor is its "Origin" point, and one holds frame 0 of a sequence.
 * The other two play a sound by name and write one byte of the save record, and they do nothing
 * when the sound manager or the record is absent.
 */
#include "game/menus/FrontEndHelpers.h"

#include "game/menus/ScreenRecord.h"
#include "game/shell/GameSaveGameData.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"

namespace game {
namespace screen {

namespace {

// Every sound that PlayByName starts is played at this volume.
const std::uint32_t kVolume = 100;

}  // namespace

ka::TileAnimation* NewAnchoredAnimation(ka::AnimDataMap& map, char const* name)
{
    // The caller owns the returned animation, and it is not added to any engine here.
    ka::TileAnimation* const animation = new ka::TileAnimation(map.GetAnimData(name));
    animation->SetAnchor(ka::HashString("Origin"));
    return animation;
}

void HoldFirstFrame(ka::TileAnimation* animation, char const* sequence)
{
    animation->Hold(ka::HashString(sequence), 0, false, false);
}

void PlayByName(char const* name, std::uint32_t category)
{
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Play(name, category, kVolume);
    }
}

void SetRecordByte(std::size_t offset, std::uint8_t value)
{
    if (GameSaveGameData* const record = Record()) {
        record->SetU8(offset, value);
    }
}

}  // namespace screen
}  // namespace game
