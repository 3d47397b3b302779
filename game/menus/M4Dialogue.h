// The mods menu's voice-over ids; the downloaded lines of mods 2 and 3 have
// British variants, chosen once from the locale.
#pragma once

#include <string>

namespace game {

class M4Dialogue {
public:
    static const int kNumEntries = 11;
    static const int kNoMods = 0;
    static const int kLockedTail = 1;
    static const int kLocked = 2;       // + 0, 1, 2 for mods 1, 2, 3
    static const int kDownloaded = 5;   // + 0, 1, 2 for mods 1, 2, 3
    static const int kDemonstration = 8;
    static const int kSwitchedOn = 9;
    static const int kSwitchedOff = 10;

    M4Dialogue();

    std::string m_Entries[kNumEntries];
};

}  // namespace game
