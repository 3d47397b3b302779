/*
 * Checks the tally screen shown after a level by writing a level result into the scene manager,
 * building the screen with Build, and comparing its queue, the save record words and its
 * animations with expected values. QueueText turns the action queue into strings, and Between cuts
 * out one stage by its marker lines, so each test pins down the time count, the tokens, the
 * collectable or the hint without restating the rest. Record words a case prepares must be written
 * before Build, because the screen updates the best-time and token records while it is being
 * built. The static TimeText and CountStep helpers are checked directly against a table.
 */
#include "game/menus/TallyScreen.h"

#include "tests/game/menus/LevelMenusFixture.h"

#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"

#include "engine/graphics2d/FontManager.h"
#include "engine/graphics2d/TextSurface.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/FontWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace menustest {
namespace {

// The tests address each level's record words as 4-byte words at kBestTime + 4 * index and
// kMostTokens + 4 * index.
typedef game::GameSaveGameData Data;
typedef game::GameSceneManager::LevelResult Result;
typedef Probe<game::TallyScreen> TestTally;

// These are button bit masks passed to ScreenFrame: kB and kHome leave the screen, and kHint
// queues the hint again.
const std::uint32_t kB = 0x20;
const std::uint32_t kHome = 0x100;
const std::uint32_t kHint = 0x200;
// This is the byte offset of the achievement flag, which is set to 1 when five tokens are shown.
const std::uint32_t kAchievement8 = Data::kAchievement + 8;

// The hint that closes every tally.
const std::vector<std::string> kHintTail = {"state 0=Prompt #1", "vo GVNA328 #1",     "state 0=Active",
                                            "wait 250 #1",       "state 1=Prompt #1", "vo GVNA329 #1",
                                            "state 1=Active",    "deselect #1"};

// This is one level's result as Build writes it into the manager. The defaults give index 1 and
// 2000 ms, which the screen shows as 2 seconds with no tokens and no collectable.
struct Level {
    std::uint32_t index = 1;
    std::uint32_t timeMs = 2000;
    std::uint32_t tokens = 0;
    bool scareCard = false;
    bool souvenir = false;
    bool owned = false;
};

class TallyScreenTest : public LevelMenusTest {
protected:
    // The result fields must be set before the screen is constructed, because it reads them and
    // writes the best-time and token records as it is built. That is why tests check record words
    // right after Build without running the queue.
    TestTally& Build(Level const& level)
    {
        // Ends the previous case's screen first so its font and queue do not carry over; the font
        // test shows the font count falling to 0 after Drop.
        Drop();
        Result& result = Manager().m_LevelResult;
        result.levelIndex = level.index;
        result.timeMs = level.timeMs;
        result.tokens = level.tokens;
        result.flags[Result::kHasScareCard] = level.scareCard;
        result.flags[Result::kHasSouvenir] = level.souvenir;
        result.flags[Result::kCollectableOwned] = level.owned;
        return Show(new TestTally());
    }

    // The lines between the first line equal to from (excluded) and the next
    // equal to to (excluded).
    static std::vector<std::string> Between(std::vector<std::string> const& lines, std::string const& from,
                                            std::string const& to)
    {
        auto const first = std::find(lines.begin(), lines.end(), from);
        if (first == lines.end()) {
            return {};
        }
        // If to never appears, the slice runs to the end of lines. The search for to starts after
        // from, so from == to yields the lines up to the next repeat.
        return std::vector<std::string>(first + 1, std::find(first + 1, lines.end(), to));
    }

    // Copies all kSize bytes of the live save record so that two snapshots can be compared byte
    // for byte.
    static std::vector<std::uint8_t> RecordBytes()
    {
        Data const& record = game::GameSaveGame::s_pSaveGame->Record();
        return std::vector<std::uint8_t>(record.Bytes(), record.Bytes() + Data::kSize);
    }

    static bool Has(std::vector<std::string> const& lines, std::string const& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// Times show as minutes:seconds with no minute digits under a minute, so 65 gives "1:05" and 7
// gives ":07". The steps fit seconds / 28 rounded down, with a floor of 1: 84 / 28 = 3, 600 / 28 =
// 21.4 gives 21, and 55 / 28 = 1.96 gives 1.
TEST_F(TallyScreenTest, TimeTextAndCountStep)
{
    struct Case {
        std::uint32_t seconds;
        char const* text;
        std::uint32_t step;
    };
    Case const cases[] = {
        {0, ":00", 1},          {7, ":07", 1},           {55, ":55", 1},       {56, ":56", 2},
        {65, "1:05", 2},        {84, "1:24", 3},         {600, "10:00", 21},   {32768, "546:08", 1170},
        {4294967, "71582:47", 153391},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(c.text, game::TallyScreen::TimeText(c.seconds));
        EXPECT_EQ(c.step, game::TallyScreen::CountStep(c.seconds));
    }
}

TEST_F(TallyScreenTest, TimeCountsUpInAtMost55Values)
{
    struct Case {
        std::uint32_t timeMs;
        std::uint32_t seconds;   // the final value
        std::uint32_t values;    // shown while counting
        std::uint32_t step;
    };
    // timeMs is rounded to the nearest second, so 499 gives 0 and 500 gives 1. The count shows 0,
    // step, 2 * step and so on below the final seconds: 84 s with step 3 shows 0 to 81 (28
    // values), then the exact 84 after "stop".
    Case const cases[] = {
        {400, 0, 0, 1},      {499, 0, 0, 1},         {500, 1, 1, 1},          {7499, 7, 7, 1},
        {55000, 55, 55, 1},  {65400, 65, 33, 2},     {84000, 84, 28, 3},      {600000, 600, 29, 21},
        // From 32768 s a 16.16 quotient would wrap and count every second.
        {40000000, 40000, 29, 1428}, {0xFFFFFFFFu, 4294967, 29, 153391},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.timeMs);
        Level level;
        level.timeMs = c.timeMs;
        std::vector<std::string> const lines = QueueText(Build(level).Queue());
        std::vector<std::string> expected;
        // Builds the expected count-up values by stepping from 0 until the case's number of values
        // is reached; a values count of zero gives no lines.
        for (std::uint32_t v = 0; expected.size() < c.values; v += c.step) {
            expected.push_back("time " + std::to_string(v));
        }
        EXPECT_EQ(expected, Between(lines, "loop c10", "stop"));
        EXPECT_EQ(std::vector<std::string>{"time " + std::to_string(c.seconds)},
                  Between(lines, "stop", "sfx SFX_TallyComplete c10"));
    }
}

TEST_F(TallyScreenTest, PlainLevelQueuesTheTimeThenTheHint)
{
    TestTally& tally = Build(Level());
    // Two seconds count 0 and 1 inside the loop and land on 2 after "stop". With no tokens and no
    // collectable, the screen hides right after the time and goes on to the hint.
    std::vector<std::string> expected = {"wait 250", "hold Time", "show",   "loop c10",
                                         "time 0",   "time 1",    "stop",   "time 2",
                                         "sfx SFX_TallyComplete c10", "wait 1000", "hide"};
    expected.insert(expected.end(), kHintTail.begin(), kHintTail.end());
    EXPECT_EQ(expected, QueueText(tally.Queue()));
    // Level index 1 writes its best time into the second word, and having no tokens leaves the
    // token record at kNoTokens.
    EXPECT_EQ(2u, Word(Data::kBestTime + 4));
    EXPECT_EQ(Data::kNoTokens, Word(Data::kMostTokens + 4));
}

TEST_F(TallyScreenTest, BestTimeIsKeptAndABetterOneAnnounced)
{
    struct Case {
        std::uint32_t stored;
        std::uint32_t seconds;
        std::uint32_t after;
        bool announced;
    };
    // Only a strictly better time replaces the stored one, so 10 stays against 12. Only beating a
    // real earlier time is announced: kNoBestTime and a stored 9999 are overwritten silently,
    // while 9998 beaten by 5 is announced.
    Case const cases[] = {
        {Data::kNoBestTime, 12, 12, false},  // the first completion
        {30, 12, 12, true},   {12, 12, 12, false}, {10, 12, 10, false},
        {9999, 5, 5, false},  {9998, 5, 5, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " then " + std::to_string(c.seconds));
        // Level 3's best-time word is reset each case because the record persists from one case to
        // the next.
        SetWord(Data::kBestTime + 4 * 3, c.stored);
        Level level;
        level.index = 3;
        level.timeMs = c.seconds * 1000;
        std::vector<std::string> const lines = QueueText(Build(level).Queue());
        EXPECT_EQ(c.after, Word(Data::kBestTime + 4 * 3));
        EXPECT_EQ(c.announced, Has(lines, "vo GVNA317"));
        std::vector<std::string> const after =
            c.announced ? std::vector<std::string>{"wait 1000", "vo GVNA317"} : std::vector<std::string>{"wait 1000"};
        // The announcement, when there is one, sits between the tally-complete sound and the hide
        // that ends the time stage.
        EXPECT_EQ(after, Between(lines, "sfx SFX_TallyComplete c10", "hide"));
    }
}

TEST_F(TallyScreenTest, IndexPastTheRecordTouchesNoRecord)
{
    // An index past the end of the record must leave every record byte unchanged, while the tokens
    // are still tallied on screen.
    std::vector<std::uint8_t> const before = RecordBytes();
    Level level;
    level.index = 30;
    level.tokens = 2;
    TestTally& tally = Build(level);
    std::vector<std::uint8_t> const after = RecordBytes();
    EXPECT_EQ(before, after);
    EXPECT_TRUE(Has(QueueText(tally.Queue()), "sfx SFX_CoinNumber c10"));
}

TEST_F(TallyScreenTest, TokensFlourishInTurnAndFiveEarnTheAchievement)
{
    struct Case {
        std::uint32_t tokens;
        std::uint32_t stored;
        std::uint32_t shown;
        std::uint32_t after;
        bool achievement;
    };
    // Shown tokens are capped at five, so 7 shows 5. The record keeps the larger of the stored and
    // shown counts (a stored 4 against 2 stays 4), and zero tokens leave kNoTokens in place. The
    // achievement byte becomes 1 only when five are shown.
    Case const cases[] = {
        {0, Data::kNoTokens, 0, Data::kNoTokens, false},
        {3, Data::kNoTokens, 3, 3, false},
        {7, Data::kNoTokens, 5, 5, true},
        {5, 5, 5, 5, true},
        {2, 4, 2, 4, false},
        {4, 2, 4, 4, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.tokens) + " tokens, stored " + std::to_string(c.stored));
        SetWord(Data::kMostTokens + 4 * 2, c.stored);
        // Cleared each case so that an achievement set by an earlier case cannot satisfy a later
        // one.
        SetByte(kAchievement8, 0);
        Level level;
        level.index = 2;
        level.tokens = c.tokens;
        TestTally& tally = Build(level);
        std::vector<std::string> const lines = QueueText(tally.Queue());

        std::vector<std::string> expected;
        // The token stage is queued only when the level earned tokens; each shown token adds its
        // coin sound, a flourish and a 300 ms wait in turn.
        if (c.tokens > 0) {
            expected = {"wait 250", "hold Token"};
            for (std::uint32_t k = 0; k < c.shown; ++k) {
                expected.insert(expected.end(), {"sfx SFX_CoinNumber c10", "play Flourish", "wait 300"});
            }
        }
        expected.push_back("hide");
        EXPECT_EQ(expected, Between(lines, "wait 1000", "state 0=Prompt #1"));
        EXPECT_EQ(c.after, Word(Data::kMostTokens + 4 * 2));
        EXPECT_EQ(c.achievement ? 1 : 0, Byte(kAchievement8));
        // Tokens that flourished play at speed 1.4, and the ones not shown stay at 1.
        for (std::uint32_t k = 0; k < 5; ++k) {
            EXPECT_EQ(k < c.shown ? ka::Fixed(1.4) : ka::Fixed(1), tally.GetToken(k)->GetPlaybackSpeed()) << k;
        }
    }
}

TEST_F(TallyScreenTest, CollectableIsRevealedWhenOwnedElseShownLocked)
{
    struct Case {
        char const* what;
        bool scareCard;
        bool souvenir;
        bool owned;
        std::uint16_t held;  // sequence index in A1_Collectibles: ScareCardLocked, SouvenirLocked
        std::vector<std::string> part;
    };
    // held is the sequence the collectable ends on; when both flags are set, the scare card wins.
    Case const cases[] = {
        {"scare card not owned", true, false, false, 0,
         {"sfx SFX_XBuzzer c10 wait", "vo GVNA326", "vo GVNA327", "hide"}},
        {"souvenir not owned", false, true, false, 1,
         {"sfx SFX_XBuzzer c10 wait", "vo GVNA326", "vo GVNA327", "hide"}},
        {"scare card owned", true, false, true, 0,
         {"sfx SFX_CollectibleAppears c10", "show", "play Flourish", "play ScareCard wait", "praise", "vo GVNA325",
          "hide"}},
        {"souvenir owned", false, true, true, 1,
         {"sfx SFX_CollectibleAppears c10", "show", "play Flourish", "play Souvenir wait", "praise", "vo GVNA324",
          "hide"}},
        {"both: the scare card", true, true, true, 0,
         {"sfx SFX_CollectibleAppears c10", "show", "play Flourish", "play ScareCard wait", "praise", "vo GVNA325",
          "hide"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Level level;
        level.scareCard = c.scareCard;
        level.souvenir = c.souvenir;
        level.owned = c.owned;
        TestTally& tally = Build(level);
        std::vector<std::string> part = Between(QueueText(tally.Queue()), "hold Collectable", "state 0=Prompt #1");
        // Praise lines are picked from the screen's praise list. Any voice line found in that list
        // is replaced by the word "praise", so the comparison does not depend on which one was
        // picked.
        std::vector<std::string> const& praise = tally.GetPraise().GetItems();
        for (std::string& line : part) {
            bool const isPraise = line.compare(0, 3, "vo ") == 0 &&
                                  std::find(praise.begin(), praise.end(), line.substr(3)) != praise.end();
            if (isPraise) {
                line = "praise";
            }
        }
        EXPECT_EQ(c.part, part);
        EXPECT_TRUE(tally.GetCollectable()->IsVisible());
        EXPECT_EQ(c.held, tally.GetCollectable()->GetCurrentSequenceIndex());
        EXPECT_EQ(0u, tally.GetBackground()->GetCurrentSequenceIndex());  // "Idle"
    }
}

TEST_F(TallyScreenTest, PraiseLeavesOutThreeLinesForBritishPlayers)
{
    struct Case {
        char const* locale;
        std::size_t size;
        bool british;
    };
    // The British list drops three voice ids, so 12 entries shrink to 9, while the others, such as
    // GVNA125, stay.
    Case const cases[] = {{"en-us", 12, false}, {"en-gb", 9, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.locale);
        PlatformControl::SetLocale(c.locale);
        std::vector<std::string> const praise = Build(Level()).GetPraise().GetItems();
        EXPECT_EQ(c.size, praise.size());
        for (char const* id : {"GVNA114", "GVNA115", "GVNA117"}) {
            EXPECT_EQ(!c.british, std::find(praise.begin(), praise.end(), id) != praise.end()) << id;
        }
        EXPECT_NE(praise.end(), std::find(praise.begin(), praise.end(), "GVNA125"));
    }
    // SetLocale is process-wide, so the default is restored for the tests that follow.
    PlatformControl::SetLocale("en-us");
}

TEST_F(TallyScreenTest, LayoutFollowsTheLevel)
{
    struct Case {
        char const* what;
        std::uint32_t index;
        bool souvenir;
        std::uint16_t background;  // Idle, OnlyTime, NoCollectable
        bool tokens;
        bool collectable;
    };
    // Index 0 shows only the time: sequence 1 and no tokens. Later levels show the tokens; without
    // a collectable they use sequence 2, and with one they use sequence 0 with the collectable
    // visible.
    Case const cases[] = {
        {"level 1", 0, false, 1, false, false},
        {"no collectable", 4, false, 2, true, false},
        {"with a souvenir", 4, true, 0, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Level level;
        level.index = c.index;
        level.souvenir = c.souvenir;
        TestTally& tally = Build(level);
        EXPECT_EQ(c.background, tally.GetBackground()->GetCurrentSequenceIndex());
        for (int k = 0; k < game::TallyScreen::kTokens; ++k) {
            EXPECT_EQ(c.tokens, tally.GetToken(k)->IsVisible()) << k;
        }
        EXPECT_EQ(c.collectable, tally.GetCollectable()->IsVisible());
        EXPECT_FALSE(tally.GetHighlight()->IsVisible());
        EXPECT_FALSE(tally.GetFlourish()->IsVisible());
    }
}

TEST_F(TallyScreenTest, BoxTapsSayWhatTheyHold)
{
    struct Case {
        char const* what;
        std::uint32_t index;
        bool scareCard;
        std::uint16_t x;
        std::uint16_t y;
        char const* line;  // null: nothing
    };
    // The points are screen coordinates of each box, and the time box is where the time text is
    // drawn, at (120, 30). Index 0 has no coins box and a level without a collectable has no
    // collectable box, so those taps change nothing.
    Case const cases[] = {
        {"time", 0, false, 120, 30, "vo GVNA316 #1"},
        {"coins", 3, false, 120, 90, "vo GVNA320A #1"},
        {"coins of level 1", 0, false, 120, 90, nullptr},
        {"collectable", 3, true, 140, 160, "vo GVNA323 #1"},
        {"no collectable", 3, false, 120, 150, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Level level;
        level.index = c.index;
        level.scareCard = c.scareCard;
        TestTally& tally = Build(level);
        // The queue before the tap is the baseline, and a tap that hits no box must leave it
        // untouched.
        std::vector<std::string> expected = QueueText(tally.Queue());
        if (c.line != nullptr) {
            // The pending hint prompts go; the buttons still return to "Active".
            auto const hintStep = [](std::string const& line) { return line.find(" #1") != std::string::npos; };
            expected.erase(std::remove_if(expected.begin(), expected.end(), hintStep), expected.end());
            expected.push_back(c.line);
        }
        Tap(&tally, c.x, c.y);
        EXPECT_EQ(expected, QueueText(tally.Queue()));
        // Every tap, hit or miss, leaves input unlocked.
        EXPECT_FALSE(tally.IsInputLocked());
    }
}

TEST_F(TallyScreenTest, LeavingStopsTheTallyAndEndsTheScene)
{
    struct Case {
        char const* what;
        std::uint32_t buttons;
        std::uint16_t x;  // a tap when buttons is 0
        std::uint16_t y;
        std::vector<std::string> queue;
        std::uint32_t reason;
    };
    // Leaving by B, home or the back button ends with reason 0, and continue ends with 2. Each way
    // replaces the whole queue with its own sound and the done step.
    Case const cases[] = {
        {"B", kB, 0, 0, {"sfx h_OROM_BackSfx_6 c8", "done 0 #666"}, 0},
        {"home", kHome, 0, 0, {"sfx h_OROM_HomeSfx_6 c8", "done 0 #666"}, 0},
        {"continue", 0, 290, 220, {"sfx h_OROM_MenuSelectSfx_6 c8", "done 2 #666"}, 2},
        {"back button", 0, 20, 220, {"sfx h_OROM_MenuSelectSfx_6 c8", "done 0 #666"}, 0},
    };
    // Gives the tally loop sound a file so it actually plays and can be seen stopping.
    WriteWave("SFX/SFX_TallyUpLoop.wav", 8000);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The reasons and the index 1 best time are reset each case, since the manager and the
        // record live across cases.
        Manager().m_Reasons.clear();
        SetWord(Data::kBestTime + 4, Data::kNoBestTime);
        Level level;
        level.timeMs = 30000;
        TestTally& tally = Build(level);
        Tick(10);  // counting up, the loop playing
        EXPECT_TRUE(tally.GetTallyLoop().IsPlaying());
        if (c.buttons != 0) {
            EXPECT_TRUE(ScreenFrame(&tally, c.buttons));
        } else {
            Tap(&tally, c.x, c.y);
        }
        EXPECT_EQ(c.queue, QueueText(tally.Queue()));
        // Leaving stops the count's loop sound and locks input until the queued done step ends the
        // scene.
        EXPECT_FALSE(tally.GetTallyLoop().IsPlaying());
        EXPECT_TRUE(tally.IsInputLocked());
        // The 30 s best time was stored when the screen was built, so leaving mid-count keeps it.
        EXPECT_EQ(30u, Word(Data::kBestTime + 4));  // already kept
        ASSERT_TRUE(RunQueue(tally.Queue()));
        // Running the queue reports exactly one reason to the manager.
        EXPECT_EQ(std::vector<std::uint32_t>{c.reason}, Manager().m_Reasons);
    }
}

TEST_F(TallyScreenTest, HintButtonAndKeyPromptAgain)
{
    // Both sounds need files so that their plays are recorded.
    WriteSounds({"h_OROM_HintButtonSfx_6", "h_OROM_DefaultClickSfx_6"});
    TestTally& tally = Build(Level());
    // Running the opening queue to its end is what brings both buttons to "Active".
    ASSERT_TRUE(RunQueue(tally.Queue()));
    EXPECT_STREQ("Active", tally.GetContinueButton()->GetState());
    EXPECT_STREQ("Active", tally.GetBackButton()->GetState());

    // With nothing queued the hint starts with its own sound.
    ScreenFrame(&tally, kHint);
    // A frame with no buttons follows the hint frame; after the two, the queue holds the hint
    // sound followed by the common hint tail.
    ScreenFrame(&tally, 0);
    std::vector<std::string> expected = {"sfx h_OROM_HintButtonSfx_6 c8 #1"};
    expected.insert(expected.end(), kHintTail.begin(), kHintTail.end());
    EXPECT_EQ(expected, QueueText(tally.Queue()));

    // The hint button does the same and unlocks input again.
    tally.Queue().Empty();
    // With the queue emptied first, a tap on the hint button at (290, 10) must queue exactly the
    // same lines.
    Tap(&tally, 290, 10);
    EXPECT_EQ(expected, QueueText(tally.Queue()));
    EXPECT_FALSE(tally.IsInputLocked());

    // Only plays from here on are checked, so the 0x8 frame must play the default click and
    // nothing else.
    ClearPlays();
    EXPECT_TRUE(ScreenFrame(&tally, 0x8));
    EXPECT_EQ(std::vector<std::string>{"h_OROM_DefaultClickSfx_6"}, Played());
}

TEST_F(TallyScreenTest, WholeTallyPlaysOutOnTheClock)
{
    // Three seconds, five tokens and an owned souvenir run every stage. At the end the flourish
    // stays visible, the highlight is hidden and the achievement byte is set.
    Level level;
    level.timeMs = 3000;
    level.tokens = 5;
    level.souvenir = true;
    level.owned = true;
    TestTally& tally = Build(level);
    ASSERT_TRUE(RunQueue(tally.Queue()));
    EXPECT_FALSE(tally.GetHighlight()->IsVisible());
    EXPECT_TRUE(tally.GetFlourish()->IsVisible());
    EXPECT_EQ(1, Byte(kAchievement8));
    EXPECT_STREQ("Active", tally.GetBackButton()->GetState());
}

TEST_F(TallyScreenTest, TimeIsDrawnCentredOnItsPointWithTheFontHeldByTheScreen)
{
    // A printable test font is saved under the title's Fonts folder before the font manager
    // starts, so the screen finds it when built.
    std::string const fonts = m_device.TitlePath() + "/Fonts";
    ASSERT_TRUE(testsupport::PrintableFont(12, 4, 5, 3).Save(fonts, "REVaviz", 12));
    ka::FontManager::Create();
    struct Case {
        std::uint32_t timeMs;
        int width;  // advances of 5 pixels: ":07" and "1:05"
    };
    Case const cases[] = {{7499, 15}, {65400, 20}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.timeMs);
        Level level;
        level.timeMs = c.timeMs;
        TestTally& tally = Build(level);
        EXPECT_TRUE(tally.GetTimeText()->GetTexts().empty());  // nothing before the count
        ASSERT_TRUE(RunQueue(tally.Queue()));
        std::vector<ka::TextSurface::TextItem> const& texts = tally.GetTimeText()->GetTexts();
        ASSERT_EQ(1u, texts.size()) << "one text at a time";
        // The text stays anchored at (120, 30) whatever its length. Its width comes from its
        // characters: 3 * 5 = 15 for ":07" and 4 * 5 = 20 for "1:05".
        EXPECT_EQ(ka::Fixed(120), texts[0].m_Area.left);
        EXPECT_EQ(ka::Fixed(30), texts[0].m_Area.top);
        EXPECT_EQ(ka::Fixed(c.width), texts[0].m_Size.x);
        // The screen holds one font for its lifetime. Because each Build drops the previous
        // screen, the count never reaches 2.
        EXPECT_EQ(1u, ka::FontManager::Get()->GetFontCount());
    }
    Drop();
    EXPECT_EQ(0u, ka::FontManager::Get()->GetFontCount()) << "the screen gives its font back";

    // Without the font the screen draws no time.
    std::filesystem::remove_all(fonts);
    // With the fonts removed, the screen loads none and leaves the time text empty, and the
    // manager still ends with no fonts.
    TestTally& tally = Build(Level());
    ASSERT_TRUE(RunQueue(tally.Queue()));
    EXPECT_TRUE(tally.GetTimeText()->GetTexts().empty());
    Drop();
    EXPECT_EQ(0u, ka::FontManager::Get()->GetFontCount());
    ka::FontManager::Destroy();
}

}  // namespace
}  // namespace menustest
