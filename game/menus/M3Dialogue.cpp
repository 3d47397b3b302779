#include "game/menus/M3Dialogue.h"

namespace game {

namespace {

const int kFirstVoice = 10;  // "GVNA010", then one number per entry

}  // namespace

M3Dialogue::M3Dialogue()
{
    for (int i = 0; i < kNumEntries; ++i) {
        char id[8];
        std::snprintf(id, sizeof id, "GVNA%03d", kFirstVoice + i);
        m_Entries[i] = id;
    }
}

}  // namespace game
