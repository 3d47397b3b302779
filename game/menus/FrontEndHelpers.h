// What the frat room, the badge album and the mods menu add to the shared
// screen helpers (ScreenSteps.h, ScreenQueue.h, ScreenRecord.h): animations
// anchored on "Origin", first-frame holds, sounds played by name, and
// writing one save-record byte.
#pragma once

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
// Nothing without a save game.
void SetRecordByte(std::size_t offset, std::uint8_t value);

}  // namespace screen
}  // namespace game
