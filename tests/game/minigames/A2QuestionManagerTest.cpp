/*
 * Drives the A2 question manager through its scene: each test stores an activity record in save
 * slot 0, sets the mode and settings, plays the scene and checks the manager's state, the stored
 * record, the learning-log rows and the lines played. The fixture writes the voice lines the tests
 * expect. It seeds rand so that random picks repeat. It clears both static how-to-play run flags,
 * so a play goes straight to waiting for an answer unless a test sets them. Settled() empties the
 * heard lines and the log after the opening line, so checks see only what the state under test
 * produced.
 */
#include "game/minigames/A2QuestionManager.h"

#include "engine/core/Settings.h"
#include "game/minigames/A2Scene.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BoardBench.h"
#include "tests/support/BinaryWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace boardbench {
namespace {

typedef game::A2QuestionManager Manager;
typedef std::vector<std::string> Names;
// Log rows as LogRows() gives them; RowsOf treats a row's first cell as its type.
typedef std::vector<std::vector<std::string>> Rows;

// One activity record for save slot 0, held in 32-bit fields so it compares directly with the
// getters. Store narrows level and sublevel to 8 bits and round, ca and wa to 16 bits. In the
// tests below, eFeedbackCa raises round and ca by one each, and eFeedbackWa raises round and wa.
struct Entry {
    std::uint32_t level, sublevel, round, ca, wa;
};

// After a found key, activity mode speaks one of these lines; they are also written as voices in
// SetUp so the bench can play them.
Names const kWinList = {"GVNA116", "GVNA118", "GVNA119", "GVNA120", "GVNA121", "GVNA122",
                        "GVNA123", "GVNA124", "GVNA125", "GVNA114", "GVNA115", "GVNA117"};

// A play in a mode with a lead, and the lead's lines one of which it speaks.
struct LeadCase {
    game::GameSceneManager::GameMode mode;
    // Passed as SetMode's second argument; in story mode the cases give a different pair of lead
    // lines for each value.
    bool pello;
    Names leadLines;
};

bool OneOf(std::string const& name, Names const& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

class A2QuestionManagerTest : public BoardBench {
protected:
    void SetUp() override
    {
        BoardBench::SetUp();
        // A fixed seed makes the scene's random choices of lead and win lines the same from run to
        // run.
        std::srand(11);
        // Both run flags are static, so each test sets them here; cleared, a story play skips
        // how-to-play, as the both-clear case of the how-to-play test shows.
        Manager::sm_bFirstHTP = false;
        Manager::sm_bSecondHTP = false;
        // SFX_KeyFanfare is not among these: the found-key test adds it with WriteEffects, and the
        // missing-fanfare test expects it to be absent.
        Names voices = {"GVNA189", "GVNA334", "GVNA357", "GVNA195", "GVNA333", "GVNA196", "GVNA197",
                        "GVPL064", "GVPL079", "GVBR069", "GVBR056", "GVPL080", "GVPL081", "GVBR070",
                        "GVBR071", "GVNA198", "GVNA199", "h_OROM_WrongAnswerSfx_6", "h_OROM_HintButtonSfx_6"};
        voices.insert(voices.end(), kWinList.begin(), kWinList.end());
        WriteVoices(voices);
        // Baseline record: level 1, sublevel 1 and a fresh round with no answers; Settled() plays
        // at this sublevel unless a test stores another.
        Store({1, 1, 0, 0, 0});
    }
    void TearDown() override
    {
        // Puts the static flags back to true so that later tests in the process do not inherit the
        // cleared values.
        Manager::sm_bFirstHTP = true;
        Manager::sm_bSecondHTP = true;
        BoardBench::TearDown();
    }

    static game::GameSaveGame& Save() { return *game::GameSaveGame::s_pSaveGame; }
    static void Store(Entry const& e)
    {
        Save().SetData_ActivityLevel(0, static_cast<std::uint8_t>(e.level));
        Save().SetData_ActivitySublevel(0, static_cast<std::uint8_t>(e.sublevel));
        Save().SetData_ActivityRound(0, static_cast<std::uint16_t>(e.round));
        Save().SetData_ActivityCa(0, static_cast<std::uint16_t>(e.ca));
        Save().SetData_ActivityWa(0, static_cast<std::uint16_t>(e.wa));
    }
    static void ExpectStored(Entry const& e)
    {
        EXPECT_EQ(e.level, Save().GetData_ActivityLevel(0));
        EXPECT_EQ(e.sublevel, Save().GetData_ActivitySublevel(0));
        EXPECT_EQ(e.round, Save().GetData_ActivityRound(0));
        EXPECT_EQ(e.ca, Save().GetData_ActivityCa(0));
        EXPECT_EQ(e.wa, Save().GetData_ActivityWa(0));
    }
    // With this true, how-to-play stays off even in story mode with a run flag set.
    static void SetSkipTutorials(bool on) { ka::Settings::s_pSettings->SetBoolValue("Skip Tutorials", on); }
    // A non-zero value overrides the stored sublevel for the play without rewriting the record:
    // stored 1 forced to 4 plays at 4 and keeps 1, while zero leaves the stored sublevel in
    // charge.
    static void SetForcedSublevel(std::int32_t sublevel)
    {
        ka::Settings::s_pSettings->SetS32Value("A2 Level", sublevel);
    }

    // The manager lives inside m_pScene, so a reference dies with m_pScene.reset() and each case
    // takes it again after Play().
    Manager& TheManager() { return m_pScene->m_QuestionManager; }
    // A play entered and its opening line spoken; nothing heard or logged since.
    Manager& Settled()
    {
        Play();
        // Four frames are enough for the opening line to be spoken, as the no-how-to-play test
        // checks; ForgetPlays then drops it.
        Frame(4);
        ForgetPlays();
        PlatformControl::ClearLearningLog();
        return TheManager();
    }
    // Rows of the types given.
    static Rows RowsOf(std::set<std::string> const& types)
    {
        Rows rows;
        for (std::vector<std::string> const& row : LogRows()) {
            // Keeps a row, in log order, when its first cell is one of the wanted types.
            if (types.count(row.front()) != 0) {
                rows.push_back(row);
            }
        }
        return rows;
    }
};

TEST_F(A2QuestionManagerTest, SetupKeepsOneLevelOfSixSublevelsAndSetsTheAnswerId)
{
    struct Case {
        Entry stored;
        std::int32_t forced;  // "A2 Level"
        std::uint32_t sublevel;
        std::uint32_t answerId;
        std::uint32_t storedSublevel;
    };
    // Sublevels 1 to 6 give question ids 3, 9, 10, 11, 12 and 13. Stored level 3 sublevel 9 is
    // brought back to level 1 sublevel 6 (id 13) and written back, keeping round 2, ca 1 and wa 1.
    // A forced sublevel changes only the play: stored 6 forced to 2 plays at sublevel 2 with id 9
    // and keeps 6.
    Case const cases[] = {
        {{1, 1, 0, 0, 0}, 0, 1, 3, 1},  {{1, 2, 0, 0, 0}, 0, 2, 9, 2},  {{1, 3, 0, 0, 0}, 0, 3, 10, 3},
        {{1, 4, 0, 0, 0}, 0, 4, 11, 4}, {{1, 5, 0, 0, 0}, 0, 5, 12, 5}, {{1, 6, 0, 0, 0}, 0, 6, 13, 6},
        {{3, 9, 2, 1, 1}, 0, 6, 13, 6}, {{1, 1, 0, 0, 0}, 4, 4, 11, 1}, {{1, 6, 0, 0, 0}, 2, 2, 9, 6},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored.sublevel) + " forced " + std::to_string(c.forced));
        Store(c.stored);
        SetForcedSublevel(c.forced);
        // Cleared before each play so CountLines sees exactly the one "Name=A2" line that this
        // play writes.
        PlatformControl::ClearDebugLines();
        Play();
        EXPECT_EQ(1u, TheManager().GetLevel());
        EXPECT_EQ(c.sublevel, TheManager().GetSublevel());
        EXPECT_EQ(c.answerId, TheManager().m_questionId);
        // The round counter is read from the stored record; set-up does not reset it.
        EXPECT_EQ(c.stored.round, TheManager().GetRoundCount());
        ExpectStored({1, c.storedSublevel, c.stored.round, c.stored.ca, c.stored.wa});
        EXPECT_EQ(1u, CountLines("Name=A2\n"));
    }
}

TEST_F(A2QuestionManagerTest, WithoutHowToPlayTheBoardIsLaidOutAndTheAnswerAwaitedAtOnce)
{
    struct Case {
        game::GameSceneManager::GameMode mode;
        char const* opening;
    };
    for (Case const c : {Case{game::GameSceneManager::eGameModeStory, "GVNA189"},
                         Case{game::GameSceneManager::eGameModeActivity, "GVNA334"}}) {
        SCOPED_TRACE(c.opening);
        SetMode(c.mode);
        Store({1, 3, 0, 0, 0});
        ForgetPlays();
        game::A2Scene& scene = Build();
        // Set before Enter so the checks below show that Enter itself unlocks input and clears the
        // stylus flag when no how-to-play runs.
        scene.m_bIgnoreStylusUp = true;
        scene.LockInput();
        scene.Enter();
        EXPECT_EQ(kafw::QuestionManager::eWaitForAnswer, TheManager().GetState());
        EXPECT_TRUE(scene.m_bHTPDone);
        EXPECT_FALSE(scene.IsInputLocked());
        EXPECT_FALSE(scene.m_bIgnoreStylusUp);
        // The board for play at sublevel 3: its bonus tiles act as x-rays.
        for (game::A2Scene::tileInfo const* tile : scene.m_BonusTiles) {
            EXPECT_EQ(4u, tile->m_uKind);
        }
        Frame(4);
        // The opening line is the only one spoken, and it depends on the mode: GVNA189 in story,
        // GVNA334 in activity.
        EXPECT_EQ(Names{c.opening}, Played());
    }
}

TEST_F(A2QuestionManagerTest, HowToPlayRunsInStoryModeWhenItsRunFlagIsDue)
{
    struct Case {
        bool first, second;
        std::uint32_t sublevel;
        bool skip;
        game::GameSceneManager::GameMode mode;
        bool howToPlay;
    };
    auto const story = game::GameSceneManager::eGameModeStory;
    auto const activity = game::GameSceneManager::eGameModeActivity;
    // In these cases how-to-play runs in story mode with Skip Tutorials off, either with the first
    // flag set at sublevel 1 or 6, or with only the second flag set at sublevel 3 but not at
    // sublevel 2. Both flags clear, Skip Tutorials on, or activity mode leave the play waiting for
    // an answer.
    Case const cases[] = {
        {true, true, 1, false, story, true},     {true, false, 6, false, story, true},
        {false, true, 3, false, story, true},    {false, true, 2, false, story, false},
        {false, false, 6, false, story, false},  {true, true, 1, true, story, false},
        {true, true, 1, false, activity, false}, {false, true, 4, false, activity, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + std::to_string(c.second) + " sublevel " + std::to_string(c.sublevel) +
                     " skip " + std::to_string(c.skip) + " mode " + std::to_string(c.mode));
        Manager::sm_bFirstHTP = c.first;
        Manager::sm_bSecondHTP = c.second;
        SetSkipTutorials(c.skip);
        SetMode(c.mode);
        Store({1, c.sublevel, 0, 0, 0});
        game::A2Scene& scene = Play();
        if (c.howToPlay) {
            // A how-to-play play stays in eSetup after Enter and reaches eInstruction one frame
            // later, with m_bHTPDone still false.
            EXPECT_EQ(kafw::QuestionManager::eSetup, TheManager().GetState());
            Frame();
            EXPECT_EQ(kafw::QuestionManager::eInstruction, TheManager().GetState());
            EXPECT_FALSE(scene.m_bHTPDone);
        } else {
            EXPECT_EQ(kafw::QuestionManager::eWaitForAnswer, TheManager().GetState());
            EXPECT_TRUE(scene.m_bHTPDone);
        }
        // Drops the scene so the next case builds a fresh one with its own flags and record.
        m_pScene.reset();
    }
}

TEST_F(A2QuestionManagerTest, FoundKeyCheersScoresAndEndsTheSceneWithReasonTwo)
{
    auto const story = game::GameSceneManager::eGameModeStory;
    LeadCase const cases[] = {
        {story, true, {"GVPL064", "GVPL079"}},
        {story, false, {"GVBR069", "GVBR056"}},
        {game::GameSceneManager::eGameModeActivity, true, {}},
    };
    WriteEffects({"SFX_KeyFanfare"});
    for (LeadCase const& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " pello " + std::to_string(c.pello));
        SetMode(c.mode, c.pello);
        // Round 1 with one ca; the found key raises round and ca to 2 each within the SetState
        // call.
        Store({1, 2, 1, 1, 0});
        Manager& manager = Settled();
        // Counted before the change, so the check below shows that no done reason is posted until
        // the lines have been spoken.
        std::size_t const reasons = DoneReasons().size();
        manager.SetState(kafw::QuestionManager::eFeedbackCa);
        // Scored and stored at once; the scene ends after the lines.
        EXPECT_TRUE(m_pScene->IsCompleted());
        EXPECT_EQ(kafw::QuestionManager::eRoundComplete, manager.GetState());
        ExpectStored({1, 2, 2, 2, 0});
        // The logged answer carries 9, the question id of sublevel 2, and no WrongAnswer row
        // appears.
        EXPECT_EQ((Rows{{"CorrectAnswer", "9", "", ""}}), RowsOf({"CorrectAnswer", "WrongAnswer"}));
        EXPECT_EQ(reasons, DoneReasons().size());
        ASSERT_TRUE(RunToDone());
        // Reason 2 marks a found key; the time-out test expects 3.
        EXPECT_EQ(2, DoneReasons().back());

        Names const played = Played();
        ASSERT_EQ(4u, played.size()) << ::testing::PrintToString(played);
        EXPECT_EQ("SFX_KeyFanfare", played[0]);
        // Story plays the fanfare, one of the lead's two lines, GVNA357 and GVNA195. Activity has
        // no lead line here: it plays the fanfare, GVNA357, one of the win lines and GVNA333.
        if (c.mode == story) {
            EXPECT_TRUE(OneOf(played[1], c.leadLines)) << played[1];
            EXPECT_EQ((Names{"GVNA357", "GVNA195"}), Names(played.begin() + 2, played.end()));
        } else {
            EXPECT_EQ("GVNA357", played[1]);
            EXPECT_TRUE(OneOf(played[2], kWinList)) << played[2];
            EXPECT_EQ("GVNA333", played[3]);
        }
        m_pScene.reset();
    }
}

TEST_F(A2QuestionManagerTest, AWinGoesOnWithoutAMissingFanfare)
{
    // Without WriteEffects the fanfare cannot be found, yet the win still runs to reason 2, logs
    // one debug line naming the missing sound and plays three lines, starting with GVNA357.
    SetMode(game::GameSceneManager::eGameModeActivity);
    Manager& manager = Settled();
    manager.SetState(kafw::QuestionManager::eFeedbackCa);
    ASSERT_TRUE(RunToDone());
    EXPECT_EQ(2, DoneReasons().back());
    Names const played = Played();
    ASSERT_EQ(3u, played.size());
    EXPECT_EQ("GVNA357", played[0]);
    EXPECT_EQ(1u, CountLines("A2QuestionManager::FeedbackCa: no sound SFX_KeyFanfare\n"));
}

TEST_F(A2QuestionManagerTest, TimeUpConsolesScoresAndEndsTheSceneWithReasonThree)
{
    auto const story = game::GameSceneManager::eGameModeStory;
    // In activity mode the lead line comes from all four lines whatever the pello flag is; story
    // mode keeps to the pair for its lead.
    LeadCase const cases[] = {
        {story, true, {"GVPL080", "GVPL081"}},
        {story, false, {"GVBR070", "GVBR071"}},
        {game::GameSceneManager::eGameModeActivity, true, {"GVPL080", "GVPL081", "GVBR070", "GVBR071"}},
    };
    for (LeadCase const& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " pello " + std::to_string(c.pello));
        SetMode(c.mode, c.pello);
        // Sublevel 2 and a fresh round; a time-out raises round and wa to 1 and leaves ca at 0.
        Store({1, 2, 0, 0, 0});
        Manager& manager = Settled();
        manager.SetState(kafw::QuestionManager::eFeedbackWa);
        EXPECT_TRUE(m_pScene->IsCompleted());
        EXPECT_EQ(kafw::QuestionManager::eRoundComplete, manager.GetState());
        ExpectStored({1, 2, 1, 0, 1});
        // An AchievementEarned row with 26 comes before the WrongAnswer row, which carries
        // question id 9.
        EXPECT_EQ((Rows{{"AchievementEarned", "26"}, {"WrongAnswer", "9", "", ""}}),
                  RowsOf({"AchievementEarned", "CorrectAnswer", "WrongAnswer"}));
        ASSERT_TRUE(RunToDone());
        EXPECT_EQ(3, DoneReasons().back());

        // The run's first story-mode time-out adds a line (tested in a process of its own).
        Names const played = Played();
        ASSERT_GE(played.size(), 3u);
        EXPECT_EQ((Names{"h_OROM_WrongAnswerSfx_6", "GVNA196"}), Names(played.begin(), played.begin() + 2));
        EXPECT_TRUE(OneOf(played[2], c.leadLines)) << played[2];
        // The story arm compares the size with itself, so only activity mode pins the count at
        // three.
        EXPECT_EQ(c.mode == story ? played.size() : 3u, played.size());
        m_pScene.reset();
    }
}

TEST_F(A2QuestionManagerTest, HintPressesToggleTheHintLines)
{
    struct Case {
        game::GameSceneManager::GameMode mode;
        Names lines;
    };
    // Story has two hint lines; activity has the single line GVNA334, the same as its opening.
    for (Case const& c : {Case{game::GameSceneManager::eGameModeStory, {"GVNA198", "GVNA199"}},
                          Case{game::GameSceneManager::eGameModeActivity, {"GVNA334"}}}) {
        SCOPED_TRACE(c.mode);
        SetMode(c.mode);
        Manager& manager = Settled();
        // A press queues one step per hint line under kHintStepId and returns to waiting for the
        // answer.
        manager.SetState(kafw::QuestionManager::ePlayHint);
        EXPECT_EQ(kafw::QuestionManager::eWaitForAnswer, manager.GetState());
        EXPECT_EQ(c.lines.size(), manager.m_sequencer.HasSeqID(Manager::kHintStepId));
        // One frame speaks the button sound and the first hint line before the second press.
        Frame();
        // A press while hint steps are still queued drops them instead of queuing more.
        manager.SetState(kafw::QuestionManager::ePlayHint);
        EXPECT_EQ(0u, manager.m_sequencer.HasSeqID(Manager::kHintStepId));
        manager.SetState(kafw::QuestionManager::ePlayHint);
        EXPECT_EQ(c.lines.size(), manager.m_sequencer.HasSeqID(Manager::kHintStepId));
        Frame(8);

        // Heard in order: the first press's sound and first line, the second press's sound, then
        // the third press's sound and all the hint lines.
        Names expected = {"h_OROM_HintButtonSfx_6", c.lines.front(), "h_OROM_HintButtonSfx_6",
                          "h_OROM_HintButtonSfx_6"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(expected, Played());
        // Each of the three presses logs a HintRequest row; the first carries 3, the question id
        // of sublevel 1 from the SetUp record.
        EXPECT_EQ(3u, RowsOf({"HintRequest"}).size());
        EXPECT_EQ("3", RowsOf({"HintRequest"}).front()[1]);
        m_pScene.reset();
    }
}

TEST_F(A2QuestionManagerTest, BlocksOfThreePlaysMoveTheSublevel)
{
    struct Case {
        std::uint32_t sublevel;
        char const* plays;  // C a found key, W a time-out
        std::uint32_t after;
        Rows levelRows;
        bool shown;
    };
    // A block is three plays from round 0. Three found keys raise the sublevel and show the reward
    // notice, three time-outs lower it without one, and mixed blocks keep it. Sublevel 1 stays at
    // 1 and 6 stays at 6. Either way the record ends at round 0 with no answers, and the level row
    // names the new sublevel, as in 1.2.
    Case const cases[] = {
        {1, "CCC", 2, {{"LevelUp", "1.2"}}, true},
        {1, "CCW", 1, {}, false},
        {1, "WCC", 1, {}, false},
        {1, "WWW", 1, {}, false},
        {3, "WWW", 2, {{"LevelDown", "1.2"}}, false},
        {6, "CCC", 6, {}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.sublevel) + " " + c.plays);
        Store({1, c.sublevel, 0, 0, 0});
        PlatformControl::ClearLearningLog();
        game::GameRewardPopUp& notice = game::GameSceneManager::Get()->GetRewardPopUp();
        // Lets a notice left over from an earlier case run out, within ten updates, so that shown
        // reflects this block alone.
        for (int i = 0; i < 10 && notice.IsNotificationShowing(); ++i) {
            notice.Update(kFrameMs);
        }
        ASSERT_FALSE(notice.IsNotificationShowing());
        bool shown = false;
        for (char const* play = c.plays; *play != '\0'; ++play) {
            Play();
            TheManager().SetState(*play == 'C' ? kafw::QuestionManager::eFeedbackCa
                                               : kafw::QuestionManager::eFeedbackWa);
            // Sampled after each answer, so a notice raised by any play of the block is caught.
            shown = shown || notice.IsNotificationShowing();
            m_pScene.reset();
        }
        EXPECT_EQ(c.levelRows, RowsOf({"LevelUp", "LevelDown"}));
        EXPECT_EQ(c.shown, shown);
        ExpectStored({1, c.after, 0, 0, 0});
        Play();
        // The next play takes its question id from the new sublevel: 1 gives 3, 2 gives 9 and 6
        // gives 13.
        EXPECT_EQ(c.after == 1 ? 3u : c.after == 2 ? 9u : 13u, TheManager().m_questionId);
        m_pScene.reset();
    }
}

TEST_F(A2QuestionManagerTest, AFullBlockWithoutAnswersChangesNothingAndStartsAgain)
{
    // Only a record edited outside the game holds this.
    Store({1, 3, 2, 0, 0});
    Play();
    // Completing the round directly counts a play with neither answer and closes the three-play
    // block with zero answers: the sublevel stays 3, the round goes back to 0 and no level row is
    // logged.
    TheManager().SetState(kafw::QuestionManager::eRoundComplete);
    EXPECT_EQ(3u, TheManager().GetSublevel());
    ExpectStored({1, 3, 0, 0, 0});
    EXPECT_TRUE(RowsOf({"LevelUp", "LevelDown"}).empty());
}

TEST_F(A2QuestionManagerTest, TheTutorialFlagsAreSavedWhenThePlayEnds)
{
    std::string folder = m_pRegistry->m_strLocalDataPath;
    // Trimmed so that appending "/SaveGame.bin" leaves a single separator.
    if (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    Play();
    TheManager().SetTutorialOnePlayed();
    TheManager().SetTutorialTwoPlayed();
    EXPECT_EQ(1u, Save().Record().U8(game::GameSaveGameData::kA2TutorialOne));
    EXPECT_EQ(1u, Save().Record().U8(game::GameSaveGameData::kA2TutorialTwo));
    // Ending the play writes the save file, which is read back below.
    m_pScene.reset();
    std::vector<std::uint8_t> const file = testsupport::ReadFile(folder + "/SaveGame.bin");
    ASSERT_GE(file.size(), game::GameSaveGameData::kSize);
    // The record fills the last kSize bytes of the file, so each flag's offset is counted from the
    // start of that tail.
    EXPECT_EQ(1u, file[file.size() - game::GameSaveGameData::kSize + game::GameSaveGameData::kA2TutorialOne]);
    EXPECT_EQ(1u, file[file.size() - game::GameSaveGameData::kSize + game::GameSaveGameData::kA2TutorialTwo]);
}

}  // namespace
}  // namespace boardbench
