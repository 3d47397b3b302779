// The play-again prompt's voice-over ids; which ones ask the question depends
// on the level group that was just failed.
#pragma once

#include <string>

namespace game {

struct M5Dialogue {
    std::string lines[4] = {"GVNA172", "GVNA173", "GVNA176", "GVNA185"};
};

}  // namespace game
