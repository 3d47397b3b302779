#include "game/menus/ScreenSteps.h"

#include "game/shell/DoneSceneSeqItem.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/Sequencer.h"
#include "framework/app/WaitSeqItem.h"

namespace game {
namespace ScreenSteps {

char const kSelectSound[] = "h_OROM_MenuSelectSfx_6";
char const kBackSound[] = "h_OROM_BackSfx_6";
char const kHomeSound[] = "h_OROM_HomeSfx_6";
char const kClickSound[] = "h_OROM_DefaultClickSfx_6";
char const kDeadClickSound[] = "h_OROM_DeadClickSfx_6";
char const kHintSound[] = "h_OROM_HintButtonSfx_6";
char const kPromptSound[] = "h_OROM_PromptSfx_6";

ka::Vector3 PointOf(ka::TileAnimation const* animation, char const* name, ka::FixedPoint<long, 16u> depth)
{
    ka::Vector3 point;
    if (animation != nullptr) {
        point = animation->GetPoint(ka::HashString(name), -1, ka::AnimInfo::kCurrentSequence);
    }
    point.z = depth;
    return point;
}

void PlayNow(char const* name, std::uint32_t category)
{
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Play(name, category, kVolume);
    }
}

void QueueVoiceOver(kafw::Sequencer& sequencer, char const* name, std::uint32_t stepId)
{
    sequencer.AppendItem(new kafw::PlaySoundSeqItem(name, kVoiceCategory, stepId, false, kVolume));
}

void QueueEffect(kafw::Sequencer& sequencer, char const* name, std::uint32_t category, bool wait,
                 std::uint32_t stepId)
{
    sequencer.AppendItem(new kafw::PlaySoundSeqItem(name, category, stepId, !wait, kVolume));
}

void QueueSetState(kafw::Sequencer& sequencer, kafw::Button* button, char const* state, std::uint32_t stepId)
{
    sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<char const*>(
        &kafw::ClassFuncWithParam<kafw::Button, char const*, &kafw::Button::SetState>, button, state, stepId));
}

void QueueWait(kafw::Sequencer& sequencer, std::uint32_t ms, std::uint32_t stepId)
{
    sequencer.AppendItem(new kafw::WaitSeqItem(ms, stepId));
}

void QueueDoneScene(kafw::Sequencer& sequencer, std::uint32_t reason)
{
    sequencer.AppendItem(new DoneSceneSeqItem(static_cast<kafw::ExitReason::eExitReason>(reason), kDoneStepId));
}

bool SettingOn(char const* name)
{
    ka::Settings const* const settings = ka::Settings::s_pSettings;
    return settings != nullptr && settings->Find(name) != nullptr && settings->GetBoolValue(name);
}

GameSaveGameData* Record()
{
    return GameSaveGame::s_pSaveGame != nullptr ? &GameSaveGame::s_pSaveGame->Record() : nullptr;
}

bool RecordFlag(std::uint32_t offset)
{
    GameSaveGameData const* const record = Record();
    return record != nullptr && record->U8(offset) != 0;
}

GameSceneManager* Manager()
{
    // The tests' managers are not always the game's.
    return dynamic_cast<GameSceneManager*>(kafw::SceneManager::sm_pInstance);
}

}  // namespace ScreenSteps
}  // namespace game
