// What the memory match remembers for the rest of a program run, in a process
// of its own: function-local and class flags that start set at program start.
#include "game/minigames/A2QuestionManager.h"

#include "game/minigames/A2Scene.h"
#include "game/shell/GameSaveGame.h"
#include "tests/support/BoardBench.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace boardbench {
namespace {

typedef std::vector<std::string> Names;

class A2FirstRunTest : public BoardBench {};

TEST_F(A2FirstRunTest, TheRunsFirstStoryPlayShowsTheFirstScriptWhateverTheRecord)
{
    std::srand(4);
    game::GameSaveGameData& record = game::GameSaveGame::s_pSaveGame->Record();
    // Both tutorials are recorded as seen, yet the first play still shows a script. The static run
    // flags, not the save record, decide whether a script plays.
    record.SetU8(game::GameSaveGameData::kA2TutorialOne, 1);
    record.SetU8(game::GameSaveGameData::kA2TutorialTwo, 1);
    struct Step {
        std::uint32_t sublevel;
        bool script;
        bool firstLeft, secondLeft;  // the run flags after the play starts
    };
    // Sublevel 5 plays the first script and spends the first flag. Sublevel 2 plays none and
    // changes nothing. Sublevel 3 plays the second script and spends the second flag. Sublevel 6,
    // with both flags spent, plays none.
    Step const steps[] = {{5, true, false, true}, {2, false, false, true}, {3, true, false, false}, {6, false, false, false}};
    for (Step const& step : steps) {
        SCOPED_TRACE(step.sublevel);
        game::GameSaveGame::s_pSaveGame->SetData_ActivitySublevel(0, static_cast<std::uint8_t>(step.sublevel));
        Play();
        Frame();
        EXPECT_EQ(step.script ? kafw::QuestionManager::eInstruction : kafw::QuestionManager::eWaitForAnswer,
                  m_pScene->m_QuestionManager.GetState());
        EXPECT_EQ(step.firstLeft, game::A2QuestionManager::sm_bFirstHTP);
        EXPECT_EQ(step.secondLeft, game::A2QuestionManager::sm_bSecondHTP);
        // Dropping the scene makes the next Play build a fresh one, while the static flags carry
        // over between plays.
        m_pScene.reset();
    }
}

TEST_F(A2FirstRunTest, OnlyTheRunsFirstStoryModeTimeOutAddsTheFirstTimeLine)
{
    std::srand(5);
    // With both flags cleared no script plays, so the board starts with the answer already
    // awaited.
    game::A2QuestionManager::sm_bFirstHTP = false;
    game::A2QuestionManager::sm_bSecondHTP = false;
    WriteVoices({"GVNA197"});

    struct Step {
        game::GameSceneManager::GameMode mode;
        bool firstTimeLine;
    };
    // The activity-mode play before it does not use up the once-per-run line. The second story
    // play does not repeat it.
    Step const steps[] = {{game::GameSceneManager::eGameModeActivity, false},
                          {game::GameSceneManager::eGameModeStory, true},
                          {game::GameSceneManager::eGameModeStory, false}};
    for (Step const& step : steps) {
        SetMode(step.mode);
        Play();
        ForgetPlays();
        // Jumps straight into eFeedbackWa. RunToDone then drives the play to its end, and Played()
        // lists only the sounds started from here on.
        m_pScene->m_QuestionManager.SetState(kafw::QuestionManager::eFeedbackWa);
        ASSERT_TRUE(RunToDone());
        EXPECT_EQ(step.firstTimeLine ? Names{"GVNA197"} : Names{}, Played()) << step.mode;
        m_pScene.reset();
    }
}

}  // namespace
}  // namespace boardbench
