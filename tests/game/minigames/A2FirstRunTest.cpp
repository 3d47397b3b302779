// What the memory match remembers for the rest of a program run, in a process
// of its own: function-local and class flags that start set at program start.
#include "game/minigames/A2QuestionManager.h"

#include "game/minigames/A2Scene.h"
#include "tests/support/BoardBench.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace boardbench {
namespace {

typedef std::vector<std::string> Names;

class A2FirstRunTest : public BoardBench {};

TEST_F(A2FirstRunTest, OnlyTheRunsFirstStoryModeTimeOutAddsTheFirstTimeLine)
{
    std::srand(5);
    EXPECT_TRUE(game::A2QuestionManager::sm_bFirstHTP);
    EXPECT_TRUE(game::A2QuestionManager::sm_bSecondHTP);
    game::A2QuestionManager::sm_bFirstHTP = false;
    game::A2QuestionManager::sm_bSecondHTP = false;
    WriteVoices({"GVNA197"});

    struct Step {
        game::GameSceneManager::GameMode mode;
        bool firstTimeLine;
    };
    Step const steps[] = {{game::GameSceneManager::eGameModeActivity, false},
                          {game::GameSceneManager::eGameModeStory, true},
                          {game::GameSceneManager::eGameModeStory, false}};
    for (Step const& step : steps) {
        SetMode(step.mode);
        Play();
        ForgetPlays();
        m_pScene->m_QuestionManager.SetState(kafw::QuestionManager::eFeedbackWa);
        ASSERT_TRUE(RunToDone());
        EXPECT_EQ(step.firstTimeLine ? Names{"GVNA197"} : Names{}, Played()) << step.mode;
        m_pScene.reset();
    }
}

}  // namespace
}  // namespace boardbench
