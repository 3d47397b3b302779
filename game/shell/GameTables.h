// Constant tables of the game built at start-up: the souvenir names of the
// frat room, the monster properties of the deduction game and the collectable
// of each stealth level.
#pragma once

#include "game/shell/Collectable.h"

#include <cstdint>
#include <map>
#include <string>

namespace game {

static const std::uint32_t kNumSouvenirNames = 13;
static const std::uint32_t kNumPropertyHashes = 10;

// "Cap", "StuffedAnimal", ... "Trophy".
extern std::string const SouvenirNames[kNumSouvenirNames];
// ka::HashString of "Fur", "Blue", ... "Jacket".
extern std::uint32_t const PropertyHashes[kNumPropertyHashes];

// Stealth-level scene id -> its collectable; levels 13, 20, 38 and 40 hold none.
std::map<std::uint32_t, t_Collectable> MakeLevelCollectableMap();

}  // namespace game
