/*
 * Checks the line banks of the A1Dialogue singleton, which Create builds from a player flag (true
 * for Brumm here), a hint set and a level style. The fixture fixes the locale and turns shuffling
 * off so banks come out in filling order, and after each test destroys the singleton and turns
 * shuffling back on. Because Create keeps any existing table, tests that change arguments call
 * Destroy first. Drain reads exactly Size() lines through GetNext, so draining twice shows whether
 * a bank wraps back to its first line.
 */
#include "game/stealth/A1Dialogue.h"

#include "engine/core/GameHost.h"
#include "engine/core/RandomExhaustiveBase.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Lines;

// Every line of a bank in the order GetNext gives them.
Lines Drain(game::A1Dialogue::Bank& bank)
{
    Lines lines;
    for (std::size_t i = 0; i < bank.Size(); ++i) {
        lines.push_back(bank.GetNext());
    }
    return lines;
}

// Builds the prefix plus a zero-padded three-digit number for each n from first to last inclusive,
// e.g. ("GVPL", 59, 63) gives GVPL059 through GVPL063.
Lines Range(char const* prefix, int first, int last)
{
    Lines lines;
    for (int n = first; n <= last; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%s%03d", prefix, n);
        lines.push_back(name);
    }
    return lines;
}

// a is taken by value, so the result is a new list and the caller's lists are unchanged.
Lines Join(Lines a, Lines const& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class A1DialogueTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        PlatformControl::SetLocale("en-us");
        // Every expectation below is an exact order, so banks must fill unshuffled; TearDown turns
        // shuffling back on for later tests.
        ka::RandomExhaustiveBase::SetAllShufflingEnabled(false);
    }
    void TearDown() override
    {
        // Destroy comes first so the next test's Create builds a new table rather than returning
        // this one.
        game::A1Dialogue::Destroy();
        ka::RandomExhaustiveBase::SetAllShufflingEnabled(true);
        DeviceTest::TearDown();
    }
};

TEST_F(A1DialogueTest, UnshuffledBanksGiveTheirFillingOrderForEachLead)
{
    // One row per bank, reached by member pointer so a single loop can read it from whichever
    // instance Create returned; both columns use hint set 1 and style 2. Souvenir, whimper and
    // light warning hold the same lines for both players.
    struct BankCase {
        char const* name;
        game::A1Dialogue::Bank game::A1Dialogue::*bank;
        Lines brumm;  // player Brumm
        Lines pello;  // player Pello, level style 2
    };
    BankCase const cases[] = {
        {"capture comment", &game::A1Dialogue::m_CaptureCommentLines, Range("GVPL", 59, 63), Range("GVBR", 52, 55)},
        {"pig release", &game::A1Dialogue::m_PigReleaseLines, Range("GVPL", 55, 58), Range("GVBR", 48, 51)},
        {"idle comment", &game::A1Dialogue::m_IdleCommentLines,
         {"GVPL015", "GVPL016", "GVPL018", "GVPL021", "GVPL024"}, {"GVBR010", "GVBR014", "GVBR016"}},
        {"interaction", &game::A1Dialogue::m_InteractionLines, Join(Range("GVPL", 25, 29), {"GVPL017"}),
         Range("GVBR", 18, 22)},
        {"capture second", &game::A1Dialogue::m_CaptureSecondLines, Range("GVPL", 30, 38), Range("GVBR", 23, 32)},
        {"capture first", &game::A1Dialogue::m_CaptureFirstLines, Range("GVBR", 33, 35), Range("GVPL", 39, 41)},
        {"scare card", &game::A1Dialogue::m_ScareCardLines, Range("GVBR", 4, 9), Range("GVPL", 5, 14)},
        {"souvenir", &game::A1Dialogue::m_SouvenirLines, Join(Range("GVBR", 36, 40), Range("GVPL", 42, 45)),
         Join(Range("GVBR", 36, 40), Range("GVPL", 42, 45))},
        {"popup comment", &game::A1Dialogue::m_PopupCommentLines, Range("GVPL", 46, 49), Range("GVBR", 41, 43)},
        {"bear rug", &game::A1Dialogue::m_BearRugLines, Range("GVBR", 60, 65), Range("GVPL", 68, 73)},
        {"activity door", &game::A1Dialogue::m_ActivityDoorLines, Range("GVBR", 45, 47), Range("GVPL", 52, 54)},
        {"whimper", &game::A1Dialogue::m_WhimperLines, Range("GVSK", 1, 3), Range("GVSK", 1, 3)},
        {"light warning", &game::A1Dialogue::m_LightWarningLines, {"GVNA183", "GVNA315", "GVNA390"},
         {"GVNA183", "GVNA315", "GVNA390"}},
    };
    // Destroy before each Create: Create returns a live instance unchanged, so without it the
    // Pello pass would read Brumm's banks.
    for (bool brumm : {true, false}) {
        game::A1Dialogue::Destroy();
        game::A1Dialogue* const dialogue = game::A1Dialogue::Create(brumm, 1, 2);
        EXPECT_EQ(brumm ? "GVBR056" : "GVPL064", dialogue->m_sLevelCompleteLine);
        for (BankCase const& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (brumm ? ", player Brumm" : ", player Pello"));
            game::A1Dialogue::Bank& bank = dialogue->*c.bank;
            Lines const& expected = brumm ? c.brumm : c.pello;
            EXPECT_EQ(expected, Drain(bank));
            EXPECT_EQ(expected, Drain(bank)) << "the second pass repeats the first";
        }
    }
}

// The intro depends on the locale string exactly: "en-gb" gets only the last nine of the twelve
// lines, while "EN-GB" and "en_gb" get all twelve. The hint set chooses the hint lines, and the
// style the idle lines: Pello with style 1 loses GVBR014, and Brumm with style 1 keeps all five.
TEST_F(A1DialogueTest, IntroByLocaleHintsBySetIdleByStyle)
{
    Lines const intro12 = {"GVNA114", "GVNA115", "GVNA117", "GVNA116", "GVNA118", "GVNA119",
                           "GVNA120", "GVNA121", "GVNA122", "GVNA123", "GVNA124", "GVNA125"};
    Lines const intro9(intro12.begin() + 3, intro12.end());
    struct Case {
        char const* locale;
        bool brumm;
        std::uint32_t hintSet, style;
        Lines intro, hints, idle;
    };
    Lines const pelloIdle = {"GVBR010", "GVBR014", "GVBR016"};
    Case const cases[] = {
        {"en-gb", false, 0, 1, intro9, {"GVNA150A", "GVNA153A"}, {"GVBR010", "GVBR016"}},
        {"en-us", false, 1, 2, intro12, {"GVNA150A", "GVNA153A", "GVNA158", "GVNA161", "GVNA166"}, pelloIdle},
        {"EN-GB", false, 2, 3, intro12, {"GVNA150A", "GVNA153A", "GVNA179", "GVNA180", "GVNA181", "GVNA183"},
         pelloIdle},
        {"en_gb", true, 2, 1, intro12, {"GVNA150A", "GVNA153A", "GVNA179", "GVNA180", "GVNA181", "GVNA183"},
         {"GVPL015", "GVPL016", "GVPL018", "GVPL021", "GVPL024"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " hint set " << c.hintSet << " style " << c.style);
        PlatformControl::SetLocale(c.locale);
        game::A1Dialogue::Destroy();
        game::A1Dialogue* const dialogue = game::A1Dialogue::Create(c.brumm, c.hintSet, c.style);
        EXPECT_EQ(c.intro, Drain(dialogue->m_TutorialIntroLines));
        EXPECT_EQ(c.hints, Drain(dialogue->m_HintLines));
        EXPECT_EQ(c.idle, Drain(dialogue->m_IdleCommentLines));
    }
    // Hint set 0: the third hint repeats the first, the fourth the second.
    PlatformControl::SetLocale("en-us");
    game::A1Dialogue::Destroy();
    game::A1Dialogue::Bank& hints = game::A1Dialogue::Create(true, 0, 1)->m_HintLines;
    EXPECT_EQ((Lines{"GVNA150A", "GVNA153A", "GVNA150A", "GVNA153A"}),
              (Lines{hints.GetNext(), hints.GetNext(), hints.GetNext(), hints.GetNext()}));
}

// Create on a live table returns it unchanged, so the later arguments (Pello, hint set 2) have no
// effect, seen in Brumm's level-complete line and the two hints of set 0. Only after Destroy,
// which leaves Get() null, do new arguments apply.
TEST_F(A1DialogueTest, CreateKeepsTheExistingTable)
{
    game::A1Dialogue* const first = game::A1Dialogue::Create(true, 0, 1);
    EXPECT_EQ(first, game::A1Dialogue::Get());
    EXPECT_EQ(first, game::A1Dialogue::Create(false, 2, 3));
    EXPECT_EQ("GVBR056", first->m_sLevelCompleteLine) << "built for the first arguments";
    EXPECT_EQ(2u, first->m_HintLines.Size());
    game::A1Dialogue::Destroy();
    EXPECT_EQ(nullptr, game::A1Dialogue::Get());
    EXPECT_EQ("GVPL064", game::A1Dialogue::Create(false, 2, 3)->m_sLevelCompleteLine);
}

// With shuffling on and a set seed, a drain must hold exactly the unshuffled lines, checked by
// sorting against GVBR023 to GVBR032, and a second drain must repeat the first order.
TEST_F(A1DialogueTest, ShuffledBankKeepsItsLinesAndCyclesOneOrder)
{
    ka::RandomExhaustiveBase::SetAllShufflingEnabled(true);
    ka::GameHost::SetRandomSeed(1234);
    game::A1Dialogue* const dialogue = game::A1Dialogue::Create(false, 1, 2);
    Lines const firstPass = Drain(dialogue->m_CaptureSecondLines);
    Lines sorted = firstPass;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Range("GVBR", 23, 32), sorted);
    EXPECT_EQ(firstPass, Drain(dialogue->m_CaptureSecondLines)) << "no reshuffle after the last line";
}

}  // namespace
