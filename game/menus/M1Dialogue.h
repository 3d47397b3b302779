// The main menu's voice-over ids.
#pragma once

#include <string>

namespace game {

class M1Dialogue {
public:
    M1Dialogue();

    std::string m_Instructions;    // opening line of the walk-through
    std::string m_StoryInfo;       // while Story is selected
    std::string m_BadgeInfo;       // while badges is selected
    std::string m_ModsInfo;        // while mods is selected
    std::string m_TapHint;         // a tap that hit no button
    std::string m_StoryChosen;
    std::string m_BadgesChosen;
    std::string m_ModsChosen;
};

}  // namespace game
