// The switch shared by every shuffle list: when it is off no list shuffles,
// and items come in the order they were added.
#pragma once

namespace ka {

class RandomExhaustiveBase {
public:
    // Shuffling on (true) or off for every list.
    static void SetAllShufflingEnabled(bool on) { ms_disableAllShuffling = !on; }

    static bool ms_disableAllShuffling;  // false at start
};

}  // namespace ka
