// More of what the front-end screens share (see ScreenSteps.h): steps with
// their own ids, waits and button looks, sounds that are waited for, layout
// points at a depth, the interface sounds, and the controller's bits.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>

namespace ka {
class TileAnimation;
}

namespace kafw {
class Button;
class Sequencer;
}  // namespace kafw

namespace game {
namespace screen {

const std::uint32_t kEffectCategory = 8;

// Controller bits of player 0 that went down this frame.
const std::uint32_t kButtonA = 0x10;
const std::uint32_t kButtonB = 0x20;
const std::uint32_t kButtonHome = 0x100;
const std::uint32_t kButtonHint = 0x200;
const std::uint32_t kPadAndShoulders = 0x1 | 0x2 | 0x4 | 0x8 | 0x40 | 0x80;

// The shared interface sounds.
extern char const kSelectSound[];
extern char const kBackSound[];
extern char const kHomeSound[];
extern char const kClickSound[];
extern char const kDeadClickSound[];
extern char const kHintSound[];
extern char const kPromptSound[];

// The named point of the animation's current frame at depth; (0, 0) at
// depth without the animation.
ka::Vector3 PointOf(ka::TileAnimation const* animation, char const* name, ka::FixedPoint<long, 16u> depth);

// A voice-over (category 1, volume 100) with step id stepId, lasting until it ends.
void QueueVoiceOver(kafw::Sequencer& sequencer, std::string const& id, std::uint32_t stepId);
// A sound by name in category at volume 100 with step id stepId; with wait
// the step lasts while it plays.
void QueueEffect(kafw::Sequencer& sequencer, char const* name, std::uint32_t category, bool wait,
                 std::uint32_t stepId);
// A step that sets the button's state; state must outlive the step (a literal).
void QueueSetState(kafw::Sequencer& sequencer, kafw::Button* button, char const* state, std::uint32_t stepId = 0);
void QueueWait(kafw::Sequencer& sequencer, std::uint32_t ms, std::uint32_t stepId = 0);

}  // namespace screen
}  // namespace game
