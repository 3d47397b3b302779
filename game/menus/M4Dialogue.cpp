/*
 * Builds the mods menu's eleven voice-over ids in entry order. Under the en-gb locale it then
 * swaps the downloaded lines of mods 2 and 3 for their variants.
 */
#include "game/menus/M4Dialogue.h"

#include "platform/RazSystem.h"

namespace game {

M4Dialogue::M4Dialogue()
    : m_Entries{"GVNA052", "GVNA056", "GVNA053", "GVNA054", "GVNA055", "GVNA057",
                "GVNA058", "GVNA062", "GVNA059", "GVNA060", "GVNA061"}
{
    if (RAZ::CSystem().GetLocale().compare("en-gb") == 0) {
        m_Entries[kDownloaded + 1] = "GVNA058A";
        m_Entries[kDownloaded + 2] = "GVNA062A";
    }
}

}  // namespace game
