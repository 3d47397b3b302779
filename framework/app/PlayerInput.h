// The frame's input as scenes and menus read it: the buttons of player 0's
// controller and the first touch of a screen. Safe without an input service
// or a screen (nothing pressed, no touch).
#pragma once

#include "engine/graphics2d/Screen.h"

#include <cstdint>

namespace kafw {
namespace PlayerInput {

// Masks of player 0's controller: pressed this frame, and down now.
std::uint32_t TriggeredButtons();
std::uint32_t HeldButtons();
// The screen's first touch record; null without a screen or a touch.
ka::Screen::MultiTouchState const* FirstTouch(ka::Screen const* screen);
// The cut-scenes' skip: A, B or a shoulder pressed this frame, or the
// screen's first touch went down this frame. Held input never skips.
bool SkipPressed(ka::Screen const* screen);

}  // namespace PlayerInput
}  // namespace kafw
