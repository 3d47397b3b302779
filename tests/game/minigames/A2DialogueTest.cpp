/*
 * Checks the memory match's win dialogue list: which voice lines it holds for each locale, and
 * that each dialogue shuffles its lines once and then repeats that order. Both tests read the list
 * through one full cycle of GetNext calls and compare the distinct names or the sequence.
 */
#include "game/minigames/A2Dialogue.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using A2DialogueTest = testsupport::DeviceTest;

// Draws exactly Size() lines from GetNext, one full cycle of the list in the order the dialogue
// gives them.
std::vector<std::string> OnePass(game::A2Dialogue& dialogue)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < dialogue.m_ActivityWinList.Size(); ++i) {
        lines.push_back(*dialogue.m_ActivityWinList.GetNext());
    }
    return lines;
}

TEST_F(A2DialogueTest, WinListLeavesThreeLinesOutInBritishEnglish)
{
    std::set<std::string> const everywhere = {"GVNA116", "GVNA118", "GVNA119", "GVNA120", "GVNA121",
                                              "GVNA122", "GVNA123", "GVNA124", "GVNA125"};
    struct Case {
        char const* locale;
        std::size_t lines;
    };
    // Only the exact lower-case "en-gb" gets 9 lines. "EN-GB" gets the same 12 as "en-us", so the
    // locale match is case-sensitive.
    for (Case const c : {Case{"en-gb", 9}, Case{"en-us", 12}, Case{"EN-GB", 12}}) {
        SCOPED_TRACE(c.locale);
        PlatformControl::SetLocale(c.locale);
        game::A2Dialogue dialogue;
        std::vector<std::string> const lines = OnePass(dialogue);
        std::set<std::string> const distinct(lines.begin(), lines.end());
        // With 9 distinct lines, every one must come from the nine names that every locale shares,
        // so GVNA114 is one of those left out.
        ASSERT_EQ(c.lines, distinct.size());
        for (std::string const& line : everywhere) {
            EXPECT_EQ(1u, distinct.count(line)) << line;
        }
        if (c.lines == 12) {
            EXPECT_EQ(1u, distinct.count("GVNA114"));
        }
    }
}

TEST_F(A2DialogueTest, WinLinesAreShuffledOnceAndRepeatInTheSameOrder)
{
    std::set<std::vector<std::string>> orders;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        // Each seed gives the shuffle new input. Four seeds must yield at least two different
        // orders, while each dialogue's second pass repeats its first.
        std::srand(seed);
        game::A2Dialogue dialogue;
        std::vector<std::string> const first = OnePass(dialogue);
        EXPECT_EQ(first, OnePass(dialogue));
        orders.insert(first);
    }
    EXPECT_GT(orders.size(), 1u);
}

}  // namespace
