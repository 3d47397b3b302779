// The activity picker's voice-over ids.
#pragma once

#include <string>

namespace game {

class M2Dialogue {
public:
    M2Dialogue();

    std::string m_Introduction;   // first line; the hint repeats it
    std::string m_Activity2Info;  // while the activity-2 button is prompted
    std::string m_Activity3Info;  // while the activity-3 button is prompted
    std::string m_Activity2Chosen;
    std::string m_Activity3Chosen;
};

}  // namespace game
