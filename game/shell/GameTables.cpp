/*
 * Defines the tables declared in the header; each call to MakeLevelCollectableMap builds a new map
 * and returns it by value.
 */
#include "game/shell/GameTables.h"

#include "engine/core/HashString.h"

namespace game {

std::string const SouvenirNames[kNumSouvenirNames] = {
    "Cap",       "StuffedAnimal", "TavoSweater",   "DiscoBall", "TavoPennant", "Exam",   "GVPennant",
    "ScareBook", "Notebook",      "PracticeStick", "Flyer",     "TavoTShirt",  "Trophy",
};

std::uint32_t const PropertyHashes[kNumPropertyHashes] = {
    ka::HashString("Fur"),   ka::HashString("Blue"),    ka::HashString("Green"),  ka::HashString("Pink"),
    ka::HashString("OneEye"), ka::HashString("Horns"),  ka::HashString("Wings"),  ka::HashString("Hat"),
    ka::HashString("Glasses"), ka::HashString("Jacket"),
};

std::map<std::uint32_t, t_Collectable> MakeLevelCollectableMap()
{
    // Souvenirs and scare cards alternate along the levels, each kind counting 0 to 11.
    static const std::uint32_t kLevels[] = {37, 14, 15, 16, 17, 18, 19, 39, 21, 22, 23, 24,
                                            25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
    // Hashed once, on the first call.
    static const std::uint32_t kSouvenir = ka::HashString("Souvenir");
    static const std::uint32_t kScareCard = ka::HashString("ScareCard");
    std::map<std::uint32_t, t_Collectable> map;
    // Even positions give souvenirs and odd ones scare cards, with i / 2 as the index: position 0
    // maps scene 37 to souvenir 0, position 1 maps 14 to scare card 0, and position 23 maps 36 to
    // scare card 11.
    for (std::uint32_t i = 0; i < sizeof kLevels / sizeof kLevels[0]; ++i) {
        bool const scareCard = (i % 2) == 1;
        map[kLevels[i]] = t_Collectable{scareCard ? kScareCard : kSouvenir, i / 2, scareCard};
    }
    return map;
}

}  // namespace game
