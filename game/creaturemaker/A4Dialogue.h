// The creature maker's voice lines: fixed ids, and the praise list of nine
// interchangeable lines, shuffled once when the table is built (unless
// shuffling is off everywhere) and then handed out in that order, over and
// over. The list points into this table, which therefore is not copied.
#pragma once

#include "engine/core/RandomExhaustiveList.h"

#include <string>

namespace game {

class A4Dialogue {
public:
    A4Dialogue();
    virtual ~A4Dialogue();
    A4Dialogue(A4Dialogue const&) = delete;
    A4Dialogue& operator=(A4Dialogue const&) = delete;

    // The next praise line.
    std::string const& NextPraise();

    std::string m_sNA280;   // walkthrough, first line
    std::string m_sNA281A;  // walkthrough, second line
    std::string m_sNA282;   // walkthrough, Test button
    std::string m_sNA283;   // walkthrough, back button
    std::string m_sNA330;   // hint 9, wide screen
    std::string m_sNA330A;  // hint 9, 320 x 240
    std::string m_sNA284;   // walkthrough, body (camera section)
    std::string m_sNA285;   // walkthrough, Camera button
    std::string m_sNA286;   // after a kept photo
    std::string m_sNA288;   // camera introduction, wide screen
    std::string m_sNA288A;  // camera introduction, 320 x 240
    std::string m_sNA289;   // camera introduction, second line
    std::string m_sNA182;   // walkthrough, the child's turn
    std::string m_sNA293;   // praise, GVNA293 to GVNA301
    std::string m_sNA294;   // also the walkthrough's line after the child's turn
    std::string m_sNA295;
    std::string m_sNA296;
    std::string m_sNA297;
    std::string m_sNA298;
    std::string m_sNA299;
    std::string m_sNA300;
    std::string m_sNA301;
    std::string m_sNA303A;  // scream test
    std::string m_sNA304;   // scream test
    std::string m_sNA351;   // scream reminder, 320 x 240
    std::string m_sNA351A;  // scream reminder, wide screen
    std::string m_sNA353;   // new parts announced
    std::string m_sNA354;   // new parts announced, second line
    ka::RandomExhaustiveList<std::string*> m_praiseList;  // into the fields above
};

}  // namespace game
