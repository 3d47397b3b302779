/*
 * Tests GameState's scene stack. PushScene and PopScene only queue operations; the next Update
 * applies them in order and then updates the scenes. The reserved action given with a covering
 * scene decides whether the scene under it is still updated and drawn. The fixture's three
 * LoggingScenes share one log, and Frame and Draw clear it, run one update or render, and return
 * what was logged.
 */
#include "widget/Src/BaseFramework/GameState.h"

#include "tests/widget/WidgetTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using widgettest::LoggingScene;
typedef std::vector<std::string> Log;

class GameStateTest : public ::testing::Test {
protected:
    // log is declared before the scenes, so it already exists when each scene binds its reference
    // to it.
    GameStateTest() : a("A", log), b("B", log), c("C", log) {}

    // One frame of the state; the calls it made.
    Log Frame()
    {
        log.clear();
        state.Update(0.02f);
        return log;
    }
    Log Draw()
    {
        log.clear();
        state.Render();
        return log;
    }

    Log log;
    LoggingScene a, b, c;
    // state is declared last, so it is destroyed first, while the scenes it points at are still
    // alive.
    GameState state;
};

TEST_F(GameStateTest, PushEntersAndUpdatesTheNewSceneOnItsFrame)
{
    state.PushScene(&a, ERA_None);
    EXPECT_TRUE(log.empty());  // queued until the next update
    EXPECT_FALSE(state.needRender());
    // The queued push is applied, and the scene is entered and updated, all in the same frame.
    EXPECT_EQ((Log{"A.Enter", "A.Update"}), Frame());
    EXPECT_EQ(&a, state.GetCurrentTickScene());
    EXPECT_TRUE(state.needRender());
    EXPECT_EQ((Log{"A.Update"}), Frame());
}

TEST_F(GameStateTest, PushAndPopInOneFrameResumesAndUpdatesTheSceneBelow)
{
    state.PushScene(&a, ERA_None);
    Frame();
    state.PushScene(&b, ERA_None);
    state.PopScene();
    // Within one frame the queue runs in order. Pushing B suspends A and enters B; popping B exits
    // it and resumes A. Only then is the top scene, A, updated.
    EXPECT_EQ((Log{"A.Suspend", "B.Enter", "B.Exit", "A.Resume", "A.Update"}), Frame());
    EXPECT_EQ(&a, state.GetCurrentTickScene());
    EXPECT_EQ((Log{"A.Update"}), Frame());
}

TEST_F(GameStateTest, APopOnAnEmptyStackDropsTheRestOfTheFrame)
{
    state.PushScene(&a, ERA_None);
    Frame();
    state.PopScene();
    // This pop finds the stack empty. The failure drops the rest of the queue, so B's push is
    // never applied.
    state.PopScene();
    state.PushScene(&b, ERA_None);  // after the failed pop: discarded
    EXPECT_EQ((Log{"A.Exit"}), Frame());
    EXPECT_FALSE(state.needRender());
    EXPECT_EQ(&a, state.GetCurrentTickScene());  // keeps the exited scene
    EXPECT_EQ((Log{}), Frame());
}

TEST_F(GameStateTest, ScenesQueuedDuringAnUpdateWaitForTheNextFrame)
{
    struct PushingScene : LoggingScene {
        PushingScene(GameState& state, IScene& next, std::vector<std::string>& log) : LoggingScene("P", log), m_state(state), m_next(next) {}
        void Update(float seconds) override
        {
            LoggingScene::Update(seconds);
            // The push happens during an update, so it is queued for the next frame rather than
            // applied now.
            m_state.PushScene(&m_next, ERA_UpdateRender);
        }
        GameState& m_state;
        IScene& m_next;
    } pushing(state, b, log);
    state.PushScene(&pushing, ERA_None);
    EXPECT_EQ((Log{"P.Enter", "P.Update"}), Frame());
    // On the frame that applies the push, only B is updated, whatever its reserved action. The
    // reserved action only governs later frames.
    EXPECT_EQ((Log{"P.Suspend", "B.Enter", "B.Update"}), Frame());
}

TEST_F(GameStateTest, ACoveredSceneIsUpdatedAndDrawnByItsReservedAction)
{
    struct Case {
        EReservedAction action;
        Log update;
        Log draw;
    };
    Case const cases[] = {
        {ERA_None, {"B.Update"}, {"B.Render"}},
        {ERA_Update, {"A.Update", "B.Update"}, {"B.Render"}},
        {ERA_Render, {"B.Update"}, {"A.Render", "B.Render"}},
        {ERA_UpdateRender, {"A.Update", "B.Update"}, {"A.Render", "B.Render"}},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(testing::Message() << "reserved action " << test.action);
        // Each case uses a fresh GameState so stacks do not carry over. The scenes a and b are
        // reused, so ExitState at the end of each case exits both.
        GameState fresh;
        log.clear();
        fresh.PushScene(&a, ERA_None);
        fresh.Update(0.02f);
        fresh.PushScene(&b, test.action);
        // This frame applies B's push and is left unchecked; the next frame shows the reserved
        // action at work.
        fresh.Update(0.02f);
        log.clear();
        fresh.Update(0.02f);
        EXPECT_EQ(test.update, log);  // bottom first
        log.clear();
        fresh.Render();
        EXPECT_EQ(test.draw, log);    // top last
        fresh.ExitState();
    }
}

TEST_F(GameStateTest, ExitStateExitsEveryScenesTopFirstAndForgetsTheQueue)
{
    state.PushScene(&a, ERA_None);
    state.PushScene(&b, ERA_None);
    state.PushScene(&c, ERA_None);
    Frame();
    state.PushScene(&a, ERA_None);  // still queued
    log.clear();
    state.ExitState();
    // Scenes exit from the top down, and the queued push is discarded, so the next frame logs
    // nothing.
    EXPECT_EQ((Log{"C.Exit", "B.Exit", "A.Exit"}), log);
    EXPECT_EQ(nullptr, state.GetCurrentTickScene());
    EXPECT_FALSE(state.needRender());
    EXPECT_EQ((Log{}), Frame());
}

TEST_F(GameStateTest, ResolveOptTakesTheFrontOperation)
{
    // Each unit carries a scene, its reserved action and the operation; ResolveOpt acts on the
    // front unit only.
    std::list<GameState::OptSeqUnit> ops;
    EXPECT_FALSE(state.ResolveOpt(ops));
    ops.push_back({nullptr, ERA_None, GameState::EOC_Pop});
    // The failed pop is still removed from the list, and the call returns false, as it does for an
    // empty list.
    EXPECT_FALSE(state.ResolveOpt(ops));  // a pop with nothing to pop
    EXPECT_TRUE(ops.empty());
    ops.push_back({&a, ERA_Render, GameState::EOC_Push});
    EXPECT_TRUE(state.ResolveOpt(ops));
    EXPECT_TRUE(ops.empty());
}

}  // namespace
