// The creature maker's voice lines: the praise list is shuffled once and
// then handed out in that order, over and over.
#include "game/creaturemaker/A4Dialogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Pass(game::A4Dialogue& dialogue)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 9; ++i) {
        lines.push_back(dialogue.NextPraise());
    }
    return lines;
}

TEST(A4Dialogue, PraiseIsShuffledOnceThenRepeatsItsOrder)
{
    std::vector<std::string> const ordered = {"GVNA293", "GVNA294", "GVNA295", "GVNA296", "GVNA297",
                                              "GVNA298", "GVNA299", "GVNA300", "GVNA301"};
    std::srand(5);
    game::A4Dialogue dialogue;
    std::vector<std::string> const first = Pass(dialogue);
    std::vector<std::string> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(ordered, sorted) << "each line once a pass";
    EXPECT_NE(ordered, first) << "shuffled";
    EXPECT_EQ(first, Pass(dialogue)) << "no reshuffle";

    ka::RandomExhaustiveBase::ms_disableAllShuffling = true;
    game::A4Dialogue plain;
    ka::RandomExhaustiveBase::ms_disableAllShuffling = false;
    EXPECT_EQ(ordered, Pass(plain));
    EXPECT_EQ("GVNA294", plain.m_sNA294);
    EXPECT_EQ("GVNA351A", plain.m_sNA351A);
}

}  // namespace
