// The badge album's voice-over ids: entry 0 the introduction, 1 + i the
// unearned and 21 + i the earned line of badge i, 41 the last badge's line.
#pragma once

#include <cstdio>
#include <string>

namespace game {

class M3Dialogue {
public:
    static const int kNumEntries = 42;
    static const int kIntro = 0;
    static const int kFirstUnearned = 1;
    static const int kFirstEarned = 21;
    static const int kAllBadges = 41;

    M3Dialogue();

    std::string m_Entries[kNumEntries];
};

}  // namespace game
