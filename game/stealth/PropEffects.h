// What several props of a stealth level do alike: their sound effects
// (category 10) and voice lines (category 1) at volume 100, sequence names
// with a suffix, the level path a patrol-path index names, and the saved
// counters that earn a badge when they reach their mark.
#pragma once

#include "game/shell/GameBadge.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ka {
class ContextPool;
class Path;
class TileAnimation;
}  // namespace ka

namespace game {

// Nothing for an empty name or without a sound manager.
void PlayEffect(std::string const& name);
void PlayVoice(std::string const& name);

// The hash of base followed by suffix, without building the joined text.
std::uint32_t SuffixedHash(char const* base, std::string const& suffix);

// Frame 0 of the sequence shown and held, the current flips kept; nothing
// without an animation.
void HoldFirstFrame(ka::TileAnimation* animation, std::uint32_t sequence);

// The pool's scene's level path of that index; null when the scene is no
// level scene or the index names no path.
ka::Path* LevelPath(ka::ContextPool const& pool, std::int32_t index);

// Adds 1 to the saved u32 counter at offset; when it then equals mark the
// badge is awarded (once: later counts pass the mark).
void CountTowardsBadge(std::size_t offset, std::uint32_t mark, GameBadge::eGameBadge badge);

}  // namespace game
