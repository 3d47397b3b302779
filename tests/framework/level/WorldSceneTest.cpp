/*
 * Tests kafw::WorldScene through TestWorldScene. That subclass wires its own agent engine plus a
 * world and an overlay animation engine into the context pool, supplies one view, and logs each
 * hook it overrides. For each test, the fixture writes a level with LevelTextWriter, loads it into
 * a new scene, and moves the camera with ViewLeftAt, which also calls TransitionArenas. The tests
 * cover arena numbering and loading, the scroll limits, when the current arena switches, and
 * GotoNextArena and forced transitions. They also cover wrapping of the arena number, the game
 * lock, the foreground file pair, draw order and GL state, and debug input that skips arenas.
 */
#include "framework/level/UtilityAgentFactories.h"
#include "framework/level/Widget.h"
#include "framework/level/WorldScene.h"

#include "engine/core/AgentContext.h"
#include "engine/core/AgentEngine.h"
#include "engine/core/AnimationContext.h"
#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "engine/graphics2d/Animation.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "platform/control/PlatformControl.h"
#include "tests/framework/level/LevelSceneFixture.h"
#include "tests/support/TiledBackgroundWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace leveltest {
namespace {

typedef kafw::WorldScene::Fixed Fixed;
using testsupport::LevelTextWriter;

class TestWorldView : public kafw::WorldSceneView {
public:
    explicit TestWorldView(kafw::WorldScene& scene) : kafw::WorldSceneView(scene) {}
    // The view draws by handing itself to the scene, so a call to m_View.Draw runs the scene's
    // whole draw order.
    void Draw() override { m_Scene.Draw(*this); }
};

// Logs its drawing under a name.
class DrawLogAnimation : public ka::Animation {
public:
    // The log is held by reference, so it must outlive the animation. In the draw test, both the
    // log and the animation live inside the scene's scope.
    DrawLogAnimation(agenttest::Log& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    // Updates are ignored, so only draws reach the log.
    void Update(std::uint32_t) override {}
    void Draw() override { m_Log.push_back(m_Name); }

private:
    agenttest::Log& m_Log;
    std::string m_Name;
};

// A world scene with an agent engine, a world and an overlay animation
// engine, one view, and a log of its hooks.
class TestWorldScene : public kafw::WorldScene {
public:
    // The contexts hold the addresses of the member engines. The body points the base class's
    // context pool at them: agents at m_Engine, the first animation context at the world engine
    // and the second at the overlay engine. The draw-order test depends on that split.
    TestWorldScene()
        : kafw::WorldScene(9u),
          m_AgentContext{&m_Engine},
          m_WorldContext{&m_World, nullptr},
          m_OverlayContext{&m_Overlay, nullptr},
          m_View(*this)
    {
        m_ContextPool.m_pAgents = &m_AgentContext;
        m_ContextPool.m_pAnimation = &m_WorldContext;
        m_ContextPool.m_pSecondAnimation = &m_OverlayContext;
    }
    // Unloading here runs while the member engines and contexts still exist. They are destroyed
    // before the base destructor runs.
    ~TestWorldScene() override { UnloadLevel(); }

    std::uint32_t GetNumViews() override { return 1u; }
    ka::Window* GetView(std::uint32_t) override { return &m_View; }
    void OnNoNextArena() override { m_Log.push_back("no next arena"); }
    void OnSceneEnter() override { m_Log.push_back("enter"); }
    void RegisterFactories() override
    {
        // Logging each call lets the load tests check that repeated loads do not run the hooks
        // again.
        m_Log.push_back("factories");
        // Each LoadLevel asks again: a factory registered twice would be dropped, not deleted.
        if (m_AgentFactoryManager.GetFactory(kafw::WidgetFactory::kElementTypeId) == nullptr) {
            m_AgentFactoryManager.Register(new kafw::WidgetFactory());
        }
    }
    void PreLoadAssets() override { m_Log.push_back("preload"); }
    void ArenaTransitionOccurred() override { m_Log.push_back("transition"); }
    void DrawBackgrounds(kafw::WorldSceneView& view) override
    {
        // The entry is logged before the base draws, so the draw-order test sees "backgrounds"
        // ahead of the animations.
        m_Log.push_back("backgrounds");
        kafw::WorldScene::DrawBackgrounds(view);
    }

    ka::AgentEngine m_Engine;
    ka::AnimationEngine m_World;
    ka::AnimationEngine m_Overlay;
    ka::AgentContext m_AgentContext;
    ka::AnimationContext m_WorldContext;
    ka::AnimationContext m_OverlayContext;
    TestWorldView m_View;
    // Shared by the scene's hooks and by any DrawLogAnimation the tests create.
    agenttest::Log m_Log;
};

class WorldSceneTest : public LevelSceneTest {
protected:
    void TearDown() override
    {
        // The scene is released first, so its unload runs while the base fixture's state still
        // exists.
        m_pWorld.reset();
        LevelSceneTest::TearDown();
    }

    // A global arena and arenas 0 to 2, each 400 wide from x = 0 (the first
    // starts left of 0).
    static LevelTextWriter ThreeArenas()
    {
        // The arguments read as left, right, top, bottom. Arena 0 starts at -10 with a top of 5,
        // and arena 1's bottom of 250 is what GetLimitBottom reports after a switch to it.
        return LevelTextWriter()
            .AddArena(LevelTextWriter::kGlobal, 0, 1200, 0, 240)
            .AddArena(LevelTextWriter::kArena, -10, 400, 5, 240)
            .AddArena(LevelTextWriter::kArena, 400, 800, 0, 250)
            .AddArena(LevelTextWriter::kArena, 800, 1200, 0, 260);
    }

    TestWorldScene& Load(LevelTextWriter const& level)
    {
        SaveLevel(level, "World");
        // Each call writes World.fun again and replaces m_pWorld, so ViewLeftAt always acts on the
        // scene returned last.
        m_pWorld.reset(new TestWorldScene());
        m_pWorld->LoadLevel(LevelFolder() + "/World.fun");
        return *m_pWorld;
    }

    // Puts the view's left edge at x (the screen is 320 wide) and transitions.
    void ViewLeftAt(int x)
    {
        // The camera is snapped to the view's center, so, for example, ViewLeftAt(400) puts it at
        // x = 560.
        m_pWorld->m_View.GetCamera().SnapToPosition(ka::Vector3(Fixed(x + 160), Fixed(120), Fixed()));
        m_pWorld->TransitionArenas(m_pWorld->m_View);
    }

    std::unique_ptr<TestWorldScene> m_pWorld;
};

TEST_F(WorldSceneTest, TheLevelFillsNumberedArenasAndTheGlobalArenaJoinsTheEngine)
{
    // The level also carries a string table and a chunk with the unknown id 12345. Loading skips
    // that chunk, yet the strings are still found by id.
    TestWorldScene& scene = Load(ThreeArenas().AddStringTable({"zero", "one"}).AddUnknown(12345u, "skipped"));
    ASSERT_TRUE(scene.IsLevelLoaded());
    ASSERT_EQ(scene.GetArenaCount(), 3u);
    for (std::int32_t i = 0; i < 3; ++i) {
        ASSERT_NE(scene.GetArena(i), nullptr);
        EXPECT_EQ(scene.GetArena(i)->GetArenaIndex(), i);
        EXPECT_EQ(scene.FindArenaIndex(scene.GetArena(i)), i);
        // Numbered arenas stay unloaded until InitCurrentArenas. Only the global arena loads at
        // once and joins the agent engine, with an arena index of -1.
        EXPECT_FALSE(scene.GetArena(i)->IsLoaded());
    }
    EXPECT_EQ(scene.FindArenaIndex(scene.GetGlobalArena()), -1);
    ASSERT_NE(scene.GetGlobalArena(), nullptr);
    EXPECT_TRUE(scene.GetGlobalArena()->IsLoaded());
    EXPECT_TRUE(scene.m_Engine.ContainsAgent(scene.GetGlobalArena()));
    EXPECT_EQ(scene.GetStringById(1u), "one");
    // Loading runs RegisterFactories and then PreLoadAssets, once each.
    EXPECT_EQ(scene.m_Log, (agenttest::Log{"factories", "preload"}));
}

TEST_F(WorldSceneTest, AnArenaHoldsTheWidgetsItsEntriesName)
{
    LevelTextWriter::Arena first;
    first.right = 400;
    first.bottom = 240;
    // The widget entry is at (100, 50) and takes its width from the Volume width key.
    first.entries = {{kafw::WidgetFactory::kElementTypeId, 100, 50, {{kafw::Volume::kKeyWidth, 32u}}}};
    TestWorldScene& scene = Load(LevelTextWriter().AddArena(LevelTextWriter::kArena, first));
    scene.InitCurrentArenas();
    kafw::Arena* const arena = scene.GetCurrentArena();
    ASSERT_NE(arena, nullptr);
    ASSERT_EQ(arena->GetAgentCount(), 1u);
    // The arena's only agent has id 0 and has the arena as its parent.
    kafw::Widget* const widget = dynamic_cast<kafw::Widget*>(arena->GetAgentById(0u));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetParent(), arena);
    EXPECT_EQ(widget->GetWidth(), Fixed(32));
    EXPECT_EQ(widget->GetPosition(), ka::Vector3(Fixed(100), Fixed(50), Fixed()));
}

TEST_F(WorldSceneTest, LoadingTwiceReadsTheFileOnceAndUnloadingEmptiesTheScene)
{
    TestWorldScene& scene = Load(ThreeArenas());
    // A second load of the same file leaves the arenas and the hook log unchanged.
    scene.LoadLevel(LevelFolder() + "/World.fun");
    EXPECT_EQ(scene.GetArenaCount(), 3u);
    EXPECT_EQ(scene.m_Log, (agenttest::Log{"factories", "preload"}));

    scene.InitCurrentArenas();
    // Unloading clears the arenas, the global and current arenas, and every agent in the engine. A
    // later load of the same file works again.
    scene.UnloadLevel();
    EXPECT_FALSE(scene.IsLevelLoaded());
    EXPECT_EQ(scene.GetArenaCount(), 0u);
    EXPECT_EQ(scene.GetGlobalArena(), nullptr);
    EXPECT_EQ(scene.GetCurrentArena(), nullptr);
    EXPECT_EQ(scene.m_Engine.GetAgentCount(), 0u);
    scene.LoadLevel(LevelFolder() + "/World.fun");
    EXPECT_EQ(scene.GetArenaCount(), 3u);
}

// Arenas 0 and 1 load first; the limit reaches into arena 1 only once arena 0 is done.
TEST_F(WorldSceneTest, TheRightLimitIsTheCurrentArenasUntilItIsDone)
{
    TestWorldScene& scene = Load(ThreeArenas());
    // Only arena 0 and its next arena, arena 1, are loaded, and arena 1 is in the agent engine.
    scene.InitCurrentArenas();
    EXPECT_EQ(scene.GetCurrentArena(), scene.GetArena(0));
    EXPECT_EQ(scene.GetNextArena(), scene.GetArena(1));
    EXPECT_EQ(scene.GetLastCurrentArena(), scene.GetArena(0));
    EXPECT_TRUE(scene.GetArena(0)->IsLoaded());
    EXPECT_TRUE(scene.GetArena(1)->IsLoaded());
    EXPECT_FALSE(scene.GetArena(2)->IsLoaded());
    EXPECT_TRUE(scene.m_Engine.ContainsAgent(scene.GetArena(1)));
    EXPECT_EQ(scene.GetLimitLeft(), Fixed(0)) << "a negative left is cut to 0";
    EXPECT_EQ(scene.GetLimitTop(), Fixed(5));
    // Before any transition, the limits use arena 0's top of 5, a left cut to 0, and arena 1's
    // right of 800.
    EXPECT_EQ(scene.GetLimitRight(), Fixed(800));

    ViewLeftAt(0);
    // After a transition, the limits are arena 0's own: left -10 and right 400.
    EXPECT_EQ(scene.GetLimitLeft(), Fixed(-10));
    EXPECT_EQ(scene.GetLimitRight(), Fixed(400));
    EXPECT_FALSE(scene.GetArena(0)->IsDone());

    scene.m_Engine.Update(0u);  // no guard in arena 0: it is done
    ASSERT_TRUE(scene.GetArena(0)->IsDone());
    ViewLeftAt(0);
    // Once arena 0 is done, the right limit extends to arena 1's 800 while arena 0 stays current.
    EXPECT_EQ(scene.GetLimitRight(), Fixed(800));
    EXPECT_EQ(scene.GetCurrentArena(), scene.GetArena(0));
}

TEST_F(WorldSceneTest, TheSwitchComesWhenTheViewsLeftEdgeReachesTheRightBound)
{
    struct Case {
        char const* what;
        int viewLeft;
        bool switched;
    };
    // Arena 0's right bound is 400. A view left edge of 399 keeps arena 0, while 400 or more
    // switches to arena 1.
    Case const cases[] = {
        {"one short", 399, false},
        {"exactly on the bound", 400, true},
        {"past it", 420, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads a fresh scene, so a switch in one case cannot carry into the next.
        TestWorldScene& scene = Load(ThreeArenas());
        scene.InitCurrentArenas();
        kafw::Arena* const first = scene.GetArena(0);
        ViewLeftAt(c.viewLeft);
        if (!c.switched) {
            EXPECT_EQ(scene.GetCurrentArena(), first);
            EXPECT_EQ(scene.GetCurrentArenaNumber(), 0u);
            continue;
        }
        EXPECT_EQ(scene.GetCurrentArenaNumber(), 1u);
        EXPECT_EQ(scene.GetCurrentArena(), scene.GetArena(1));
        EXPECT_EQ(scene.GetLastCurrentArena(), scene.GetArena(1));
        EXPECT_EQ(scene.GetNextArena(), scene.GetArena(2));
        EXPECT_TRUE(scene.GetArena(2)->IsLoaded());
        EXPECT_TRUE(scene.m_Engine.ContainsAgent(scene.GetArena(2)));
        // After the switch, arena 0 is unloaded and out of the engine, and arena 2 is loaded as
        // the new next arena.
        EXPECT_FALSE(first->IsLoaded());
        EXPECT_FALSE(scene.m_Engine.ContainsAgent(first));
        EXPECT_EQ(scene.GetLimitLeft(), Fixed(400));
        EXPECT_EQ(scene.GetLimitRight(), Fixed(800));
        // The limits become arena 1's own bounds: 400 to 800, bottom 250.
        EXPECT_EQ(scene.GetLimitBottom(), Fixed(250));
        EXPECT_EQ(scene.m_Log.back(), "transition");
    }
}

TEST_F(WorldSceneTest, GotoNextArenaRequestsTheSwitchOrReportsTheLastArena)
{
    TestWorldScene& scene = Load(ThreeArenas());
    scene.InitCurrentArenas();
    // The request only sets a flag. The switch happens at the next transition, even with the view
    // still at 0, and that transition clears the flag.
    scene.GotoNextArena();
    EXPECT_TRUE(scene.IsNextArenaRequested());
    ViewLeftAt(0);
    EXPECT_FALSE(scene.IsNextArenaRequested());
    EXPECT_EQ(scene.GetCurrentArenaNumber(), 1u);

    // A forced transition also switches at a view left edge of 0 and is cleared afterwards. This
    // one reaches arena 2, which has no next arena.
    scene.SetForcedTransition(true);
    ViewLeftAt(0);
    EXPECT_FALSE(scene.IsForcedTransition());
    EXPECT_EQ(scene.GetCurrentArenaNumber(), 2u);
    EXPECT_EQ(scene.GetNextArena(), nullptr);

    scene.m_Log.clear();
    // At the last arena, the request is not kept and the OnNoNextArena hook runs instead.
    scene.GotoNextArena();
    EXPECT_FALSE(scene.IsNextArenaRequested());
    EXPECT_EQ(scene.m_Log, (agenttest::Log{"no next arena"}));
    ViewLeftAt(5000);
    EXPECT_EQ(scene.GetCurrentArenaNumber(), 2u) << "nothing after the last arena";
    // With no arena after it, the right limit stays at arena 2's right of 1200 even for a view far
    // past it.
    EXPECT_EQ(scene.GetLimitRight(), Fixed(1200));
}

TEST_F(WorldSceneTest, ACurrentNumberAtTheCountWrapsToTheFirstArena)
{
    TestWorldScene& scene = Load(ThreeArenas());
    // A number equal to the arena count (3) wraps to arena 0 when InitCurrentArenas runs.
    scene.SetCurrentArenaNumber(3u);
    scene.InitCurrentArenas();
    EXPECT_EQ(scene.GetCurrentArenaNumber(), 0u);
    EXPECT_EQ(scene.GetCurrentArena(), scene.GetArena(0));

    // Number 2 selects the last arena, which has no next arena, so the right limit is its own
    // 1200.
    scene.SetCurrentArenaNumber(2u);
    scene.InitCurrentArenas();
    EXPECT_EQ(scene.GetCurrentArena(), scene.GetArena(2));
    EXPECT_EQ(scene.GetNextArena(), nullptr);
    EXPECT_EQ(scene.GetLimitRight(), Fixed(1200));
}

TEST_F(WorldSceneTest, ALevelWithoutArenasKeepsNoCurrentArena)
{
    // The level has only a global arena and no numbered arenas.
    TestWorldScene& scene = Load(LevelTextWriter().AddArena(LevelTextWriter::kGlobal, 0, 1200, 0, 240));
    scene.InitCurrentArenas();
    EXPECT_TRUE(Printed("no \"Arena\" chunk"));
    EXPECT_EQ(scene.GetCurrentArena(), nullptr);
    EXPECT_EQ(scene.GetNextArena(), nullptr);
    ViewLeftAt(1000);
    scene.GotoNextArena();
    EXPECT_EQ(scene.GetCurrentArena(), nullptr);
    // With no current arena, the right limit stays 0 and GotoNextArena only reports through the
    // hook.
    EXPECT_EQ(scene.GetLimitRight(), Fixed(0));
    EXPECT_EQ(scene.m_Log.back(), "no next arena");
}

TEST_F(WorldSceneTest, TheGameLockHasOneHolderAndOnlyItReleases)
{
    TestWorldScene& scene = Load(ThreeArenas());
    auto const holder = [](std::uint32_t h) { return static_cast<kafw::LockHolder::eLockHolder>(h); };
    for (std::uint32_t h : {0u, 1u, 2u, 7u}) {
        // While the lock is free, every holder value may update, including 7.
        EXPECT_TRUE(scene.HasPermissionToUpdate(holder(h))) << "free: " << h;
    }
    scene.AcquireGameLock(holder(1u));
    // The second acquire is ignored: the first holder, 1, keeps the lock.
    scene.AcquireGameLock(holder(3u));
    EXPECT_EQ(scene.GetLockHolder(), holder(1u));
    EXPECT_TRUE(scene.HasPermissionToUpdate(holder(1u)));
    EXPECT_FALSE(scene.HasPermissionToUpdate(holder(2u)));

    // While holder 1 has the lock, Update does not advance the stopwatch.
    scene.Update(40u);
    EXPECT_EQ(scene.GetStopWatch().m_uElapsedMs, 0u) << "the play time waits for the holder";
    // A release by a holder that does not have the lock is ignored.
    scene.ReleaseGameLock(holder(3u));
    EXPECT_EQ(scene.GetLockHolder(), holder(1u));
    scene.ReleaseGameLock(holder(1u));
    EXPECT_EQ(scene.GetLockHolder(), kafw::LockHolder::eLockHolderNone);
    scene.Update(40u);
    scene.AcquireGameLock(kafw::LockHolder::eLockHolderUpdate);
    scene.Update(10u);
    // The 40 ms update while the lock is free and the 10 ms update under eLockHolderUpdate are
    // both counted: 40 + 10 = 50 ms over 2 frames.
    EXPECT_EQ(scene.GetStopWatch().m_uElapsedMs, 50u);
    EXPECT_EQ(scene.GetStopWatch().m_uFrameCount, 2u);
}

TEST_F(WorldSceneTest, TheForegroundLoadsOnlyWhenBothOfItsFilesExist)
{
    testsupport::TiledBackgroundWriter picture(4, 4);
    picture.SetTile(0, 0, testsupport::TiledBackgroundWriter::SolidTile(0xf801u));
    // The "Back" background is written once. Each case below saves Back_FG again and then deletes
    // whichever of its two files the case leaves out.
    ASSERT_TRUE(picture.Save(LevelFolder(), "Back"));
    struct Case {
        char const* what;
        bool index;
        bool data;
    };
    Case const cases[] = {{"neither", false, false}, {"index only", true, false}, {"data only", false, true},
                          {"both", true, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(picture.Save(LevelFolder(), "Back_FG"));
        if (!c.index) {
            std::remove((LevelFolder() + "/Back_FG.til").c_str());
        }
        if (!c.data) {
            std::remove((LevelFolder() + "/Back_FG-tiled.tex").c_str());
        }
        TestWorldScene& scene = Load(ThreeArenas());
        scene.LoadBackgrounds("Back");
        // A foreground is reported only when both Back_FG.til and Back_FG-tiled.tex exist.
        EXPECT_EQ(scene.HasForeground(), c.index && c.data);
    }
}

TEST_F(WorldSceneTest, DrawsBackgroundsWorldForegroundThenOverlayWithTheAlphaTestOff)
{
    testsupport::TiledBackgroundWriter picture(4, 4);
    picture.SetTile(0, 0, testsupport::TiledBackgroundWriter::SolidTile(0xf801u));
    ASSERT_TRUE(picture.Save(LevelFolder(), "Back"));
    ASSERT_TRUE(picture.Save(LevelFolder(), "Back_FG"));
    TestWorldScene& scene = Load(ThreeArenas());
    scene.LoadBackgrounds("Back");
    ASSERT_TRUE(scene.HasForeground());
    DrawLogAnimation world(scene.m_Log, "world");
    DrawLogAnimation overlay(scene.m_Log, "overlay");
    scene.m_World.AddAnimation(&world);
    // The engines keep the addresses of these stack objects, so the animations are removed again
    // before the test ends.
    scene.m_Overlay.AddAnimation(&overlay);
    // The log is cleared so the check below sees only the draw.
    scene.m_Log.clear();

    scene.m_View.Update(0u);
    scene.UpdateBackgrounds(scene.m_View);
    scene.m_View.Draw();
    // The foreground logs nothing, so the order shows backgrounds, then the world animation, then
    // the overlay.
    EXPECT_EQ(scene.m_Log, (agenttest::Log{"backgrounds", "world", "overlay"}));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLfloat reference = 0.0f;
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    // After drawing, the alpha and depth tests are off and the alpha reference is left at 0.01.
    EXPECT_NEAR(reference, 0.01f, 0.0001f);
    scene.m_World.RemoveAnimation(&world);
    scene.m_Overlay.RemoveAnimation(&overlay);
}

TEST_F(WorldSceneTest, EnteringClearsTheControllerAndTheDebugPairSkipsArenas)
{
    TestWorldScene& scene = Load(ThreeArenas());
    scene.InitCurrentArenas();
    scene.Enter();
    EXPECT_EQ(scene.m_Log.back(), "enter");
    // Each frame sets the buttons, advances the clock by 50, updates the host and the input, and
    // returns whether HandleInput took the input.
    auto frame = [&scene](std::uint32_t buttons) {
        PlatformControl::SetButtons(buttons);
        PlatformControl::AdvanceClock(50);
        ka::GameHost::s_pGameHost->Update();
        ka::Input::s_pInput->Update(0);
        return scene.HandleInput(scene.m_View);
    };
    struct Case {
        char const* what;
        bool cheats;
        std::uint32_t buttons;
        bool taken;
        char const* logged;
    };
    // Without cheats, or without the 0x40 bit, the input is not taken. With cheats, 0x40 plus 0x8
    // sets the next-arena request, and 0x40 plus 0x4 is taken and logs "no next arena".
    Case const cases[] = {
        {"no cheats", false, 0x40u | 0x8u, false, ""},
        {"no shoulder", true, 0x8u, false, ""},
        {"next arena", true, 0x40u | 0x8u, true, ""},
        {"no next arena", true, 0x40u | 0x4u, true, "no next arena"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        PlatformControl::SetCheatsEnabled(c.cheats);
        scene.m_Log.clear();
        // A frame holding only the 0x40 bit comes before the frame with the case's full buttons.
        frame(c.buttons & 0x40u);
        EXPECT_EQ(frame(c.buttons), c.taken);
        EXPECT_EQ(scene.IsNextArenaRequested(), c.taken && (c.buttons & 0x8u) != 0u);
        EXPECT_EQ(scene.m_Log.empty() ? std::string() : scene.m_Log.back(), c.logged);
        frame(0u);
        // Releasing the buttons and then transitioning uses up any pending request, so the next
        // case starts without one.
        ViewLeftAt(0);  // a request is taken by the next transition
    }
    // Cheats are switched off again so the setting does not carry into other tests.
    PlatformControl::SetCheatsEnabled(false);
}

}  // namespace
}  // namespace leveltest
