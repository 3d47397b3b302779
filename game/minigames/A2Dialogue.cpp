/*
 * Fills the memory match's table of voice ids and builds the activity win list from pointers to
 * the table's own members. Nine win lines always go into the list and three more join outside the
 * "en-gb" locale, so the list holds nine or twelve entries. The list is reset only after every
 * line is added, so its order is settled before the first line is handed out.
 */
#include "game/minigames/A2Dialogue.h"

#include "platform/RazSystem.h"

namespace game {

A2Dialogue::A2Dialogue()
    : m_sHTPIntro("GVNA186"), m_sHTP1First("GVNA187"), m_sHTP1Second("GVNA188"), m_sHTP1Key("GVNA189"),
      m_sHTP2Xray("GVNA190"), m_sLine191("GVNA191"), m_sHTP2Tap("GVNA191A"), m_sHTP2Second("GVNA192"),
      m_sHTPOutro("GVNA193"), m_sLine195("GVNA195"), m_sActivityWinEnd("GVNA333"), m_sLoseIntro("GVNA196"),
      m_sLoseFirstTime("GVNA197"), m_sStoryWinEnd("GVNA195"), m_sLine194("GVNA194"), m_sPelloMatch1("GVPL082"),
      m_sPelloMatch2("GVPL083"), m_sPelloMatch3("GVPL084"), m_sPelloWin1("GVPL064"), m_sPelloWin2("GVPL079"),
      m_sPelloLose1("GVPL080"), m_sPelloLose2("GVPL081"), m_sBrummMatch1("GVBR072"), m_sBrummMatch2("GVBR073"),
      m_sBrummMatch3("GVBR074"), m_sBrummWin1("GVBR069"), m_sBrummWin2("GVBR056"), m_sBrummLose1("GVBR070"),
      m_sBrummLose2("GVBR071"), m_sHint1("GVNA198"), m_sHint2("GVNA199"), m_sActivityWin1("GVNA116"),
      m_sActivityWin2("GVNA118"), m_sActivityWin3("GVNA119"), m_sActivityWin4("GVNA120"),
      m_sActivityWin5("GVNA121"), m_sActivityWin6("GVNA122"), m_sActivityWin7("GVNA123"),
      m_sActivityWin8("GVNA124"), m_sActivityWin9("GVNA125"), m_sActivityWin10("GVNA114"),
      m_sActivityWin11("GVNA115"), m_sActivityWin12("GVNA117")
{
    // The list stores addresses of these members, so its entries stay valid only while this object
    // lives; that is why copying is deleted.
    for (std::string* line : {&m_sActivityWin1, &m_sActivityWin2, &m_sActivityWin3, &m_sActivityWin4,
                              &m_sActivityWin5, &m_sActivityWin6, &m_sActivityWin7, &m_sActivityWin8,
                              &m_sActivityWin9}) {
        m_ActivityWinList.Add(line);
    }
    // The exact text "en-gb" only: another spelling counts as another locale.
    if (RAZ::CSystem().GetLocale().compare("en-gb") != 0) {
        for (std::string* line : {&m_sActivityWin10, &m_sActivityWin11, &m_sActivityWin12}) {
            m_ActivityWinList.Add(line);
        }
    }
    // From the first line, nothing handed out, shuffled once.
    m_ActivityWinList.Reset();
}

A2Dialogue::~A2Dialogue() = default;

}  // namespace game
