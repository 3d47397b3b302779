/*
 * Helpers the front-end screens share. Each Queue function appends items with step id 0, except
 * the scene's end, which uses 666. PlayNow, TapButton and the layout lookups act at once instead.
 * Steps that call menu functions hold the menu by pointer, so the menu has to outlive its queued
 * items.
 */
#include "game/menus/ScreenSteps.h"

#include "game/shell/DoneSceneSeqItem.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/Menu.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/Sequencer.h"
#include "framework/app/WaitSeqItem.h"

namespace game {
namespace screen {

namespace {

const std::uint16_t kNarrowWidth = 320;
const std::uint32_t kHintPressMs = 100;
const int kHintIconX = 423;
const int kHintIconY = 45;

}  // namespace

bool IsWideScreen()
{
    ka::ScreenManager const* const screen = ka::ScreenManager::Get();
    // Without a screen manager the narrow layout is assumed.
    return screen != nullptr && screen->GetDeviceWidth() > kNarrowWidth;
}

ka::Vector3 LayoutPoint(ka::TileAnimation const& background, char const* name)
{
    ka::Vector3 point = background.GetPoint(ka::HashString(name), -1, ka::AnimInfo::kCurrentSequence);
    // The depth is forced to 0, whatever the frame's point holds.
    point.z = ka::Fixed(0);
    return point;
}

bool SettingOn(char const* name)
{
    return ka::Settings::s_pSettings != nullptr && ka::Settings::s_pSettings->GetBoolValue(name);
}

void PlayNow(char const* name, std::uint32_t category)
{
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    // Nothing is played when there is no sound manager.
    if (sound == nullptr) {
        return;
    }
    ka::StreamingSound copy(name, true);
    sound->Play(&copy, category, true);
}

void QueueVoiceOver(kafw::Sequencer& sequencer, std::string const& id)
{
    sequencer.AppendItem(new kafw::PlaySoundSeqItem(id, kVoiceCategory, 0, false, kVolume));
}

void QueueEffect(kafw::Sequencer& sequencer, char const* name, std::uint32_t category)
{
    // Unlike the ScreenQueue overload, the don't-wait flag is always set here, so the step does
    // not hold up the steps after it.
    sequencer.AppendItem(new kafw::PlaySoundSeqItem(name, category, 0, true, kVolume));
}

void QueueStreamed(kafw::Sequencer& sequencer, char const* name, std::uint32_t category, bool dontWait)
{
    sequencer.AppendItem(new kafw::PlayStreamingSoundSeqItem(name, category, 0, dontWait, kPriority));
}

void QueueSelect(kafw::Sequencer& sequencer, kafw::Menu& menu, kafw::Button* button)
{
    // The thunk binds Menu::Select, so the selection happens when the step runs, not when it is
    // queued.
    sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<kafw::Button*>(
        &kafw::ClassFuncWithParam<kafw::Menu, kafw::Button*, &kafw::Menu::Select>, &menu, button, 0));
}

void QueueDeselect(kafw::Sequencer& sequencer, kafw::Menu& menu)
{
    sequencer.AppendItem(new kafw::ClassFuncSeqItem(&kafw::ClassFunc<kafw::Menu, &kafw::Menu::Deselect>, &menu, 0));
}

void QueueUnlock(kafw::Sequencer& sequencer, kafw::Menu& menu)
{
    sequencer.AppendItem(new kafw::ClassFuncSeqItem(&kafw::ClassFunc<kafw::Menu, &kafw::Menu::UnlockInput>, &menu, 0));
}

void QueueSceneEnd(kafw::Sequencer& sequencer, kafw::ExitReason::eExitReason reason)
{
    sequencer.AppendItem(new DoneSceneSeqItem(reason, kSceneEndStepId));
}

void QueueHintPress(kafw::Sequencer& sequencer, ka::TileAnimation* icon)
{
    // Frame 0 of the pressed look is held for 100 ms, then the plain look returns. All three steps
    // use id 0.
    sequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(icon, ka::HashString("HintPressed"), 0, 0));
    sequencer.AppendItem(new kafw::WaitSeqItem(kHintPressMs, 0));
    sequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(icon, ka::HashString("Hint"), 0, 0));
}

void TapButton(kafw::Menu& menu, kafw::Button* button)
{
    // A disabled button goes to Invalid instead of Select. It is triggered and activated below
    // only if it is the selection after that.
    if (button->IsEnabled()) {
        menu.Select(button);
    } else {
        menu.Invalid(button);
    }
    if (button == menu.GetSelected()) {
        menu.Trigger();
        menu.Activate();
    }
}

ka::TileAnimation* MakeHintIcon(ka::AnimDataMap& map, ka::AnimationEngine& engine)
{
    // Requires "A2_HUD" to be present in map. The caller removes the icon from engine before
    // deleting it.
    ka::TileAnimation* const icon = map.GetAnimData("A2_HUD")->CreateCellAnimation();
    icon->SetAnchor(ka::HashString("Origin"));
    icon->SetPosition(ka::Vector2(ka::Fixed(kHintIconX), ka::Fixed(kHintIconY)));
    icon->Hold(ka::HashString("Hint"), 0, icon->GetHFlip(), icon->GetVFlip());
    engine.AddAnimation(icon);
    return icon;
}

}  // namespace screen
}  // namespace game
