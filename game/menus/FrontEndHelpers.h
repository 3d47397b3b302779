// Small helpers the front-end screens share: the wide-screen test, debug
// settings, save-record bytes, layout points and the ways a screen plays a
// sound at once. Each is safe without the singleton it reads.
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

// The screen of the screen manager is wider than 320 pixels.
bool IsWideScreen();
// A Bool debug setting; false when it or the settings are missing.
bool SettingOn(char const* name);
// A byte of the save record; 0 without a save game.
std::uint8_t RecordByte(std::size_t offset);
void SetRecordByte(std::size_t offset, std::uint8_t value);
// The named point of the animation's current frame and sequence, with depth.
ka::Vector3 PointOf(ka::TileAnimation const* animation, char const* name, ka::FixedPoint<long, 16u> depth);
// A new animation of the map's data, anchored at its point "Origin".
ka::TileAnimation* NewAnchoredAnimation(ka::AnimDataMap& map, char const* name);
// Holds frame 0 of the named sequence, no flips.
void HoldFirstFrame(ka::TileAnimation* animation, char const* sequence);
// The sound manager's Play by name at volume 100.
void PlayNow(char const* name, std::uint32_t category);
// A temporary streamed sound, played as a copy the category owns.
void PlayStreamedCopy(char const* name, std::uint32_t category);

}  // namespace frontend
}  // namespace game
