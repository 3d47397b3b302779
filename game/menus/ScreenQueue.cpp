/*
 * Builds the sequencer steps that carry a caller-chosen step id, so a screen can later end a group
 * of them by that id. It also defines the shared interface sound names and a layout-point lookup
 * with an explicit depth.
 */
#include "game/menus/ScreenQueue.h"

#include "game/menus/ScreenSteps.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/Sequencer.h"
#include "framework/app/WaitSeqItem.h"

namespace game {
namespace screen {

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
    // Without an animation the point keeps its default value, and the depth is set either way.
    if (animation != nullptr) {
        point = animation->GetPoint(ka::HashString(name), -1, ka::AnimInfo::kCurrentSequence);
    }
    point.z = depth;
    return point;
}

void QueueVoiceOver(kafw::Sequencer& sequencer, std::string const& id, std::uint32_t stepId)
{
    sequencer.AppendItem(new kafw::PlaySoundSeqItem(id, kVoiceCategory, stepId, false, kVolume));
}

void QueueEffect(kafw::Sequencer& sequencer, char const* name, std::uint32_t category, bool wait,
                 std::uint32_t stepId)
{
    // wait is inverted into the item's don't-wait flag, so wait true keeps the step running while
    // the sound plays. The two-category overload in ScreenSteps always passes true instead.
    sequencer.AppendItem(new kafw::PlaySoundSeqItem(name, category, stepId, !wait, kVolume));
}

void QueueSetState(kafw::Sequencer& sequencer, kafw::Button* button, char const* state, std::uint32_t stepId)
{
    // Only the pointer is stored, so state must still be valid when the step runs.
    sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<char const*>(
        &kafw::ClassFuncWithParam<kafw::Button, char const*, &kafw::Button::SetState>, button, state, stepId));
}

void QueueWait(kafw::Sequencer& sequencer, std::uint32_t ms, std::uint32_t stepId)
{
    sequencer.AppendItem(new kafw::WaitSeqItem(ms, stepId));
}

}  // namespace screen
}  // namespace game
