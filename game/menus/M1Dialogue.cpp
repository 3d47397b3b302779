/*
 * Fills the main menu's eight voice-over ids with fixed sound names, one for each line the menu
 * can play.
 */
#include "game/menus/M1Dialogue.h"

namespace game {

M1Dialogue::M1Dialogue()
    : m_Instructions("GVNA002"),
      m_StoryInfo("GVNA003"),
      m_BadgeInfo("GVNA004"),
      m_ModsInfo("GVNA005"),
      m_TapHint("GVNA006"),
      m_StoryChosen("GVNA007"),
      m_BadgesChosen("GVNA008"),
      m_ModsChosen("GVNA009")
{
}

}  // namespace game
