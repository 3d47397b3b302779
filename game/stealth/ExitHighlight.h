// What the two exits of a pennant level (level doors and end-level volumes)
// share: the facing suffix of an orientation value and the arrow that stands
// outside the exit pointing in once every pennant is taken.
#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>
#include <string>

namespace ka {
class TileAnimation;
}

namespace game {

// "_R", "_L", "_U", "_D" for "Right", "Left", "Up", "Down"; null for any other value.
char const* ExitSuffix(std::uint32_t orientation);

// Held on frame 0 of "SmallHighlight" with its flips, looping, depth 296.0;
// nothing without an animation.
void PrepareExitHighlight(ka::TileAnimation* highlight);

// For a suffix: the arrow's sequence, pointing into the exit, and the unit
// step from the exit to where the arrow stands ("_L": "ArrowRight", (-1, 0)).
// False, leaving both alone, for an empty or unknown suffix.
bool ExitArrow(std::string const& suffix, std::uint32_t& sequence, ka::Vector2& outward);

}  // namespace game
