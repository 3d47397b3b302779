// The level select's voice-over ids.
#pragma once

#include <cstdio>
#include <string>

namespace game {

struct M8Dialogue {
    // A level button's own line: "GVNA" with 81 + the level number in three digits.
    static std::string LevelLine(int level)
    {
        char name[16];
        std::snprintf(name, sizeof name, "GVNA%03d", 81 + level);
        return name;
    }

    std::string lockedFirst = "GVNA080";   // after a tap on a locked level
    std::string lockedSecond = "GVNA081";
    std::string newestLevel = "GVNA106";   // with the newest level prompted
    std::string popupIntro = "GVNA364";    // first in the popup; its hint
    std::string easyPrompt = "GVNA365";
    std::string hardPrompt = "GVNA366";    // only when Hard is offered
    std::string popupBack = "GVNA329";
    std::string easyChosen = "GVNA367";
    std::string hardChosen = "GVNA368";
};

}  // namespace game
