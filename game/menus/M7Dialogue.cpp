#include "game/menus/M7Dialogue.h"

#include <cstdio>

namespace game {

// Entries 0 to 14 are "GVNA002", then "GVNA066" to "GVNA079".
M7Dialogue::M7Dialogue()
{
    m_Lines[0] = "GVNA002";
    for (int entry = 1; entry < kNumEntries; ++entry) {
        char id[16];
        std::snprintf(id, sizeof id, "GVNA%03d", 65 + entry);
        m_Lines[entry] = id;
    }
}

}  // namespace game
