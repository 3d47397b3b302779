/*
 * Builds the frat room's voice-over ids: nineteen fixed names for entries 0 to 18, then twelve
 * card lines numbered upward from 372.
 */
#include "game/menus/M6Dialogue.h"

namespace game {

namespace {

const int kFirstCardVoice = 372;
const int kNumCards = 12;

}  // namespace

M6Dialogue::M6Dialogue()
    : m_Entries{"GVNA126", "GVNA127", "GVNA074", "GVNA129", "GVNA130", "GVNA131", "GVNA132", "GVNA133",
                "GVNA134", "GVNA135", "GVNA136", "GVNA137", "GVNA138", "GVNA139", "GVNA140", "GVNA141",
                "GVNA142", "GVNA143", "GVNA144"}
{
    for (int i = 0; i < kNumCards; ++i) {
        // Card 1 goes to entry 19 as "GVNA372", and card 12 goes to entry 30, the last of the 31.
        m_Entries[kCardBase + 1 + i] = "GVNA" + std::to_string(kFirstCardVoice + i);
    }
}

}  // namespace game
