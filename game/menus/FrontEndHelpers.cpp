#include "game/menus/FrontEndHelpers.h"

#include "game/shell/GameSaveGame.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"

namespace game {
namespace frontend {

namespace {

const std::uint16_t kNarrowScreenWidth = 320;
const std::uint32_t kVolume = 100;

}  // namespace

bool IsWideScreen()
{
    ka::ScreenManager* const screen = ka::ScreenManager::Get();
    return screen != nullptr && screen->GetDeviceWidth() > kNarrowScreenWidth;
}

bool SettingOn(char const* name)
{
    ka::Settings const* const settings = ka::Settings::s_pSettings;
    return settings != nullptr && settings->GetBoolValue(name);
}

std::uint8_t RecordByte(std::size_t offset)
{
    GameSaveGame const* const save = GameSaveGame::s_pSaveGame;
    return save != nullptr ? save->Record().U8(offset) : 0;
}

void SetRecordByte(std::size_t offset, std::uint8_t value)
{
    if (GameSaveGame::s_pSaveGame != nullptr) {
        GameSaveGame::s_pSaveGame->Record().SetU8(offset, value);
    }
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

void PlayNow(char const* name, std::uint32_t category)
{
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Play(name, category, kVolume);
    }
}

void PlayStreamedCopy(char const* name, std::uint32_t category)
{
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::StreamingSound sound(name, true);
        ka::SoundManager::sm_pInstance->Play(&sound, category, true);
    }
}

}  // namespace frontend
}  // namespace game
