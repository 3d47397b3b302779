// What a stealth level's pickup is: one of the twelve souvenirs or one of the
// twelve scare cards.
#pragma once

#include <cstdint>

namespace game {

struct t_Collectable {
    std::uint32_t type;   // ka::HashString of "Souvenir" or "ScareCard"
    std::uint32_t index;  // 0 to 11 within its kind
    bool scareCard;       // true for scare cards
};

}  // namespace game
