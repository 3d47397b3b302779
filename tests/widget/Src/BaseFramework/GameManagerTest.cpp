/*
 * Tests GameManager's frame loop, its starting values, the services that Initialize creates and
 * Destroy removes, and the assertions on missing inputs. LoggingState wraps GameState and writes
 * to the same log as the LoggingScene it holds, so a single vector shows the state's and the
 * scene's calls interleaved in order. A launched state takes effect over the following updates:
 * first enter, then transition, then ordinary updates that also run its scene stack.
 */
#include "widget/Src/BaseFramework/GameManager.h"

#include "tests/widget/WidgetTest.h"
#include "widget/Src/Base/ColorBlendTable.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/BaseFramework/GameState.h"
#include "widget/Src/BaseFramework/InputManager.h"
#include "widget/Src/ConfigSystem/CameraConfig.h"
#include "widget/Src/RenderSystem/RenderStateStack.h"
#include "widget/Src/RenderSystem/XFontManager.h"
#include "widget/Src/Texture/GLTextureManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using widgettest::LoggingScene;
typedef std::vector<std::string> Log;

// A state that logs its own calls to the same log as its scene.
class LoggingState : public GameState {
public:
    explicit LoggingState(Log& log) : m_log(log) {}
    // Each override logs before calling the base class, so its entry comes before anything the
    // base triggers, such as the scene's enter and update.
    void EnterState() override
    {
        m_log.push_back("State.Enter");
        GameState::EnterState();
    }
    void ExitState() override
    {
        m_log.push_back("State.Exit");
        GameState::ExitState();
    }
    bool ProcessTransition() override
    {
        m_log.push_back("State.Transition");
        return GameState::ProcessTransition();
    }
    void Update(float seconds) override
    {
        m_log.push_back("State.Update");
        GameState::Update(seconds);
    }

private:
    Log& m_log;
};

TEST(GameManager, EntersALaunchedStateThenTransitionsThenUpdatesIt)
{
    Log log;
    LoggingState state(log);
    LoggingScene scene("S", log);
    GameManager manager;
    EXPECT_FALSE(manager.needRender());
    manager.Update(0.02f);  // phase 0: nothing
    EXPECT_TRUE(log.empty());

    // LaunchState only records the state. The scene push is also queued, so nothing is logged
    // until the next Update.
    EXPECT_TRUE(manager.LaunchState(&state));
    state.PushScene(&scene, ERA_None);
    // Frame by frame: the first update enters the state and the second runs its transition. On the
    // third, the state updates, which enters and updates the queued scene. From then on, each
    // frame only updates.
    Log const expected[] = {
        {"State.Enter"},
        {"State.Transition"},
        {"State.Update", "S.Enter", "S.Update"},
        {"State.Update", "S.Update"},
    };
    for (Log const& frame : expected) {
        log.clear();
        manager.Update(0.02f);
        EXPECT_EQ(frame, log);
    }
    // needRender becomes true once the running state has a scene on its stack.
    EXPECT_TRUE(manager.needRender());
    EXPECT_EQ(&state, manager.GetCurrentState());

    // A second launch exits the running state first.
    LoggingState next(log);
    manager.LaunchState(&next);
    log.clear();
    manager.Update(0.02f);
    // The old state logs its exit before its base exits scene S, and the new state is entered
    // within the same update.
    EXPECT_EQ((Log{"State.Exit", "S.Exit", "State.Enter"}), log);
    EXPECT_FALSE(manager.needRender());  // the new state's stack is empty

    log.clear();
    // The running state's stack is empty, so exiting it logs only the state, and afterwards the
    // manager has no current state.
    manager.ExitState();
    EXPECT_EQ((Log{"State.Exit"}), log);
    EXPECT_EQ(nullptr, manager.GetCurrentState());
    // An update with no state must do nothing.
    manager.Update(0.02f);  // nothing left to run
}

TEST(GameManager, StartsUnfinishedWithExitCodeOneAndABlendTable)
{
    // Zeroing one entry first proves the constructor rebuilds the table: the entry reads 64 again
    // afterwards.
    gColorBlendTable[128][128] = 0;
    GameManager manager;
    EXPECT_EQ(0, manager.IsGameFinished());
    EXPECT_EQ(1, manager.GetExitCode());
    EXPECT_EQ(64, gColorBlendTable[128][128]);
    manager.SetGameFinished(1);
    EXPECT_EQ(1, manager.IsGameFinished());
}

class GameManagerServices : public widgettest::WidgetTest {};

TEST_F(GameManagerServices, InitializeCreatesAndDestroyRemovesEveryService)
{
    // Two rounds in one process show that Destroy sets every singleton pointer back to null. A
    // second Initialize can then create them again; a singleton asserts if it is created twice.
    for (int round = 0; round < 2; ++round) {  // a second start in the same process
        SCOPED_TRACE(round);
        GameManager manager;
        manager.Initialize();
        EXPECT_NE(nullptr, (Singleton<CameraConfig, Tag_Singleton_Manual>::sInstancePtr()));
        EXPECT_NE(nullptr, (Singleton<InputManager, Tag_Singleton_Manual>::sInstancePtr()));
        EXPECT_NE(nullptr, (Singleton<XFontManager, Tag_Singleton_Manual>::sInstancePtr()));
        EXPECT_NE(nullptr, (Singleton<GLTextureManager, Tag_Singleton_Manual>::sInstancePtr()));
        // Initialize leaves the render-state colour stack empty.
        EXPECT_TRUE(RenderStateStack::GetColorContainer().empty());

        manager.Destroy();
        EXPECT_EQ(nullptr, (Singleton<CameraConfig, Tag_Singleton_Manual>::sInstancePtr()));
        EXPECT_EQ(nullptr, (Singleton<InputManager, Tag_Singleton_Manual>::sInstancePtr()));
        EXPECT_EQ(nullptr, (Singleton<XFontManager, Tag_Singleton_Manual>::sInstancePtr()));
        EXPECT_EQ(nullptr, (Singleton<GLTextureManager, Tag_Singleton_Manual>::sInstancePtr()));
    }
}

TEST(GameManagerDeathTest, MissingStateStoreOrArchiveStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameManager manager;
    // On a fresh manager, each of these statements fails an assertion that names what is missing:
    // a null state, an unset media center, or an unset archiver.
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            manager.LaunchState(nullptr);
        },
        "Assertion failed: InState != 0");
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            manager.GetMediaCenter();
        },
        "Assertion failed: mMediaCenter");
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            manager.GetArchiver();
        },
        "Assertion failed: mArchiver");
}

}  // namespace
