/*
 * Tests the level select screen through the fixture. Each test writes save record bytes, settings
 * and the static page, builds a fresh screen, then drives it with taps or controller frames. It
 * then compares the queued steps as text, the button states and visibility, the page, and the
 * reasons the manager recorded. Taps and frames only queue steps, so tests read QueueText first
 * and call Tick or RunQueue when the steps must actually run. SetUp marks badge 6 as earned, so
 * the opening prompt stays off unless a test clears that byte.
 */
#include "game/menus/LevelSelect.h"

#include "tests/game/menus/LevelMenusFixture.h"

#include "game/shell/GameSaveGameData.h"

#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "platform/control/PlatformControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace menustest {
namespace {

typedef game::GameSaveGameData Data;
typedef Probe<game::LevelSelect> TestLevelSelect;

// The record byte for badge 6, counted from the generic data's badge offset; SetUp sets it to 1
// and tests that want the opening prompt write 0.
const std::uint32_t kBadge6 = game::GenericSaveGameData::kBadge + 6;
// Values for ScreenFrame's buttons argument; other tests pass raw bits such as 0x1 or 0x40
// directly.
const std::uint32_t kA = 0x10;
const std::uint32_t kB = 0x20;
const std::uint32_t kHome = 0x100;
const std::uint32_t kHint = 0x200;

// The opening prompt of the newest level (button id n).
std::vector<std::string> OpeningPrompt(int n)
{
    // Only the two state steps carry the level's id; the waits and the voice line are the same for
    // every level, so n = 9 gives "state 9=Prompt" and "state 9=Active" around the same lines.
    std::string const id = std::to_string(n);
    return {"wait 500",          "state " + id + "=Prompt", "duck on #666", "vo GVNA106", "duck off #666",
            "wait 700",          "state " + id + "=Active"};
}

// The popup's sequence after a level's own line, with or without Hard.
std::vector<std::string> PopupSequence(bool hard)
{
    // The 30 steps are added only when Hard is offered, between the 29 and 31 prompts, and every
    // variant ends with "unlock".
    std::vector<std::string> lines = {"vo GVNA364", "state 29=Prompt", "vo GVNA365", "state 29=Active"};
    if (hard) {
        lines.insert(lines.end(), {"state 30=Prompt", "vo GVNA366", "state 30=Active"});
    }
    lines.insert(lines.end(), {"state 31=Prompt", "vo GVNA329", "state 31=Active", "unlock"});
    return lines;
}

class LevelSelectTest : public LevelMenusTest {
protected:
    // Badge 6 earned: no opening prompt unless a test clears it.
    void SetUp() override
    {
        LevelMenusTest::SetUp();
        SetByte(kBadge6, 1);
    }

    // Levels 1 to count unlocked (the rest locked).
    static void Unlock(int count)
    {
        // Writes every level's byte, not just the first count, so a table case with fewer unlocked
        // levels clears the bytes an earlier case set.
        for (int k = 0; k < game::LevelSelect::kLevels; ++k) {
            SetByte(Data::kLevelUnlocked + k, k < count ? 1 : 0);
        }
    }

    TestLevelSelect& Build()
    {
        // Tests write the record, the settings and s_iPage before calling this, because the new
        // screen's page, prompt and buttons already reflect them once Build returns.
        Drop();
        m_pLevelSelect = &Show(new TestLevelSelect());
        return *m_pLevelSelect;
    }

    // The centre of level n's button on its page.
    static std::pair<std::uint16_t, std::uint16_t> LevelPoint(int n)
    {
        // p is the slot on the page, p % 4 its column and p / 4 its row; +20 and +10 reach the
        // middle of the 40 x 20 button. For n = 19: p = 2, x = 160 + 20 = 180, y = 40 + 10 = 50.
        int const p = (n - 1) % 8;
        return {static_cast<std::uint16_t>(Layout::kLevelX[p % 4] + 20),
                static_cast<std::uint16_t>(Layout::kLevelY[p / 4] + 10)};
    }

    bool TapLevel(int n)
    {
        std::pair<std::uint16_t, std::uint16_t> const point = LevelPoint(n);
        // Goes through m_pLevelSelect, so Build must have run first.
        return Tap(m_pLevelSelect, point.first, point.second);
    }

    // The ids of the visible and of the enabled level buttons.
    std::vector<int> Visible() const { return Levels(&kafw::Button::IsVisible); }
    std::vector<int> Enabled() const { return Levels(&kafw::Button::IsEnabled); }

    // The test is a pointer to a Button member, so one loop serves both IsVisible and IsEnabled;
    // GetLevelButton takes 0-based indexes while the returned ids are 1-based.
    template <typename Test>
    std::vector<int> Levels(Test test) const
    {
        std::vector<int> ids;
        for (int k = 0; k < game::LevelSelect::kLevels; ++k) {
            if ((m_pLevelSelect->GetLevelButton(k)->*test)()) {
                ids.push_back(k + 1);
            }
        }
        return ids;
    }

    // Not owning: the fixture's m_pScreen owns the screen, and Build replaces both together.
    TestLevelSelect* m_pLevelSelect = nullptr;  // the fixture's screen
};

// Inclusive at both ends, so Range(17, 24) is the third page's eight ids; it is empty when first >
// last.
std::vector<int> Range(int first, int last)
{
    std::vector<int> ids;
    for (int n = first; n <= last; ++n) {
        ids.push_back(n);
    }
    return ids;
}

TEST_F(LevelSelectTest, FirstVisitOpensThePageOfTheNewestLevelAndPromptsIt)
{
    struct Case {
        char const* what;
        int unlocked;
        bool badge6;
        bool awardAll;
        std::int32_t page;
        int prompted;  // 0: no prompt
    };
    // Without badge 6, the page is that of the newest unlocked level, (unlocked - 1) / 8, and that
    // level is prompted: 9 unlocked gives page 1, 17 gives page 2. Badge 6, earned or given by the
    // setting, keeps page 0 with nothing queued, even with only 5 levels open.
    Case const cases[] = {
        {"new record", 1, false, false, 0, 1},
        {"level 10 locked", 9, false, false, 1, 9},
        {"level 9 locked", 8, false, false, 0, 8},
        {"level 17 locked", 16, false, false, 1, 16},
        {"level 18 locked", 17, false, false, 2, 17},
        {"all unlocked, no badge 6", 24, false, false, 2, 24},
        {"all unlocked with badge 6", 24, true, false, 0, 0},
        {"badge 6 earned early", 5, true, false, 0, 0},
        {"Award All Badges", 24, false, true, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Unlock(c.unlocked);
        SetByte(kBadge6, c.badge6 ? 1 : 0);
        SetSetting("Award All Badges", c.awardAll);
        // -1 makes each case a first visit; any other value is kept as it stands, as the next test
        // shows.
        game::LevelSelect::s_iPage = -1;
        TestLevelSelect& screen = Build();
        EXPECT_EQ(c.page, game::LevelSelect::s_iPage);
        EXPECT_EQ(c.prompted == 0 ? std::vector<std::string>() : OpeningPrompt(c.prompted), QueueText(screen.Queue()));
        // Exactly the eight levels of the chosen page are visible, no more.
        EXPECT_EQ(Range(8 * c.page + 1, 8 * c.page + 8), Visible());
    }
}

TEST_F(LevelSelectTest, OpeningPromptRunsOnTheClockAndASecondVisitKeepsThePage)
{
    // The sound file must exist for the voice line to appear in Played after the queue runs.
    WriteSounds({"GVNA106"});
    SetByte(kBadge6, 0);
    TestLevelSelect& screen = Build();
    kafw::Button* const level1 = screen.GetLevelButton(0);
    EXPECT_EQ(std::vector<int>{1}, Enabled());
    EXPECT_EQ(Range(1, 8), Visible());
    // One frame in, the leading 500 ms wait is running, so the button still shows Active.
    Tick(1);
    EXPECT_STREQ("Active", level1->GetState());
    // Waits out that wait frame by frame, for at most 12 frames, and stops once the Prompt state
    // step has run.
    for (int i = 0; i < 12 && std::string(level1->GetState()) != "Prompt"; ++i) {
        Tick(1);
    }
    EXPECT_STREQ("Prompt", level1->GetState());
    ASSERT_TRUE(RunQueue(screen.Queue()));
    EXPECT_STREQ("Active", level1->GetState());
    EXPECT_EQ(std::vector<std::string>{"GVNA106"}, Played());

    // A page already set counts as a later visit: Build keeps page 2 and queues no prompt, even
    // though badge 6 is still unearned.
    game::LevelSelect::s_iPage = 2;
    TestLevelSelect& again = Build();
    EXPECT_EQ(2, game::LevelSelect::s_iPage);
    EXPECT_TRUE(again.Queue().IsEmpty());
}

TEST_F(LevelSelectTest, PageArrowsWrapAndPickTheBackgroundOfTheCapability)
{
    struct Case {
        bool capability4;
        std::uint16_t sequences[3];  // indexes in M8_Background: Idle, Idle_Tovi, Page2, Page3, Page2_Tovi, Page3_Tovi
    };
    // With capability 4 the pages use Idle, Page2 and Page3 (0, 2, 3); without it they use the
    // _Tovi set (1, 4, 5).
    Case const cases[] = {{true, {0, 2, 3}}, {false, {1, 4, 5}}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.capability4 ? "capability 4" : "without capability 4");
        PlatformControl::SetCapability(4, c.capability4);
        Unlock(24);
        game::LevelSelect::s_iPage = -1;
        TestLevelSelect& screen = Build();
        // All 24 unlocked plus the badge 6 from SetUp make a first visit land on page 0.
        ASSERT_EQ(0, game::LevelSelect::s_iPage);
        EXPECT_EQ(c.sequences[0], screen.GetBackground()->GetCurrentSequenceIndex());

        // Previous from page 0 shows page 2, next from page 2 page 0, then 1.
        std::int32_t const expected[] = {2, 0, 1};
        // x 30 and 280 are the arrows' own x, inside hot spots that reach 20 each side; y 170 lies
        // in the 20-high band from 160.
        std::uint16_t const x[] = {30, 280, 280};
        for (int step = 0; step < 3; ++step) {
            Tap(m_pLevelSelect, x[step], 170);
            EXPECT_EQ(expected[step], game::LevelSelect::s_iPage);
            EXPECT_EQ(c.sequences[expected[step]], screen.GetBackground()->GetCurrentSequenceIndex());
            EXPECT_EQ(Range(8 * expected[step] + 1, 8 * expected[step] + 8), Enabled());
            // Running the queue here matters, because otherwise the next tap would meet input
            // still locked by the previous arrow.
            ASSERT_TRUE(RunQueue(screen.Queue()));  // the arrows unlock input after 300 ms
        }
    }
}

TEST_F(LevelSelectTest, ButtonsIconsAndTrophiesFollowTheRecord)
{
    Unlock(3);
    SetByte(Data::kSouvenirFound + 0, 1);         // level 1's, picked up in 1b (scene 37)
    SetByte(Data::kScareCardFound + 3, 1);        // level 8's, picked up in 8b (scene 39)
    SetByte(Data::kSouvenirFound + 1, 1);         // level 3
    SetByte(Data::kLevelCompletedHard + 1, 1);    // level 2 cleared on Hard
    SetByte(Data::kLevelCompletedNormal + 2, 1);  // Easy alone gives no trophy
    // The setting enables all eight page-0 buttons although only three are unlocked; the icons
    // still follow the record bytes alone.
    SetSetting("Unlock All Levels", true);
    game::LevelSelect::s_iPage = 0;
    TestLevelSelect& screen = Build();

    EXPECT_EQ(Range(1, 8), Enabled());
    // Gifts at positions 1, 3 and 8 come from the three found collectables; the only trophy is at
    // 2, the level cleared on Hard.
    bool const gifts[] = {true, false, true, false, false, false, false, true};
    bool const trophies[] = {false, true, false, false, false, false, false, false};
    for (int j = 0; j < 8; ++j) {
        SCOPED_TRACE("position " + std::to_string(j + 1));
        EXPECT_EQ(gifts[j], screen.GetGiftIcon(j)->IsVisible());
        EXPECT_EQ(trophies[j], screen.GetTrophyIcon(j)->IsVisible());
    }

    SetSetting("Unlock All Levels", false);
    // ShowPage reads the setting again: with it off, only the three unlocked levels are enabled,
    // while all eight stay visible.
    screen.ShowPage(0);
    EXPECT_EQ(Range(1, 3), Enabled());
    EXPECT_EQ(Range(1, 8), Visible());
}

TEST_F(LevelSelectTest, CollectableFoundThroughTheMapAndTheLaterParts)
{
    struct Case {
        std::uint32_t scene;
        std::uint32_t flag;  // record byte set, 0: none
        bool found;
    };
    Case const cases[] = {
        {14, Data::kScareCardFound + 0, true},   // scare card 0
        {15, Data::kSouvenirFound + 1, true},    // souvenir 1
        {15, Data::kScareCardFound + 1, false},  // the other kind with the same index
        {13, Data::kSouvenirFound + 0, true},    // no entry: tried as 37
        {20, Data::kScareCardFound + 3, true},   // no entry: tried as 39
        {28, Data::kScareCardFound + 7, true},   // own entry
        {28, 0, false},                          // 40 has no entry
        {38, Data::kSouvenirFound + 0, false},   // no entry, no stand-in
        {36, Data::kScareCardFound + 11, true},
        {99, 0, false},
    };
    // One screen serves every case, so IsCollectableFound reads the record when it is called, not
    // when the screen was built.
    TestLevelSelect& screen = Build();
    for (Case const& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + " flag " + std::to_string(c.flag));
        // Indexes 0 to 11 clear every flag the cases use, up to scare card 11, so a true answer
        // can come only from the one byte set below.
        for (std::uint32_t i = 0; i < 12; ++i) {
            SetByte(Data::kScareCardFound + i, 0);
            SetByte(Data::kSouvenirFound + i, 0);
        }
        if (c.flag != 0) {
            SetByte(c.flag, 1);
        }
        EXPECT_EQ(c.found, screen.IsCollectableFound(c.scene));
    }
}

TEST_F(LevelSelectTest, ChoosingALevelOpensThePopupAfterItsOwnLine)
{
    struct Case {
        char const* what;
        int level;
        bool easyCleared;
        bool unlockAll;
        bool hard;
    };
    // Hard is offered once the level was cleared on Easy or Unlock All Levels is on; level 19 sits
    // on page 2.
    Case const cases[] = {
        {"never cleared", 5, false, false, false},
        {"cleared on Easy", 5, true, false, true},
        {"Unlock All Levels", 19, false, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Unlock(24);
        // 0 marks the popup as seen before, so it opens with input unlocked; the next test starts
        // from the new record's 1.
        SetByte(Data::kDifficultySelect, 0);
        SetByte(Data::kLevelCompletedNormal + c.level - 1, c.easyCleared ? 1 : 0);
        SetSetting("Unlock All Levels", c.unlockAll);
        // Puts the level on screen: (19 - 1) / 8 = 2.
        game::LevelSelect::s_iPage = (c.level - 1) / 8;
        TestLevelSelect& screen = Build();
        TapLevel(c.level);

        char vo[16];
        // Each level has its own line numbered 81 + level: level 5 gives GVNA086, level 19
        // GVNA100.
        std::snprintf(vo, sizeof vo, "vo GVNA%03d", 81 + c.level);
        std::vector<std::string> expected = {"sfx h_OROM_MenuSelectSfx_6 c8", vo};
        std::vector<std::string> const popup = PopupSequence(c.hard);
        expected.insert(expected.end(), popup.begin(), popup.end());
        EXPECT_EQ(expected, QueueText(screen.Queue()));
        EXPECT_TRUE(screen.IsPopupShown());
        EXPECT_FALSE(screen.IsInputLocked());
        EXPECT_EQ(c.hard, screen.GetHardButton()->IsEnabled());
        // While the popup shows, the level buttons and the next arrow are hidden, and the back
        // button stays visible but disabled.
        EXPECT_TRUE(Visible().empty());
        EXPECT_FALSE(screen.GetBackButton()->IsEnabled());
        EXPECT_TRUE(screen.GetBackButton()->IsVisible());
        EXPECT_FALSE(screen.GetNextPageButton()->IsVisible());
        EXPECT_TRUE(screen.GetEasyButton()->IsVisible());
    }
}

TEST_F(LevelSelectTest, FirstPopupKeepsInputLockedButItsBackButtonStillCloses)
{
    // A new record holds 1 here; the first popup locks input and writes 0 back.
    ASSERT_EQ(1, Byte(Data::kDifficultySelect));  // a new record
    TestLevelSelect& screen = Build();
    TapLevel(1);
    EXPECT_TRUE(screen.IsPopupShown());
    EXPECT_TRUE(screen.IsInputLocked());
    EXPECT_EQ(0, Byte(Data::kDifficultySelect));

    ScreenFrame(&screen, kB);  // swallowed while locked
    EXPECT_TRUE(screen.IsPopupShown());
    // The middle of the popup back button at (60, 170).
    Tap(&screen, 80, 180);  // the popup's back button
    EXPECT_FALSE(screen.IsPopupShown());
    EXPECT_EQ(Range(1, 8), Visible());
    EXPECT_TRUE(screen.GetBackButton()->IsEnabled());
    EXPECT_TRUE(screen.GetNextPageButton()->IsVisible());
    // Closing queues the back sound and an unlock step, so input stays locked until RunQueue runs
    // them.
    EXPECT_EQ((std::vector<std::string>{"sfx h_OROM_BackSfx_6 c8", "unlock"}), QueueText(screen.Queue()));
    ASSERT_TRUE(RunQueue(screen.Queue()));
    EXPECT_FALSE(screen.IsInputLocked());

    // The second popup is not locked.
    TapLevel(1);
    EXPECT_TRUE(screen.IsPopupShown());
    EXPECT_FALSE(screen.IsInputLocked());
}

TEST_F(LevelSelectTest, MarkedLevelQueuesHardAheadOfThePopupAndLocksInput)
{
    Unlock(5);
    SetByte(Data::kDifficultySelect, 0);
    SetByte(Data::kLevelCompletedNormal + 4, 1);
    SetByte(Data::kDifficultyPrompt + 4, 7);
    TestLevelSelect& screen = Build();
    // After the tap, level 5's prompt byte reads 1, and "enable 30" and "unlock" come before the
    // popup lines, so Hard starts disabled and input locked until those steps run.
    TapLevel(5);

    std::vector<std::string> expected = {"sfx h_OROM_MenuSelectSfx_6 c8", "vo GVNA086", "enable 30", "unlock"};
    std::vector<std::string> const popup = PopupSequence(true);
    expected.insert(expected.end(), popup.begin(), popup.end());
    EXPECT_EQ(expected, QueueText(screen.Queue()));
    EXPECT_EQ(1, Byte(Data::kDifficultyPrompt + 4));
    EXPECT_TRUE(screen.IsInputLocked());
    EXPECT_FALSE(screen.GetHardButton()->IsEnabled());
}

TEST_F(LevelSelectTest, EasyAndHardEndTheSceneWithTheLevelAndTheDifficulty)
{
    struct Case {
        int level;
        bool hard;
        std::uint16_t x;  // the button's left edge
    };
    // Easy and Hard both sit at y 130, so the tap below lands at x + 20, y 140, the middle of the
    // chosen button.
    Case const cases[] = {{1, false, 60}, {5, true, 160}};
    for (Case const& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Unlock(8);
        SetByte(Data::kDifficultySelect, 0);
        SetByte(Data::kLevelCompletedNormal + c.level - 1, 1);
        Manager().m_Reasons.clear();
        // Starts opposite to the choice, so the check below shows that the tap wrote it: 1 for
        // Hard, 0 for Easy.
        Manager().m_Difficulty = c.hard ? 0 : 1;
        TestLevelSelect& screen = Build();
        TapLevel(c.level);
        Tap(&screen, c.x + 20, 140);

        EXPECT_EQ((std::vector<std::string>{"sfx h_OROM_MenuSelectSfx_6 c8",
                                            c.hard ? "vo GVNA368" : "vo GVNA367", "done 2 #666"}),
                  QueueText(screen.Queue()));
        EXPECT_EQ(c.hard ? 1u : 0u, Manager().m_Difficulty);
        EXPECT_EQ(c.level, screen.GetSelectedId());
        EXPECT_STREQ("Select", (c.hard ? screen.GetHardButton() : screen.GetEasyButton())->GetState());
        EXPECT_TRUE(screen.IsInputLocked());
        // The queued done step records reason 2 once the queue runs.
        ASSERT_TRUE(RunQueue(screen.Queue()));
        EXPECT_EQ(std::vector<std::uint32_t>{2}, Manager().m_Reasons);
    }
}

TEST_F(LevelSelectTest, ControllerButtons)
{
    WriteSounds({"h_OROM_DeadClickSfx_6", "h_OROM_DefaultClickSfx_6", "h_OROM_BackSfx_6", "h_OROM_HomeSfx_6",
                 "h_OROM_HintButtonSfx_6"});
    Unlock(3);
    SetByte(Data::kDifficultySelect, 0);
    TestLevelSelect& screen = Build();
    // Clears whatever Build queued, so each check below sees only what the input adds.
    screen.Queue().Empty();
    screen.Select(screen.GetLevelButton(1));

    struct Case {
        std::uint32_t buttons;
        char const* sound;
    };
    // A and each of the other bits play exactly one click, queue nothing and leave the selection
    // on level 2.
    Case const clicks[] = {{kA, "h_OROM_DeadClickSfx_6"},   {0x1, "h_OROM_DefaultClickSfx_6"},
                           {0x4, "h_OROM_DefaultClickSfx_6"}, {0x40, "h_OROM_DefaultClickSfx_6"},
                           {0x80, "h_OROM_DefaultClickSfx_6"}};
    for (Case const& c : clicks) {
        SCOPED_TRACE(c.buttons);
        ClearPlays();
        EXPECT_TRUE(ScreenFrame(&screen, c.buttons));
        // A frame with no buttons follows each press, so the next case starts from released
        // buttons.
        ScreenFrame(&screen, 0);
        EXPECT_EQ(std::vector<std::string>{c.sound}, Played());
        EXPECT_EQ(screen.GetLevelButton(1), screen.GetSelected());
        EXPECT_TRUE(screen.Queue().IsEmpty());
    }

    // The hint prompts the newest level (3) with a step that outlives id-0 removals.
    ClearPlays();
    EXPECT_TRUE(ScreenFrame(&screen, kHint));
    ScreenFrame(&screen, 0);
    // Level 3 is the newest of the three unlocked; unlike the opening prompt, there is no leading
    // 500 ms wait.
    EXPECT_EQ((std::vector<std::string>{"state 3=Prompt", "duck on #666", "vo GVNA106", "duck off #666", "wait 700",
                                        "state 3=Active #99"}),
              QueueText(screen.Queue()));
    EXPECT_EQ(std::vector<std::string>{"h_OROM_HintButtonSfx_6"}, Played());

    // B in the popup closes it; B on the page leaves with reason 5.
    TapLevel(2);
    ASSERT_TRUE(screen.IsPopupShown());
    ScreenFrame(&screen, kB);
    ScreenFrame(&screen, 0);
    EXPECT_FALSE(screen.IsPopupShown());
    EXPECT_TRUE(Manager().m_Reasons.empty());
    // B on the page records reason 5 straight away, with no queued done step to run, unlike a tap
    // on the back button.
    ScreenFrame(&screen, kB);
    EXPECT_EQ(std::vector<std::uint32_t>{5}, Manager().m_Reasons);
}

TEST_F(LevelSelectTest, HomeLeavesFromThePopupToo)
{
    Unlock(3);
    SetByte(Data::kDifficultySelect, 0);
    TestLevelSelect& screen = Build();
    TapLevel(2);
    ASSERT_TRUE(screen.IsPopupShown());
    // Home answers false and records reason 5 at once even with the popup open, leaving input
    // locked.
    EXPECT_FALSE(ScreenFrame(&screen, kHome));
    EXPECT_EQ(std::vector<std::uint32_t>{5}, Manager().m_Reasons);
    EXPECT_TRUE(screen.IsInputLocked());
}

TEST_F(LevelSelectTest, PopupHintRepeatsItsFirstLine)
{
    Unlock(3);
    SetByte(Data::kDifficultySelect, 0);
    TestLevelSelect& screen = Build();
    TapLevel(2);
    // The middle of the popup hint button at (160, 170); only the popup's first line is queued
    // again.
    Tap(&screen, 180, 180);  // the popup's hint button
    EXPECT_EQ(std::vector<std::string>{"vo GVNA364"}, QueueText(screen.Queue()));
    EXPECT_TRUE(screen.IsPopupShown());
    EXPECT_FALSE(screen.IsInputLocked());
}

TEST_F(LevelSelectTest, LockedLevelsAnswerAndTheSecondTapPromptsTheOpenOnes)
{
    WriteSounds({"h_OROM_DefaultClickSfx_6"});
    SetByte(kBadge6, 0);  // the tap empties the opening prompt too
    Unlock(2);
    TestLevelSelect& screen = Build();
    ClearPlays();
    // The first locked tap queues the two lines and counts 1, and the unlocked levels are not yet
    // prompted.
    TapLevel(6);
    EXPECT_EQ((std::vector<std::string>{"vo GVNA080", "vo GVNA081"}), QueueText(screen.Queue()));
    EXPECT_EQ(1u, screen.GetInvalidCount());
    EXPECT_FALSE(screen.IsPopupShown());
    EXPECT_EQ(std::vector<std::string>{"h_OROM_DefaultClickSfx_6"}, Played());
    EXPECT_STREQ("Active", screen.GetLevelButton(0)->GetState());

    // The second locked tap also sets unlocked levels 1 and 2 to Prompt, while locked level 3
    // reads Inactive.
    TapLevel(7);
    EXPECT_EQ((std::vector<std::string>{"vo GVNA080", "vo GVNA081"}), QueueText(screen.Queue()));
    EXPECT_EQ(2u, screen.GetInvalidCount());
    EXPECT_STREQ("Prompt", screen.GetLevelButton(0)->GetState());
    EXPECT_STREQ("Prompt", screen.GetLevelButton(1)->GetState());
    EXPECT_STREQ("Inactive", screen.GetLevelButton(2)->GetState());

    // A tap beside every button only clicks.
    ClearPlays();
    // Off every button, the tap still answers true and plays only the default click.
    EXPECT_TRUE(Tap(&screen, 150, 220));
    EXPECT_EQ(std::vector<std::string>{"h_OROM_DefaultClickSfx_6"}, Played());
}

TEST_F(LevelSelectTest, BackButtonLeavesAfterItsSound)
{
    TestLevelSelect& screen = Build();
    // The middle of the back button; the done step then records reason 5 when RunQueue runs it.
    Tap(&screen, 20, 220);
    EXPECT_EQ((std::vector<std::string>{"sfx h_OROM_BackSfx_6 c8", "done 5 #666"}), QueueText(screen.Queue()));
    ASSERT_TRUE(RunQueue(screen.Queue()));
    EXPECT_EQ(std::vector<std::uint32_t>{5}, Manager().m_Reasons);
}

}  // namespace
}  // namespace menustest
