// What the frat room, the badge album and the mods menu add to the shared
// screen helpers (ScreenSteps.h, ScreenQueue.h, ScreenRecord.h): animations
// anchored on "Origin", first-frame holds, sounds played by name, reading
// and writing one save-record byte, and layout points at a depth.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstddef>
#include <cstdint>

namespace ka {
class AnimDataMap;
class TileAnimation;
}  // namespace ka

namespace game {
namespace screen {

// A new animation of the map's data, anchored at its point "Origin".
ka::TileAnimation* NewAnchoredAnimation(ka::AnimDataMap& map, char const* name);
// Holds frame 0 of the named sequence, no flips.
void HoldFirstFrame(ka::TileAnimation* animation, char const* sequence);
// The sound manager's Play by name (a loaded group's sound, else a streamed
// copy) at volume 100; nothing without a sound manager.
void PlayByName(char const* name, std::uint32_t category);
// The record's byte at offset is non-zero; false without a save game.
bool RecordFlag(std::size_t offset);
// Nothing without a save game.
void SetRecordByte(std::size_t offset, std::uint8_t value);
// The named point of the animation's current frame and sequence, with depth;
// (0, 0) at depth without the animation.
ka::Vector3 PointOf(ka::TileAnimation const* animation, char const* name, ka::FixedPoint<long, 16u> depth);

}  // namespace screen
}  // namespace game
