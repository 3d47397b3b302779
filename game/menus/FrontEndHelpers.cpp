#include "game/menus/FrontEndHelpers.h"

#include "game/menus/ScreenRecord.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSaveGameData.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"

namespace game {
namespace screen {

namespace {

const std::uint32_t kVolume = 100;

}  // namespace

ka::TileAnimation* NewAnchoredAnimation(ka::AnimDataMap& map, char const* name)
{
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

bool RecordFlag(std::size_t offset)
{
    GameSaveGame const* const save = GameSaveGame::s_pSaveGame;
    return save != nullptr && save->Record().U8(offset) != 0;
}

ka::Vector3 PointOf(ka::TileAnimation const* animation, char const* name, ka::FixedPoint<long, 16u> depth)
{
    ka::Vector3 point;
    if (animation != nullptr) {
        point = animation->GetPoint(ka::HashString(name), -1, ka::AnimInfo::kCurrentSequence);
    }
    point.z = depth;
    return point;
}

void SetRecordByte(std::size_t offset, std::uint8_t value)
{
    if (GameSaveGameData* const record = Record()) {
        record->SetU8(offset, value);
    }
}

}  // namespace screen
}  // namespace game
