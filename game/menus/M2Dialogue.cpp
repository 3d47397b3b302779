/*
 * Sets the activity picker's five voice-over ids to fixed sound names when it is built.
 */
#include "game/menus/M2Dialogue.h"

namespace game {

M2Dialogue::M2Dialogue()
    : m_Introduction("GVNA108"),
      m_Activity2Info("GVNA109"),
      m_Activity3Info("GVNA110"),
      m_Activity2Chosen("GVNA111"),
      m_Activity3Chosen("GVNA112")
{
}

}  // namespace game
