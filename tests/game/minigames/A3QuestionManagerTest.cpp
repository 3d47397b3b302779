// The deduction game's question manager on the deduction bench: the
// how-to-play of the run's first game, the introduction of a game, the
// feedback of the final guess and the sublevel changes. The tests of the
// run's first game run in a new run of the program (FreshRun.h): an earlier
// test may have played the run's how-to-play.
#include "game/minigames/A3Scene.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics2d/Window.h"
#include "game/shell/GameSaveGame.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/DeductionBench.h"
#include "tests/support/FreshRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace boardbench {
namespace {

typedef game::MonsterProperty MP;
typedef kafw::QuestionManager QM;
// Short aliases for the property values, the manager states and the save-record fields used below.
typedef game::GameSaveGameData Data;

// How many of expected appear in lines in that order (others may come between).
std::size_t InOrder(std::vector<std::string> const& lines, std::vector<std::string> const& expected)
{
    std::size_t found = 0;
    for (std::string const& line : lines) {
        if (found < expected.size() && line == expected[found]) {
            ++found;
        }
    }
    return found;
}

bool Contains(std::vector<std::string> const& lines, std::string const& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class A3QuestionManagerTest : public DeductionBench {
protected:
    // A fixed seed makes each test's rand-based choices repeat between runs.
    void SetUp() override
    {
        DeductionBench::SetUp();
        std::srand(11);
    }

    // With this setting on, Game() builds a game without the how-to-play.
    static void SkipTutorials() { ka::Settings::s_pSettings->SetBoolValue("Skip Tutorials", true); }
    static game::GameSaveGameData& Record() { return game::GameSaveGame::s_pSaveGame->Record(); }

    // Frames until the scene takes input again (at most limit); the lines so far.
    std::vector<std::string> UntilUnlocked(int limit = 400)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < limit && m_pDeduction->IsInputLocked(); ++i) {
            Step();
            std::vector<std::string> const more = PlayedSince();
            lines.insert(lines.end(), more.begin(), more.end());
        }
        return lines;
    }

    // Frames until the script locks the input and then gives it back; the lines meanwhile.
    std::vector<std::string> NextSegment()
    {
        // Waits up to 20 frames for the lock; if none comes, UntilUnlocked returns at once with no
        // lines.
        for (int i = 0; i < 20 && !m_pDeduction->IsInputLocked(); ++i) {
            Step();
        }
        return UntilUnlocked(800);
    }

    // A game entered with the tutorials skipped and its lines played.
    game::A3Scene& Game()
    {
        // The frames until unlock and the settle play out the introduction, so a test starts from
        // a quiet game.
        SkipTutorials();
        game::A3Scene& scene = BuildDeduction(true);
        UntilUnlocked();
        Settle();
        return scene;
    }
};

TEST_F(A3QuestionManagerTest, FirstGameOfTheRunPlaysTheHowToPlay)
{
    testsupport::ExpectInFreshRun([&] {
        game::A3Scene& scene = BuildDeduction(true);
        // The first game of a run starts in the instruction state with input locked, the overlay
        // shown and a five-card board.
        EXPECT_EQ(QM::eInstruction, scene.m_QuestionManager.GetState());
        EXPECT_TRUE(game::A3QuestionManager::TutorialThisPowerOn());
        EXPECT_TRUE(scene.IsInputLocked());
        EXPECT_TRUE(scene.GetTrainingOverlay()->IsVisible());
        EXPECT_EQ(5u, scene.m_Board.size());

        std::vector<std::string> lines = UntilUnlocked();
        EXPECT_EQ(3u, InOrder(lines, {"GVNA260", "GVNA261", "GVNA261A"}));
        // Touching the first question moves the script on, and card 10 is then highlighted as the
        // first one to flip.
        Tap(IconSlot(1));
        EXPECT_TRUE(scene.HasTouchedQuestion());
        lines = NextSegment();
        EXPECT_EQ(4u, InOrder(lines, {"GVNA116", "GVNA255", "GVNA256", "GVNA257"}));
        EXPECT_TRUE(CardIn(10)->GetTileHighlightAnim()->IsVisible());

        Tap(CardSlot(12));  // must stay
        Step();
        EXPECT_TRUE(Contains(PlayedSince(), "GVNA263"));
        // Slots 2, 3, 10 and 14 are the four cards to flip, leaving slot 12 as the only one of the
        // five.
        for (std::uint32_t slot : {2u, 3u, 10u, 14u}) {
            Tap(CardSlot(slot));
        }
        EXPECT_TRUE(scene.HasFlippedAllHTPCards());
        lines = NextSegment();
        EXPECT_EQ(4u, InOrder(lines, {"GVNA118", "GVNA264", "GVNA265", "GVNA337A"}));
        EXPECT_TRUE(scene.m_bFinalGuessAllowed);

        // The guess on the remaining card ends the how-to-play, after which a full 16-card board
        // is laid out in the answer state.
        Tap(CardSlot(12));
        lines = NextSegment();
        EXPECT_EQ(3u, InOrder(lines, {"GVNA357", "GVNA260", "GVNA340"}));
        Settle();
        EXPECT_EQ(QM::eWaitForAnswer, scene.m_QuestionManager.GetState());
        EXPECT_FALSE(scene.GetTrainingOverlay()->IsVisible());
        EXPECT_FALSE(scene.m_pKeyAnim->IsVisible());
        EXPECT_EQ(16u, scene.m_Board.size());
        // The how-to-play marks the tutorial flag as played while the count of correct answers
        // stays at 0.
        EXPECT_TRUE(game::GameSaveGame::s_pSaveGame->GetData_ActivityPlayedTutorial(42));
        EXPECT_EQ(0u, Record().U32(Data::kA3CorrectAnswers)) << "the how-to-play scores nothing";

        // The run's next game has none.
        game::A3Scene& next = BuildDeduction(true);
        EXPECT_NE(QM::eInstruction, next.m_QuestionManager.GetState());
        EXPECT_EQ(16u, next.m_Board.size());
    });
}

TEST_F(A3QuestionManagerTest, FirstGameInActivityModeAlsoPlaysTheHowToPlay)
{
    testsupport::ExpectInFreshRun([&] {
        SetMode(game::GameSceneManager::eGameModeActivity);
        game::A3Scene& scene = BuildDeduction(true);
        EXPECT_EQ(QM::eInstruction, scene.m_QuestionManager.GetState());
        // In activity mode the how-to-play opens with GVNA335 in place of GVNA260.
        EXPECT_EQ(1u, InOrder(UntilUnlocked(), {"GVNA335"}));
    });
}

// A sheet without a how-to-play board (here no pink question) leaves the
// how-to-play out: the first game is an ordinary one.
TEST_F(A3QuestionManagerTest, SheetWithoutATutorialBoardGoesStraightToTheGame)
{
    DeductionSheet sheet = FourPropertySheet();
    sheet.questions = {MP::eFur, MP::eHorns, MP::eWings};
    WriteSheet(sheet);
    game::A3Scene& scene = BuildDeduction(true);
    EXPECT_NE(QM::eInstruction, scene.m_QuestionManager.GetState());
    EXPECT_EQ(16u, scene.m_Board.size());
    EXPECT_EQ(3u, scene.m_QuestionsInPlay.size());
    // The introduction and the sublevel line still play in this order.
    EXPECT_EQ(2u, InOrder(UntilUnlocked(), {"GVNA260", "GVNA340"}));
    Settle();
    EXPECT_EQ(QM::eWaitForAnswer, scene.m_QuestionManager.GetState());
}

TEST_F(A3QuestionManagerTest, SkippingTheHowToPlayLaysOutAGame)
{
    testsupport::ExpectInFreshRun([&] {
        // The flag is set before building, and the game still opens in the instruction state, so
        // the flag alone does not skip it.
        game::GameSaveGame::s_pSaveGame->SetData_ActivityPlayedTutorial(42, true);
        game::A3Scene& scene = BuildDeduction(true);
        ASSERT_EQ(QM::eInstruction, scene.m_QuestionManager.GetState());
        Step(2);
        ASSERT_TRUE(scene.IsInputLocked());
        // SkipHTP is called once the script has locked input; the full board then comes up without
        // GVNA261A, and the sublevel line plays.
        scene.m_QuestionManager.SkipHTP();
        std::vector<std::string> const lines = UntilUnlocked(800);
        Settle();
        EXPECT_EQ(QM::eWaitForAnswer, scene.m_QuestionManager.GetState());
        EXPECT_EQ(16u, scene.m_Board.size());
        EXPECT_FALSE(Contains(lines, "GVNA261A"));
        EXPECT_TRUE(Contains(PlayedSince(), "GVNA340"));
    });
}

TEST_F(A3QuestionManagerTest, InputWaitsForTheIntroductionUnlessActivityModeWasPlayed)
{
    struct Case {
        game::GameSceneManager::GameMode mode;
        bool activityPlayed;
        bool lockedAtFirst;
        char const* intro;
    };
    // Only activity mode after the introduction has been played starts unlocked; each case plays
    // its intro and then GVNA340 within 40 frames.
    Case const cases[] = {
        {game::GameSceneManager::eGameModeStory, true, true, "GVNA260"},
        {game::GameSceneManager::eGameModeActivity, false, true, "GVNA335"},
        {game::GameSceneManager::eGameModeActivity, true, false, "GVNA335"},
    };
    SkipTutorials();
    for (Case const& c : cases) {
        SetMode(c.mode);
        // Sets the intro-played byte for each case before building.
        Record().SetU8(Data::kA3IntroPlayed, c.activityPlayed ? 1 : 0);
        game::A3Scene& scene = BuildDeduction(true);
        EXPECT_EQ(c.lockedAtFirst, scene.IsInputLocked()) << c.intro;
        EXPECT_EQ(16u, scene.m_Board.size());
        std::vector<std::string> lines;
        for (int i = 0; i < 40; ++i) {
            Step();
            std::vector<std::string> const more = PlayedSince();
            lines.insert(lines.end(), more.begin(), more.end());
        }
        EXPECT_EQ(2u, InOrder(lines, {c.intro, "GVNA340"})) << c.intro;
        EXPECT_FALSE(scene.IsInputLocked());
        EXPECT_EQ(QM::eWaitForAnswer, scene.m_QuestionManager.GetState());
        bool const story = c.mode == game::GameSceneManager::eGameModeStory;
        // The tutorial flag is recorded only in story mode, and it is cleared after each case so
        // that the next case starts without it.
        EXPECT_EQ(story, game::GameSaveGame::s_pSaveGame->GetData_ActivityPlayedTutorial(42)) << c.intro;
        // The intro-played byte ends up 1, except in story mode without a prior activity game,
        // where it stays 0.
        EXPECT_EQ(story && !c.activityPlayed ? 0 : 1, Record().U8(Data::kA3IntroPlayed)) << c.intro;
        game::GameSaveGame::s_pSaveGame->SetData_ActivityPlayedTutorial(42, false);
    }
}

TEST_F(A3QuestionManagerTest, SublevelSetsTheAnswerIdTheLineAndTheAllowance)
{
    struct Case {
        std::int32_t override;
        std::uint8_t stored;
        std::uint32_t sublevel;
        std::uint32_t answerId;
        char const* line;
    };
    // An override of 0 uses the stored sublevel, a non-zero override wins (3 over a stored 1), and
    // a stored 9 comes out as 5. The answer id runs 2, 5, 6, 7, 8 for sublevels 1 to 5, and the
    // strikes are 10 minus the sublevel, so sublevel 4 gives 6.
    Case const cases[] = {
        {0, 1, 1, 2, "GVNA340"}, {0, 2, 2, 5, "GVNA341"}, {3, 1, 3, 6, "GVNA342"},
        {0, 4, 4, 7, "GVNA343"}, {5, 2, 5, 8, "GVNA344"}, {0, 9, 5, 8, "GVNA344"},
    };
    SkipTutorials();
    for (Case const& c : cases) {
        ka::Settings::s_pSettings->SetS32Value("A3 Level", c.override);
        game::GameSaveGame::s_pSaveGame->SetData_ActivitySublevel(1, c.stored);
        game::A3Scene& scene = BuildDeduction(true);
        EXPECT_EQ(c.sublevel, scene.m_QuestionManager.GetSublevel()) << c.line;
        EXPECT_EQ(c.answerId, scene.m_QuestionManager.m_questionId) << c.line;
        EXPECT_EQ(static_cast<std::int32_t>(10 - c.sublevel), scene.m_iStrikes) << c.line;
        Step(10);
        EXPECT_TRUE(Contains(PlayedSince(), c.line)) << c.line;
    }
}

TEST_F(A3QuestionManagerTest, RightGuessCountsTheWinAndTheFifthAwardsTheBadge)
{
    struct Case {
        std::uint32_t winsBefore;
        std::int32_t strikes;
        bool badge;
        std::uint32_t correct;
        std::uint32_t wrong;
        std::uint32_t exitState;
    };
    // Four wins before this one award the badge on the fifth, and five wins before award nothing
    // more. With 1 or 0 strikes left the record still counts the win and the popup shows 2, but
    // the manager counts a wrong answer and m_bAnsweredCorrectly is false.
    Case const cases[] = {
        {0, 5, false, 1, 0, 2},
        {4, 3, true, 1, 0, 2},
        {5, 3, false, 1, 0, 2},
        {0, 1, false, 0, 1, 3},
        {0, 0, false, 0, 1, 3},
    };
    for (Case const& c : cases) {
        game::A3Scene& scene = Game();
        Record().SetU32(Data::kA3CorrectAnswers, c.winsBefore);
        Record().SetU8(Data::kAchievement + 1, 0);
        game::GameSceneManager::Get()->m_PopupResult = 0;
        scene.m_iStrikes = c.strikes;
        scene.m_bFinalPhase = true;  // as after the final guess
        std::uint32_t const correct = scene.m_QuestionManager.GetCaCount();
        std::uint32_t const wrong = scene.m_QuestionManager.GetWaCount();
        // SetState does its bookkeeping at once, since the checks that follow run before any frame
        // is stepped.
        scene.m_QuestionManager.SetState(QM::eFeedbackCa);
        EXPECT_TRUE(scene.IsCompleted());
        EXPECT_EQ(2u, game::GameSceneManager::Get()->m_PopupResult);
        EXPECT_EQ(c.winsBefore + 1, Record().U32(Data::kA3CorrectAnswers));
        EXPECT_EQ(c.badge ? 1 : 0, Record().U8(Data::kAchievement + 1)) << c.winsBefore;
        EXPECT_EQ(correct + c.correct, scene.m_QuestionManager.GetCaCount());
        EXPECT_EQ(wrong + c.wrong, scene.m_QuestionManager.GetWaCount());
        EXPECT_EQ(c.exitState == 2, scene.m_QuestionManager.m_bAnsweredCorrectly);
        Settle(200);
        std::vector<std::string> const lines = PlayedSince();
        // The sum is 2 only when GVNA357 plays and at least one of the two closing lines plays
        // too.
        EXPECT_EQ(2u, InOrder(lines, {"GVNA357"}) + (Contains(lines, "GVNA274") || Contains(lines, "GVNA195")));
        EXPECT_GE(scene.m_QuestionManager.GetState(), QM::eRoundComplete);
    }
}

TEST_F(A3QuestionManagerTest, WrongGuessPlaysTheWrongAnswerAndALine)
{
    game::A3Scene& scene = Game();
    Record().SetU8(Data::kAchievement + 5, 0);
    // Entering wrong feedback sets the popup result to 1 and sets the byte at kAchievement + 5.
    scene.m_QuestionManager.SetState(QM::eFeedbackWa);
    EXPECT_EQ(1u, game::GameSceneManager::Get()->m_PopupResult);
    EXPECT_EQ(1, Record().U8(Data::kAchievement + 5));
    EXPECT_FALSE(scene.m_QuestionManager.m_bAnsweredCorrectly);
    Settle(200);
    Step(10);
    std::vector<std::string> const lines = PlayedSince();
    ASSERT_GE(lines.size(), 3u);
    // The order is the wrong-answer sound, then one of three lines, then GVNA358.
    EXPECT_EQ("h_OROM_WrongAnswerSfx_6", lines[0]);
    EXPECT_TRUE(lines[1] == "GVNA269" || lines[1] == "GVNA270" || lines[1] == "GVNA272") << lines[1];
    EXPECT_EQ("GVNA358", lines[2]);
    EXPECT_GE(scene.m_QuestionManager.GetState(), QM::eRoundComplete);
}

// Blocks of three games: up above 64 %, down at 1 % or less; a block that
// holds no answers (no record of ours) changes nothing and starts again.
TEST_F(A3QuestionManagerTest, SublevelMovesInBlocksOfThree)
{
    struct Case {
        std::uint32_t round;  // before this game's count
        std::uint32_t correct;
        std::uint32_t wrong;
        std::uint32_t sublevel;
        std::uint32_t after;
        std::uint32_t roundAfter;
        bool changed;  // judged as a change, and stored
    };
    // Round 2 makes this the third game of a block. 2 right of 3 (67 %) moves up, 1 of 3 does not,
    // and 0 of 3 moves down. Sublevels 5 and 1 stay put but are still stored. Round 1 just
    // advances to 2. A block with no answers, at round 2 or at 7, resets to 0 and keeps the
    // sublevel.
    Case const cases[] = {
        {2, 2, 1, 2, 3, 0, true},   {2, 3, 0, 5, 5, 0, true},  {2, 1, 2, 2, 2, 0, false},
        {2, 0, 3, 2, 1, 0, true},   {2, 0, 3, 1, 1, 0, true},  {1, 2, 0, 2, 2, 2, false},
        {2, 0, 0, 3, 3, 0, false},  {7, 0, 0, 3, 3, 0, false},
    };
    for (Case const& c : cases) {
        game::A3Scene& scene = Game();
        game::A3QuestionManager& manager = scene.m_QuestionManager;
        manager.SetRoundCount(c.round);
        manager.SetCaCount(c.correct);
        manager.SetWaCount(c.wrong);
        manager.SetSublevel(c.sublevel);
        // Entering eRoundComplete counts this game and judges the block.
        manager.SetState(QM::eRoundComplete);
        EXPECT_EQ(c.after, manager.GetSublevel()) << c.correct << "/" << c.wrong;
        EXPECT_EQ(c.roundAfter, manager.GetRoundCount()) << c.correct << "/" << c.wrong;
        // The stored sublevel is checked only for cases judged as a change.
        if (c.changed) {
            EXPECT_EQ(c.after, game::GameSaveGame::s_pSaveGame->GetData_ActivitySublevel(1));
        }
        // When a block closes, the right and wrong counts start again from 0.
        if (c.roundAfter == 0) {
            EXPECT_EQ(0u, manager.GetCaCount());
            EXPECT_EQ(0u, manager.GetWaCount());
        }
    }
}

TEST_F(A3QuestionManagerTest, WinListLeavesThreeLinesOutInBritishEnglish)
{
    struct Case {
        char const* locale;
        std::size_t lines;
    };
    for (Case const c : {Case{"en-gb", 9}, Case{"en-us", 12}, Case{"fr-fr", 12}}) {
        // The locale is set before the dialogue is built, and the size of its win list is expected
        // to follow the locale.
        PlatformControl::SetLocale(c.locale);
        game::A3Dialogue const dialogue;
        EXPECT_EQ(c.lines, dialogue.m_ActivityWinList.Size()) << c.locale;
        // The three wrong-answer lines are the same in each locale.
        EXPECT_EQ(3u, dialogue.m_WrongAnswerLines.size());
    }
}

}  // namespace
}  // namespace boardbench
