// The frat room's voice-over ids: the opening lines, the shelf's souvenirs
// (entry 6 + souvenir index) and the album's cards (entry 18 + card number).
#pragma once

#include <string>

namespace game {

class M6Dialogue {
public:
    static const int kNumEntries = 31;
    static const int kFirstSouvenir = 6;
    static const int kCardBase = 18;  // + card number 1 to 12

    M6Dialogue();

    std::string m_Entries[kNumEntries];
};

}  // namespace game
