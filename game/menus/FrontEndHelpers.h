// What the screens add to the shared screen helpers (ScreenSteps.h,
// ScreenQueue.h, ScreenRecord.h): layout points at a depth, save-record
// bytes, animations anchored on "Origin", first-frame holds and sounds played
// by name. Each is safe without the singleton it reads.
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
namespace frontend {

// The named point of the animation's current frame and sequence at depth;
// (0, 0) at depth without the animation.
ka::Vector3 PointOf(ka::TileAnimation const* animation, char const* name, ka::FixedPoint<long, 16u> depth);
// A byte of the save record; 0 without a save game.
std::uint8_t RecordByte(std::size_t offset);
// Nothing without a save game.
void SetRecordByte(std::size_t offset, std::uint8_t value);
// A new animation of the map's data, anchored at its point "Origin".
ka::TileAnimation* NewAnchoredAnimation(ka::AnimDataMap& map, char const* name);
// Holds frame 0 of the named sequence, no flips.
void HoldFirstFrame(ka::TileAnimation* animation, char const* sequence);
// The sound manager's Play by name (a loaded group's sound, else a streamed
// copy) at volume 100; nothing without a sound manager.
void PlayByName(char const* name, std::uint32_t category);

}  // namespace frontend
}  // namespace game
