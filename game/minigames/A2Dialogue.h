// The voice ids of the memory match: the lines of the two how-to-play
// scripts, the found-key and time-up lines, the leads' match comments and
// the hint lines, with the activity mode's win lines in a list that is
// shuffled once when the table is built and then handed out in that order,
// over and over. The scene and its question manager each hold one.
#pragma once

#include "engine/core/RandomExhaustiveList.h"

#include <string>

namespace game {

class A2Dialogue {
public:
    // Fills the table; the win list leaves three lines out in the "en-gb" locale.
    A2Dialogue();
    ~A2Dialogue();
    // The list points into the table itself.
    A2Dialogue(A2Dialogue const&) = delete;
    A2Dialogue& operator=(A2Dialogue const&) = delete;

    std::string m_sHTPIntro;
    std::string m_sHTP1First;
    std::string m_sHTP1Second;
    std::string m_sHTP1Key;
    std::string m_sHTP2Xray;
    std::string m_sLine191;
    std::string m_sHTP2Tap;
    std::string m_sHTP2Second;
    std::string m_sHTPOutro;
    std::string m_sLine195;
    std::string m_sActivityWinEnd;
    std::string m_sLoseIntro;
    std::string m_sLoseFirstTime;
    std::string m_sStoryWinEnd;
    std::string m_sLine194;
    std::string m_sPelloMatch1;
    std::string m_sPelloMatch2;
    std::string m_sPelloMatch3;
    std::string m_sPelloWin1;
    std::string m_sPelloWin2;
    std::string m_sPelloLose1;
    std::string m_sPelloLose2;
    std::string m_sBrummMatch1;
    std::string m_sBrummMatch2;
    std::string m_sBrummMatch3;
    std::string m_sBrummWin1;
    std::string m_sBrummWin2;
    std::string m_sBrummLose1;
    std::string m_sBrummLose2;
    std::string m_sHint1;
    std::string m_sHint2;
    std::string m_sActivityWin1;
    std::string m_sActivityWin2;
    std::string m_sActivityWin3;
    std::string m_sActivityWin4;
    std::string m_sActivityWin5;
    std::string m_sActivityWin6;
    std::string m_sActivityWin7;
    std::string m_sActivityWin8;
    std::string m_sActivityWin9;
    std::string m_sActivityWin10;
    std::string m_sActivityWin11;
    std::string m_sActivityWin12;
    // Points at m_sActivityWin1 to 9, and 10 to 12 outside "en-gb".
    ka::RandomExhaustiveList<std::string*> m_ActivityWinList;
};

}  // namespace game
