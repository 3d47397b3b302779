/*
 * Loads level files written by LevelTextWriter into a TestScrollerScene and checks what each chunk
 * becomes: global, automatic and indexed arenas, the string table, paths, and wall, ladder and
 * pass-through hulls with their pools and owning agents. Further tests cover where loading stops,
 * the screen-sized fallback world, the order of a frame's agent, animation and physics updates,
 * touch and debug-button input through the scroller view, unload and reload, and the scrolling
 * background as drawn through GL. Each level is saved before the scene that reads it is entered.
 */
#include "framework/level/ScrollerScene.h"

#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "engine/graphics2d/Animation.h"
#include "engine/physics/AbstractConstraint.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/Particle.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/SceneManager.h"
#include "framework/level/LadderAgent.h"
#include "framework/level/PassThroughAgent.h"
#include "framework/level/SpawnPoint.h"
#include "framework/level/WallAgent.h"
#include "platform/control/PlatformControl.h"
#include "tests/framework/level/LevelSceneFixture.h"
#include "tests/support/TiledBackgroundWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace leveltest {
namespace {

// 16.16 fixed point on long, the layout of the engine values compared below.
typedef ka::FixedPoint<long, 16u> Fixed;
using testsupport::LevelTextWriter;

// Counts its passes: one per solver iteration of each physics step.
class CountingConstraint : public ka::AbstractConstraint {
public:
    // Resolve only counts and moves neither particle, so positions in the physics test come from
    // the steps alone.
    CountingConstraint(ka::Particle& a, ka::Particle& b) : ka::AbstractConstraint(a, b, Fixed(1)) {}
    void resolve() override { ++m_iPasses; }
    int m_iPasses = 0;
};

// Logs its updates under a name.
class LoggingAnimation : public ka::Animation {
public:
    LoggingAnimation(agenttest::Log& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    void Update(std::uint32_t) override { m_Log.push_back(m_Name); }
    // Draws nothing, so it can sit in either animation engine.
    void Draw() override {}

private:
    agenttest::Log& m_Log;
    std::string m_Name;
};

class ScrollerSceneTest : public LevelSceneTest {};

TEST_F(ScrollerSceneTest, GlobalOnlyLevelSetsTheWorldAndClampsTheCamera)
{
    // The numbers after the chunk id are left, right, top and bottom, as the getters below read
    // them back.
    SaveLevel(LevelTextWriter().AddArena(LevelTextWriter::kGlobal, 0, 4000, 0, 480));
    TestScrollerScene& scene = Enter();

    kafw::Arena* const global = scene.GetMainArena();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->GetLeft(), 0);
    EXPECT_EQ(global->GetRight(), 4000);
    EXPECT_EQ(global->GetTop(), 0);
    EXPECT_EQ(global->GetBottom(), 480);
    EXPECT_EQ(global->GetAgentCount(), 0u);
    EXPECT_TRUE(global->IsLoaded());
    // The global arena is loaded and runs as an agent of the scene.
    EXPECT_TRUE(scene.GetAgentEngine().ContainsAgent(global));
    EXPECT_TRUE(Printed("Setting world boundaries (0,0) (4000,480)"));
    ka::Camera const& camera = scene.GetScrollerView().GetCamera();
    EXPECT_TRUE(camera.IsClamping());
    // The camera is clamped to exactly the world rectangle.
    EXPECT_TRUE(camera.GetClampExtents() == ka::Rectangle(Fixed(0), Fixed(0), Fixed(4000), Fixed(480)));
    EXPECT_TRUE(scene.IsLevelLoaded());
}

TEST_F(ScrollerSceneTest, EveryChunkReachesItsReader)
{
    LevelTextWriter::PathRecord path;
    path.points = {{0, 0, 1, 0, 0, 0}, {100, 0, 1, 0, 0, 100}};
    LevelTextWriter level;
    // Two indexed arenas around the global and automatic ones, three paths each 100 long and two
    // pass-through shapes, so the counts show every record was read.
    level.AddArena(LevelTextWriter::kArena, 1, 2, 3, 4)
        .AddArena(LevelTextWriter::kGlobal, 0, 999, 0, 239)
        .AddArena(LevelTextWriter::kAutomaticArena, 0, 999, 0, 239)
        .AddArena(LevelTextWriter::kArena, 5, 6, 7, 8)
        .AddStringTable({"first line", "second"})
        .AddPaths({path, path, path})
        .AddGeometry(LevelTextWriter::kWall, 0, {{{0, 400}, {800, 400}, {800, 480}, {0, 480}}})
        .AddGeometry(LevelTextWriter::kLadder, 0, {{{0, 0}, {10, 0}, {10, 90}, {0, 90}}})
        .AddGeometry(LevelTextWriter::kPassThrough, 0,
                     {{{0, 0}, {10, 0}, {10, 5}, {0, 5}}, {{20, 0}, {30, 0}, {30, 5}, {20, 5}}});
    SaveLevel(level);
    TestScrollerScene& scene = Enter();

    ASSERT_NE(scene.GetMainArena(), nullptr);
    EXPECT_EQ(scene.GetMainArena()->GetRight(), 999);
    ASSERT_NE(scene.GetAutomaticArena(), nullptr);
    EXPECT_TRUE(scene.GetAgentEngine().ContainsAgent(scene.GetAutomaticArena()));
    // Only the kArena chunks are indexed, numbered 0 and 1 in file order.
    ASSERT_EQ(scene.GetArenaCount(), 2u);
    EXPECT_EQ(scene.GetArena(0)->GetLeft(), 1);
    EXPECT_EQ(scene.GetArena(0)->GetArenaIndex(), 0);
    EXPECT_EQ(scene.GetArena(1)->GetLeft(), 5);
    EXPECT_EQ(scene.GetArena(1)->GetArenaIndex(), 1);
    EXPECT_FALSE(scene.GetArena(0)->IsLoaded()) << "indexed arenas are left to the derived scene";
    EXPECT_FALSE(scene.GetAgentEngine().ContainsAgent(scene.GetArena(0)));
    ASSERT_EQ(scene.GetStringTable().GetCount(), 2u);
    EXPECT_EQ(scene.GetStringTable().GetString(0), "first line");
    ASSERT_EQ(scene.GetPathCount(), 3u);
    EXPECT_EQ(scene.GetPaths()[2].GetArcLength(), Fixed(100));
    // Each shape becomes one hull in its geometry and one in its named collision pool.
    EXPECT_EQ(scene.GetWallGeometry().GetHulls().size(), 1u);
    EXPECT_EQ(scene.GetLadderGeometry().GetHulls().size(), 1u);
    EXPECT_EQ(scene.GetPassThroughGeometry().GetHulls().size(), 2u);
    EXPECT_EQ(HullsIn("Wall"), 1u);
    EXPECT_EQ(HullsIn("Ladder"), 1u);
    EXPECT_EQ(HullsIn("PassThrough"), 2u);
    ASSERT_NE(kafw::WallAgent::s_wallInstance, nullptr);
    // Hulls of each kind are owned by one shared agent, reached through its static instance
    // pointer.
    EXPECT_EQ(scene.GetWallGeometry().GetHulls()[0]->GetOwner(), kafw::WallAgent::s_wallInstance);
    EXPECT_EQ(scene.GetLadderGeometry().GetHulls()[0]->GetOwner(), kafw::LadderAgent::s_ladderInstance);
    EXPECT_EQ(scene.GetPassThroughGeometry().GetHulls()[1]->GetOwner(), kafw::PassThroughAgent::s_Instance);
}

// Where the loading goes on and where it stops.
TEST_F(ScrollerSceneTest, UnknownIdsSkipOneTokenAndANonNumberEndsTheLoading)
{
    struct Case {
        char const* name;
        LevelTextWriter level;
        bool global;
        std::uint32_t arenas;
    };
    // An unknown id with one token after it is skipped and the global arena behind it still loads;
    // a bare word where an id belongs stops the load, losing the indexed arena after it; a letter
    // inside the global chunk stops the load there, leaving no global arena but keeping the
    // indexed one read before it.
    std::vector<Case> const cases = {
        {"unknown id skips its token", LevelTextWriter().AddUnknown(12345u, "777").AddArena(
                                           LevelTextWriter::kGlobal, 0, 100, 0, 100),
         true, 0u},
        {"non-number ends the loading", LevelTextWriter()
                                            .AddArena(LevelTextWriter::kGlobal, 0, 100, 0, 100)
                                            .AddRaw("Arena\n")
                                            .AddArena(LevelTextWriter::kArena, 0, 1, 0, 1),
         true, 0u},
        {"a chunk cut short ends the loading", LevelTextWriter()
                                                   .AddArena(LevelTextWriter::kArena, 0, 1, 0, 1)
                                                   .AddRaw(std::to_string(LevelTextWriter::kGlobal) + " G 0 0 100 0\n"),
         false, 1u},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SaveLevel(c.level);
        TestScrollerScene& scene = Enter();
        EXPECT_EQ(scene.GetMainArena() != nullptr, c.global);
        EXPECT_EQ(scene.GetArenaCount(), c.arenas);
    }
}

// A level file that is missing, or lacks "Global" (also one refused for a
// lying count), leaves an empty level whose world is the screen.
TEST_F(ScrollerSceneTest, WithoutAGlobalArenaTheWorldIsTheScreen)
{
    // A global arena claiming 5000 entries that the file does not hold.
    LevelTextWriter::Arena lying;
    lying.right = 4000;
    lying.bottom = 480;
    LevelTextWriter::Counts counts;
    counts.entries = 5000;
    struct Case {
        char const* name;
        char const* file;
        LevelTextWriter level;
    };
    std::vector<Case> const cases = {
        {"no file", "Missing", LevelTextWriter()},
        {"no Global chunk", "Level", LevelTextWriter().AddStringTable({"a"})},
        {"Global refused", "Level", LevelTextWriter().AddArena(LevelTextWriter::kGlobal, lying, counts)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SaveLevel(c.level);
        // Cleared per row so Printed sees only this scene's messages.
        PlatformControl::ClearDebugLines();
        TestScrollerScene& scene = Enter(c.file);
        EXPECT_EQ(scene.GetMainArena(), nullptr);
        // With no global arena the world falls back to 320 by 240, the view size.
        EXPECT_TRUE(Printed("Setting world boundaries (0,0) (320,240)"));
        EXPECT_TRUE(scene.GetScrollerView().GetCamera().GetClampExtents() ==
                    ka::Rectangle(Fixed(0), Fixed(0), Fixed(320), Fixed(240)));
        // An empty level must still go through an update and a draw.
        scene.Update(50u);
        scene.GetScrollerView().Update(50u);
        scene.GetScrollerView().Draw();
    }
    // The refused chunk was the last row, so its report is still among that row's messages.
    EXPECT_TRUE(Printed("Arena: counts 5000 entries"));
}

TEST_F(ScrollerSceneTest, EachFrameRunsItsPhysicsStepsAndIterations)
{
    struct Case {
        char const* name;
        std::uint8_t steps;
        std::uint8_t iterations;
        bool defaults;
    };
    // Defaults give 1 step of 1 iteration; with 0 steps nothing moves or resolves, yet the pre and
    // post hooks still run once.
    Case const cases[] = {
        {"default constructor", 1u, 1u, true},
        {"3 steps of 2", 3u, 2u, false},
        {"no steps", 0u, 1u, false},
    };
    SaveLevel(LevelTextWriter().AddArena(LevelTextWriter::kGlobal, 0, 4000, 0, 480));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        kafw::ScrollerSceneInitData data = kafw::ScrollerSceneInitData::Defaults();
        data.m_uPhysicsSteps = c.steps;
        data.m_uSolverIterations = c.iterations;
        // The old scene is destroyed before the new one is built, so two scenes never exist at
        // once.
        m_pScene.reset();
        m_pScene.reset(c.defaults ? new TestScrollerScene() : new TestScrollerScene("Level", "Background", data));
        TestScrollerScene& scene = *m_pScene;
        scene.Enter();
        // A free particle moving 1.0 per step, and a constraint that counts passes.
        ka::Particle moving;
        // One unit behind its position, so each step carries it one unit further and x ends at the
        // step count.
        moving.m_vPreviousPosition = ka::Vector3(Fixed(-1), Fixed(), Fixed());
        ka::Particle other;
        other.m_bFixed = true;
        CountingConstraint counter(moving, other);
        scene.GetPhysicsEngine().AddParticle(&moving);
        scene.GetPhysicsEngine().AddConstraint(&counter);
        scene.m_Log.clear();

        scene.Update(50u);

        EXPECT_EQ(moving.m_vPosition.x, Fixed(c.steps));
        // Every step runs each solver iteration on the constraint: 3 steps of 2 give 6 passes.
        EXPECT_EQ(counter.m_iPasses, c.steps * c.iterations);
        EXPECT_EQ(scene.m_Log, (agenttest::Log{"pre", "post"}));
        // The engine keeps their addresses, so both are removed before these locals go out of
        // scope.
        scene.GetPhysicsEngine().RemoveConstraint(&counter);
        scene.GetPhysicsEngine().RemoveParticle(&moving);
    }
}

TEST_F(ScrollerSceneTest, AFrameUpdatesAgentsThenWorldThenScreenAnimationsThenPhysics)
{
    SaveLevel(LevelTextWriter().AddArena(LevelTextWriter::kGlobal, 0, 4000, 0, 480));
    TestScrollerScene& scene = Enter();
    // The agent writes to the scene log, so its update lands in the same sequence as the
    // animations and physics hooks.
    agenttest::ProbeAgent* const agent = new agenttest::ProbeAgent(*scene.GetContextPool(), "agent", m_Log);
    agent->m_OnUpdate = [&scene]() { scene.m_Log.push_back("agent"); };
    agent->Init();
    scene.GetAgentEngine().AddAgent(agent);
    LoggingAnimation world(scene.m_Log, "world");
    LoggingAnimation screen(scene.m_Log, "screen");
    scene.GetWorldAnimationEngine().AddAnimation(&world);
    scene.GetScreenAnimationEngine().AddAnimation(&screen);
    scene.m_Log.clear();

    scene.Update(50u);

    // Agents first, then world animations, then screen animations, then the physics pre and post
    // hooks.
    EXPECT_EQ(scene.m_Log, (agenttest::Log{"agent", "world", "screen", "pre", "post"}));
    // Removed before the local animations are destroyed.
    scene.GetWorldAnimationEngine().RemoveAnimation(&world);
    scene.GetScreenAnimationEngine().RemoveAnimation(&screen);
}

TEST_F(ScrollerSceneTest, TheFirstTouchBecomesDownHeldAndUp)
{
    SaveLevel(LevelTextWriter().AddArena(LevelTextWriter::kGlobal, 0, 4000, 0, 480));
    TestScrollerScene& scene = Enter();
    scene.m_Log.clear();
    // One frame: advance the platform clock by 50, update the host and input, then let the view
    // handle input; the view never claims a touch here.
    auto frame = [&scene]() {
        PlatformControl::AdvanceClock(50);
        ka::GameHost::s_pGameHost->Update();
        ka::Input::s_pInput->Update(0);
        return scene.GetScrollerView().HandleInput();
    };
    // A touch at (30, 40) is reported as down, moved to (35, 45) as held, and held again with no
    // new injection; the injection with first value 0 is reported as up at its point, and the
    // frame after it logs nothing.
    PlatformControl::InjectTouch(100, 30, 40);
    EXPECT_FALSE(frame());
    PlatformControl::InjectTouch(100, 35, 45);
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
    PlatformControl::InjectTouch(0, 50, 60);
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
    EXPECT_EQ(scene.m_Log, (agenttest::Log{"down 30,40", "held 35,45", "held 35,45", "up 50,60"}));
}

// Records the reasons it is asked to end scenes with.
class RecordingManager : public kafw::SceneManager {
public:
    void DoneScene(kafw::ExitReason::eExitReason reason) override { m_Reasons.push_back(reason); }
    std::vector<std::uint32_t> m_Reasons;
};

// With debug features on, left shoulder held and pad bit 0x4 pressed end the
// scene; without them, or without the shoulder, the input is not taken.
TEST_F(ScrollerSceneTest, TheDebugShortcutEndsTheScene)
{
    SaveLevel(LevelTextWriter().AddArena(LevelTextWriter::kGlobal, 0, 4000, 0, 480));
    TestScrollerScene& scene = Enter();
    ka::SoundManager::Create(0, nullptr, nullptr);
    std::unique_ptr<RecordingManager> manager(new RecordingManager());
    // The scene is ended through this singleton, so the recorder catches the reason; it is unset
    // before the recorder is freed.
    kafw::SceneManager::sm_pInstance = manager.get();
    auto frame = [&scene](std::uint32_t buttons) {
        PlatformControl::SetButtons(buttons);
        PlatformControl::AdvanceClock(50);
        ka::GameHost::s_pGameHost->Update();
        ka::Input::s_pInput->Update(0);
        return scene.GetScrollerView().HandleInput();
    };
    struct Case {
        char const* name;
        bool cheats;
        std::uint32_t held;
        bool taken;
    };
    Case const cases[] = {
        {"cheats, shoulder held", true, 0x40u, true},
        {"no cheats", false, 0x40u, false},
        {"no shoulder", true, 0u, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformControl::SetCheatsEnabled(c.cheats);
        manager->m_Reasons.clear();
        // The first frame holds only the shoulder so the next one sees 0x4 go down; the last frame
        // releases everything before the next row.
        EXPECT_FALSE(frame(c.held));
        EXPECT_EQ(frame(c.held | 0x4u), c.taken);
        EXPECT_FALSE(frame(c.held | 0x4u)) << "only the frame it is pressed";
        frame(0u);
        // A taken shortcut ends the scene once, with reason 2.
        EXPECT_EQ(manager->m_Reasons, c.taken ? std::vector<std::uint32_t>{2u} : std::vector<std::uint32_t>());
    }
    // Cheats, the manager singleton and the sound manager are reset so later tests start without
    // them.
    PlatformControl::SetCheatsEnabled(false);
    kafw::SceneManager::sm_pInstance = nullptr;
    manager.reset();
    ka::SoundManager::Destroy();
}

TEST_F(ScrollerSceneTest, EveryViewIndexIsTheOneView)
{
    TestScrollerScene& scene = Make();
    // Any index, even 5, returns the single scroller view.
    EXPECT_EQ(scene.GetView(5), scene.GetView(0));
    EXPECT_EQ(scene.GetView(0), &scene.GetScrollerView());
    EXPECT_EQ(scene.GetScrollerView().GetSize(), ka::Vector2(Fixed(320), Fixed(240)));
    EXPECT_TRUE(scene.GetScrollerView().GetVisible());
    // The view's camera is the current camera once the scene is made.
    EXPECT_EQ(ka::Camera::s_pCurrentCamera, &scene.GetScrollerView().GetCamera());
}

TEST_F(ScrollerSceneTest, ASecondLoadLoadsNothingAndUnloadingEmptiesThePools)
{
    LevelTextWriter::Arena global;
    global.right = 4000;
    global.bottom = 480;
    // Two probe entries, each made into an agent by the ProbeFactory.
    global.entries = {{kProbeType, 10, 20, {}}, {kProbeType, 30, 40, {}}};
    LevelTextWriter level;
    level.AddArena(LevelTextWriter::kGlobal, global)
        .AddArena(LevelTextWriter::kArena, 0, 10, 0, 10)
        .AddStringTable({"kept"})
        .AddPaths({LevelTextWriter::PathRecord()})
        .AddGeometry(LevelTextWriter::kWall, 0, {{{0, 400}, {800, 400}, {800, 480}, {0, 480}}})
        .AddGeometry(LevelTextWriter::kLadder, 0, {{{0, 0}, {10, 0}, {10, 90}, {0, 90}}})
        .AddGeometry(LevelTextWriter::kPassThrough, 0, {{{0, 0}, {10, 20}, {0, 20}}});
    SaveLevel(level);
    TestScrollerScene& scene = Make();
    // The factory is added before Enter so the global arena's entries find it.
    scene.AddFactory(new ProbeFactory(kProbeType, ProbeFactory::kEntity, m_Log));
    scene.Enter();
    kafw::Arena* const global1 = scene.GetMainArena();
    ASSERT_EQ(global1->GetAgentCount(), 2u);

    // A second load while loaded changes nothing: the same arena and agents, and no extra arenas
    // or hulls.
    scene.LoadLevel(LevelFolder() + "/Level.fun");
    EXPECT_EQ(scene.GetMainArena(), global1);
    EXPECT_EQ(global1->GetAgentCount(), 2u);
    EXPECT_EQ(scene.GetArenaCount(), 1u);
    EXPECT_EQ(HullsIn("Wall"), 1u);

    // Unloading empties the pools, arenas, paths, agents and shared geometry agents, but keeps the
    // string table.
    scene.UnloadLevel();
    EXPECT_FALSE(scene.IsLevelLoaded());
    EXPECT_EQ(HullsIn("Wall") + HullsIn("Ladder") + HullsIn("PassThrough"), 0u);
    EXPECT_EQ(scene.GetMainArena(), nullptr);
    EXPECT_EQ(scene.GetArenaCount(), 0u);
    EXPECT_EQ(scene.GetPathCount(), 0u);
    EXPECT_EQ(kafw::WallAgent::s_wallInstance, nullptr);
    EXPECT_EQ(kafw::LadderAgent::s_ladderInstance, nullptr);
    EXPECT_EQ(kafw::PassThroughAgent::s_Instance, nullptr);
    EXPECT_EQ(scene.GetAgentEngine().GetAgentCount(), 0u);
    EXPECT_EQ(scene.GetStringTable().GetString(0), "kept");
    // A second unload runs on an already empty scene.
    scene.UnloadLevel();

    // Loaded again after the unload.
    scene.LoadLevel(LevelFolder() + "/Level.fun");
    // Reloading builds the agents and hulls again from the file.
    EXPECT_EQ(scene.GetMainArena()->GetAgentCount(), 2u);
    EXPECT_EQ(HullsIn("Wall"), 1u);
}

TEST_F(ScrollerSceneTest, TheBackgroundShowsTheCameraLessHalfTheViewTimesTheFactor)
{
    SaveLevel(LevelTextWriter().AddArena(LevelTextWriter::kGlobal, 0, 4000, 0, 480));
    TestScrollerScene& scene = Enter();
    EXPECT_EQ(scene.GetBackground().m_ScrollFactor, Fixed(1));
    scene.GetBackground().m_ScrollFactor = Fixed::FromRaw(0x8000);
    scene.GetScrollerView().GetCamera().SnapToPosition(ka::Vector3(Fixed(1000), Fixed(300), Fixed()));
    scene.GetScrollerView().Update(50u);

    ka::Vector3 const p = scene.GetScrollerView().GetCamera().GetAbsolutePosition();
    EXPECT_EQ(p.x, Fixed(1000));
    // (1000 - 160) * 0.5 = 420: the camera less half the 320 wide view, times the factor.
    EXPECT_EQ(scene.GetBackground().m_Position.x, Fixed(420));
    // y follows the same rule with half the 240 high view, using the camera's y after the update.
    EXPECT_EQ(scene.GetBackground().m_Position.y, (p.y - Fixed(120)) * Fixed::FromRaw(0x8000));
}

// The picture's tile (column, row) is solid: red by column, green by row.
std::uint16_t TileTexel(int column, int row)
{
    // Column bits start at bit 11 and row bits at bit 6, with bit 0 set; the check below reads 5
    // bits back from each place.
    return static_cast<std::uint16_t>(((column * 2 + 1) << 11) | ((row * 3 + 1) << 6) | 1);
}

TEST_F(ScrollerSceneTest, DrawsTheBackgroundAtTheClampedCamera)
{
    int const columns = 20;
    int const rows = 10;
    // A 20 by 10 picture of 32 pixel tiles, each a solid colour of its own, saved as the scene's
    // background.
    testsupport::TiledBackgroundWriter picture(columns, rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            picture.SetTile(x, y, testsupport::TiledBackgroundWriter::SolidTile(TileTexel(x, y)));
        }
    }
    ASSERT_TRUE(picture.Save(LevelFolder(), "Background"));
    SaveLevel(LevelTextWriter().AddArena(LevelTextWriter::kGlobal, 0, columns * 32, 0, rows * 32));
    TestScrollerScene& scene = Enter();
    ka::Camera& camera = scene.GetScrollerView().GetCamera();
    // Far beyond the world, so the camera must clamp to keep the 320 by 240 view inside the 640 by
    // 320 world: x at most 640 - 160, y at most 320 - 120, with 1 spare for rounding.
    camera.SnapToPosition(ka::Vector3(Fixed(5000), Fixed(5000), Fixed()));
    scene.GetScrollerView().Update(50u);
    ka::Vector3 const p = camera.GetAbsolutePosition();
    EXPECT_LE(p.x.ToInt(), columns * 32 - 160 + 1);
    EXPECT_LE(p.y.ToInt(), rows * 32 - 120 + 1);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene.GetScrollerView().Draw();

    // Screen (40, 40) shows picture pixel (p - half view + 40): mid-tile.
    int const px = p.x.ToInt() - 160 + 40;
    // y uses half the 240 high view, 120, the same way.
    int const py = p.y.ToInt() - 120 + 40;
    std::uint16_t const texel = TileTexel(px / 32, py / 32);
    testsupport::Rgba const pixel = ReadPixel(40, 40);
    // A 5-bit channel scaled to 0 to 255 is v * 255 / 31; the tolerance of 9 leaves room for the
    // colour conversion on the way to the screen.
    EXPECT_NEAR(pixel.r, ((texel >> 11) & 31) * 255 / 31, 9) << px << "," << py;
    EXPECT_NEAR(pixel.g, ((texel >> 6) & 31) * 255 / 31, 9) << px << "," << py;
}

}  // namespace
}  // namespace leveltest
