/*
 * Checks how an automatic arena splits its bounds into a grid of child arenas and runs them. Each
 * test builds the arena from level text through Read, which also calls Init. The tests then query
 * the cell sizes, the cell found for a position, which cells run for a given camera view, how
 * grids that cannot be built are refused, and how agents are counted as they are loaded, added
 * from outside and destroyed. Camera placement goes through LookAt, and agent activity is checked
 * through the probes' entries in m_Log.
 */
#include "framework/level/AutomaticArena.h"

#include "engine/graphics2d/Camera.h"
#include "framework/level/Volume.h"
#include "framework/level/VolumeFactory.h"
#include "platform/control/PlatformControl.h"
#include "tests/framework/level/LevelSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <string>
#include <vector>

namespace leveltest {
namespace {

// Fixed point with 16 fractional bits, used for every position and camera coordinate below.
typedef ka::FixedPoint<long, 16u> Fixed;
using testsupport::LevelTextWriter;


class AutomaticArenaTest : public LevelSceneTest {
protected:
    void SetUp() override
    {
        // The base fixture's SetUp runs first, so MakeWithProbes has a scene to work on.
        LevelSceneTest::SetUp();
        MakeWithProbes();
    }

    std::unique_ptr<kafw::AutomaticArena> Read(LevelTextWriter::Arena const& arena, std::uint32_t cellWidth = 0u,
                                               std::uint32_t cellHeight = 0u)
    {
        // Zero cell sizes are passed through unchanged, and the arena then picks its own sizes;
        // the first test shows 250 by 241 for a 1000 by 240 level.
        std::string const text = LevelTextWriter().AddArena(LevelTextWriter::kAutomaticArena, arena).Text();
        // Everything up to the first newline of the written text is dropped, so the arena reads
        // from the line after it; the stream lives in the fixture so it outlives this call, and
        // each Read replaces the last one.
        m_In.reset(new std::istringstream(text.substr(text.find('\n') + 1)));
        std::unique_ptr<kafw::AutomaticArena> read(
            new kafw::AutomaticArena(*m_pScene, *m_In, cellWidth, cellHeight));
        read->Init();
        return read;
    }

    static LevelTextWriter::Arena Bounds(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom)
    {
        // Only the four edges are set; entries stay empty unless a test fills them.
        LevelTextWriter::Arena arena;
        arena.left = left;
        arena.right = right;
        arena.top = top;
        arena.bottom = bottom;
        return arena;
    }

    // The camera's view from left to left + 320, top 0 to 240.
    void LookAt(std::int32_t left)
    {
        ka::Camera& camera = m_pScene->GetScrollerView().GetCamera();
        // Clamping is turned off so the view can start left of the level, as in the -90 and -100
        // cases.
        camera.UseClampExtents(false);
        // The view is 320 by 240, so its centre is 160 right of the left edge and 120 down.
        camera.SnapToPosition(ka::Vector3(Fixed(left + 160), Fixed(120), Fixed()));
        // A zero-length update applies the snapped position without letting any time pass.
        camera.Update(0u);
    }

    std::unique_ptr<std::istringstream> m_In;
};

TEST_F(AutomaticArenaTest, CellsBelowOneAndAHalfScreensFromTheOrigin)
{
    std::unique_ptr<kafw::AutomaticArena> arena = Read(Bounds(0, 1000, 0, 240));
    // 1000 split into 4 columns gives cells 250 wide.
    EXPECT_EQ(arena->GetCellWidth(), 250u);
    // The single row is 241 tall, one more than the arena's bottom of 240.
    EXPECT_EQ(arena->GetCellHeight(), 241u);
    EXPECT_EQ(arena->GetColumns(), 4u);
    EXPECT_EQ(arena->GetRows(), 1u);
    ASSERT_EQ(arena->GetCells().size(), 4u);
    kafw::Arena* const third = arena->GetCells()[2];
    EXPECT_EQ(third->GetLeft(), 500);
    EXPECT_EQ(third->GetRight(), 750);
    EXPECT_EQ(third->GetTop(), 0);
    EXPECT_EQ(third->GetBottom(), 241);
    EXPECT_EQ(third->GetParent(), arena.get());
    EXPECT_TRUE(third->IsInitialised());

    // Given sizes stand; the grid starts at the world origin, not the arena's corner.
    std::unique_ptr<kafw::AutomaticArena> given = Read(Bounds(100, 399, 50, 249), 100u, 50u);
    EXPECT_EQ(given->GetColumns(), 3u);
    EXPECT_EQ(given->GetRows(), 4u);
    EXPECT_EQ(given->GetCells()[5]->GetLeft(), 200);
    EXPECT_EQ(given->GetCells()[5]->GetTop(), 50);
}

TEST_F(AutomaticArenaTest, PositionsOutsideTheGridFallIntoTheLastColumnOrRow)
{
    std::unique_ptr<kafw::AutomaticArena> arena = Read(Bounds(0, 1000, 0, 240));
    struct Case {
        std::int32_t x;
        std::int32_t y;
        std::size_t cell;
    };
    // The 16.16 reciprocal of 250 is a little short, so 250 itself still
    // falls into the first column.
    Case const cases[] = {{0, 0, 0u}, {250, 0, 0u}, {251, 100, 1u}, {999, 240, 3u}, {-5, 0, 3u}, {10000, 0, 3u},
                          {10, -1, 0u}, {10, 5000, 0u}};
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Positions are built with z zero; only x and y choose the cell.
        EXPECT_EQ(arena->GetCellAt(ka::Vector3(Fixed(c.x), Fixed(c.y), Fixed())), arena->GetCells()[c.cell]);
    }
}

TEST_F(AutomaticArenaTest, OnlyCellsNearTheCameraRun)
{
    LevelTextWriter::Arena bounds = Bounds(0, 1000, 0, 240);
    // The probes at x 10, 260 and 900 land in cells 0, 1 and 3; cell 2 stays empty.
    bounds.entries = {{kProbeType, 10, 10, {}}, {kProbeType, 260, 10, {}}, {kProbeType, 900, 10, {}}};
    std::unique_ptr<kafw::AutomaticArena> arena = Read(bounds);
    arena->Load();
    EXPECT_EQ(arena->GetAgentCount(), 3u);
    EXPECT_EQ(arena->GetCells()[1]->GetAgentCount(), 1u);
    struct Case {
        char const* name;
        std::int32_t left;  // of the camera's view
        bool second;        // cell 1 (250 to 500) runs
    };
    Case const cases[] = {
        {"camera over cell 0 only, cell 1 within the margin", -90, true},  // view right 230, cell left 250: 20 px
        {"cell 1 beyond the margin", -100, false},                          // view right 220: 30 px
        {"camera over cell 1", 260, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        LookAt(c.left);
        // The log is cleared before each update, so only this update's entries are searched.
        m_Log.clear();
        arena->Update(50u);
        // Cell 0 spans 0 to 250, and the test takes it to run for every view that does not start
        // past 250.
        EXPECT_TRUE(arena->GetCells()[0]->IsEnabled() || c.left > 250);
        EXPECT_EQ(arena->GetCells()[1]->IsEnabled(), c.second);
        // Cell 3 starts at 750, far past any view tried here, so it never runs.
        EXPECT_FALSE(arena->GetCells()[3]->IsEnabled());
        // The test expects e1's update to be logged exactly when cell 1 runs.
        bool const updated = std::find(m_Log.begin(), m_Log.end(), "e1:update") != m_Log.end();
        EXPECT_EQ(updated, c.second);
    }
    // After the updates above, the arena reports itself done.
    EXPECT_TRUE(arena->IsDone());
}

TEST_F(AutomaticArenaTest, ImpossibleGridsAreRefused)
{
    struct Case {
        char const* name;
        LevelTextWriter::Arena bounds;
        std::uint32_t cellWidth;
        std::uint32_t cellHeight;
        char const* message;
    };
    std::vector<Case> const cases = {
        {"right of left", Bounds(100, 50, 0, 240), 0u, 0u, "has no extent"},
        {"above the top", Bounds(0, 100, 240, 0), 0u, 0u, "has no extent"},
        {"one-pixel cells over a wide level", Bounds(0, 100000, 0, 100000), 1u, 1u, "exceed 65535"},
        {"full 32-bit width", Bounds(-2147483647 - 1, 2147483647, 0, 0), 1u, 1u, "exceed 65535"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The debug lines are cleared so that Printed only sees this case's messages.
        PlatformControl::ClearDebugLines();
        std::unique_ptr<kafw::AutomaticArena> arena = Read(c.bounds, c.cellWidth, c.cellHeight);
        EXPECT_FALSE(arena->HasGrid());
        EXPECT_TRUE(Printed(c.message));
        // A refused arena still accepts Load and Update, but holds no agents afterwards.
        arena->Load();
        arena->Update(50u);
        EXPECT_EQ(arena->GetAgentCount(), 0u);
    }
    // A cell larger than the level still makes one cell.
    std::unique_ptr<kafw::AutomaticArena> one = Read(Bounds(0, 99, 0, 99), 5000u, 5000u);
    EXPECT_EQ(one->GetCells().size(), 1u);
}

// Destroys itself in its first update.
class SelfDestroying : public agenttest::ProbeEntity {
public:
    using agenttest::ProbeEntity::ProbeEntity;
    void Update(std::uint32_t deltaMs) override
    {
        // The base Update runs first so the probe's own update happens before it destroys itself.
        agenttest::ProbeEntity::Update(deltaMs);
        Destroy();
    }
};

TEST_F(AutomaticArenaTest, NonEntitiesAreSkippedAndAgentsMayDestroyThemselves)
{
    LevelTextWriter::Arena bounds = Bounds(0, 1000, 0, 240);
    bounds.entries = {{kAgentType, 10, 10, {}}, {kProbeType, 20, 10, {}}, {kProbeType, 30, 10, {}},
                      {kafw::VolumeFactory::kElementTypeId, 40, 10, {}}};
    std::unique_ptr<kafw::AutomaticArena> arena = Read(bounds);
    arena->Load();
    EXPECT_TRUE(Printed("not an entity; skipped"));
    // One of the four entries is the one reported as skipped; the other three, including the
    // Volume, become agents of cell 0.
    ASSERT_EQ(arena->GetAgentCount(), 3u);
    ASSERT_EQ(arena->GetCells()[0]->GetAgentCount(), 3u);

    // One destroys itself during its cell's update, another outside any update.
    SelfDestroying* const doomed = new SelfDestroying(*m_pScene->GetContextPool(), "doomed", m_Log);
    doomed->SetPosition(ka::Vector3(Fixed(50), Fixed(10), Fixed()));
    doomed->Init();
    // The external agent brings the arena's count to 4; its own update in the next frame removes
    // it again.
    arena->AddExternalAgent(doomed);
    EXPECT_EQ(arena->GetAgentCount(), 4u);
    LookAt(0);
    arena->Update(50u);
    EXPECT_EQ(arena->GetAgentCount(), 3u);
    EXPECT_EQ(arena->GetCells()[0]->GetAgentCount(), 3u);
    // Id 0 refers to whichever agent is first at the time, so each call destroys a different
    // agent, and only the Volume is left.
    arena->GetAgentById(0u)->Destroy();
    arena->GetAgentById(0u)->Destroy();
    EXPECT_EQ(arena->GetAgentCount(), 1u);
    EXPECT_EQ(arena->GetCells()[0]->GetAgentCount(), 1u);
    EXPECT_NE(ka::dynamic_downcast<kafw::Volume>(arena->GetAgentById(0u)), nullptr);

    arena->Unload();
    // Unloading tears down the grid as well as the agents.
    EXPECT_FALSE(arena->HasGrid());
    arena->Load();
    EXPECT_FALSE(arena->IsLoaded()) << "an unloaded automatic arena stays unloaded";
}

}  // namespace
}  // namespace leveltest
