/*
 * Checks how the stealth scene builds its path graph from the level's graph points, and how
 * GetRoute walks that graph. Build loads a scene through the sight fixture and then calls
 * SetupPathGraph. Edges reads the graph's undirected edges back as sorted pairs, and Route calls
 * GetRoute on a route the caller may seed. The cases fix the joining distance, what blocks a join,
 * the zero edge costs, and how each end of a route snaps to a visible point. They also fix the
 * order in which points are appended and the debug lines drawn per edge when "Draw Path Graph" is
 * on.
 */
#include "engine/core/Settings.h"
#include "engine/graphics2d/DebugOverlay.h"
#include "tests/game/stealth/SightFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sighttest {
namespace {

typedef ka::FixedPoint<long, 16u> Fixed;
// Edges are kept as a set of vertex pairs, so comparisons ignore the order in which the graph
// lists its edges.
typedef std::set<std::pair<std::uint32_t, std::uint32_t>> EdgeSet;

// Converts whole pixels to the fixed-point vector that path nodes and routes hold; for example,
// At(60, 100) is point A of the route tests.
ka::Vector2 At(std::int32_t x, std::int32_t y)
{
    return ka::Vector2(Fixed(x), Fixed(y));
}

class A1ScenePathGraphTest : public SightFixture {
protected:
    // SetupPathGraph runs after Load, so the walls and pass-throughs are already in the scene when
    // points are tested for sight. The candle test calls it by hand instead, after adding its
    // hull.
    game::A1Scene& Build(std::vector<Point> const& points, std::vector<Box> const& walls = {},
                         std::vector<Box> const& passThroughs = {})
    {
        game::A1Scene& scene = Load(points, walls, passThroughs);
        scene.SetupPathGraph();
        return scene;
    }

    // The graph's edges as (lower, higher) vertex pairs.
    EdgeSet Edges() const
    {
        EdgeSet edges;
        // Each edge is stored with its smaller vertex first, so an edge the graph reports as (1,
        // 0) still equals {0, 1} in the expected sets.
        for (auto const& edge : boost::make_iterator_range(boost::edges(m_pA1->m_PathGraph))) {
            std::uint32_t const a = static_cast<std::uint32_t>(boost::source(edge, m_pA1->m_PathGraph));
            std::uint32_t const b = static_cast<std::uint32_t>(boost::target(edge, m_pA1->m_PathGraph));
            edges.insert(std::make_pair(std::min(a, b), std::max(a, b)));
        }
        return edges;
    }

    // The route is taken by value and handed to GetRoute, which appends to it. Returning it shows
    // whether anything was added after the caller's own points, and in what order.
    std::vector<ka::Vector2> Route(ka::Vector2 start, ka::Vector2 end, bool expected,
                                   std::vector<ka::Vector2> route = {})
    {
        EXPECT_EQ(expected, m_pA1->GetRoute(start, end, route));
        return route;
    }
};

TEST_F(A1ScenePathGraphTest, NodesFollowTheGraphPointsInArenaOrder)
{
    // The points are given out of spatial order, so the test shows that vertex numbers follow
    // arena order and not position.
    game::A1Scene& scene = Build({{300, 40}, {20, 200}, {150, 100}});
    ASSERT_EQ(scene.m_PathNodes.size(), 3u);
    ASSERT_EQ(boost::num_vertices(scene.m_PathGraph), 3u);
    ka::Vector2 const expected[] = {At(300, 40), At(20, 200), At(150, 100)};
    for (std::uint32_t i = 0; i < 3u; ++i) {
        EXPECT_EQ(scene.m_PathNodes[i].position, expected[i]);
        EXPECT_EQ(scene.m_PathNodes[i].vertex, i);
        EXPECT_EQ(scene.m_PathGraph[i], expected[i]);
    }
}

TEST_F(A1ScenePathGraphTest, PointsAreJoinedWhenNearAndInSight)
{
    struct Case {
        char const* what;
        std::vector<Point> points;
        std::vector<Box> walls;
        std::vector<Box> passThroughs;
        EdgeSet edges;
    };
    // 134 squared is 17956 and 135 squared is 18225. The diagonal with 17861 joins and the one
    // with 18050 does not, so the limit lies between 17956 and 18050 squared pixels. In the chain,
    // neighbours 100 apart join, but points 200 apart do not.
    Case const cases[] = {
        {"134 pixels apart", {{50, 100}, {184, 100}}, {}, {}, {{0u, 1u}}},
        {"135 pixels apart", {{50, 100}, {185, 100}}, {}, {}, {}},
        {"134 pixels apart upwards", {{200, 200}, {200, 66}}, {}, {}, {{0u, 1u}}},
        {"diagonal of 94 by 95 (17861)", {{100, 100}, {194, 195}}, {}, {}, {{0u, 1u}}},
        {"diagonal of 95 by 95 (18050)", {{100, 100}, {195, 195}}, {}, {}, {}},
        {"a wall between", {{50, 100}, {150, 100}}, {{90, 50, 110, 150}}, {}, {}},
        {"a pass-through platform between", {{100, 50}, {100, 150}}, {}, {{50, 95, 150, 105}}, {}},
        {"a chain", {{20, 100}, {120, 100}, {220, 100}, {320, 100}}, {}, {}, {{0u, 1u}, {1u, 2u}, {2u, 3u}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.points, c.walls, c.passThroughs);
        EXPECT_EQ(c.edges, Edges());
    }
}

TEST_F(A1ScenePathGraphTest, CandlesDoNotSeparatePoints)
{
    // Load alone is called here, so the candle hull exists before SetupPathGraph checks sight
    // between the two points.
    game::A1Scene& scene = Load({{50, 100}, {150, 100}});
    AddHull("Candle", {90, 80, 110, 120});
    scene.SetupPathGraph();
    EXPECT_EQ((EdgeSet{{0u, 1u}}), Edges());
}

TEST_F(A1ScenePathGraphTest, EveryEdgeCostsNothing)
{
    game::A1Scene& scene = Build({{20, 100}, {120, 100}, {220, 100}});
    for (auto const& edge : boost::make_iterator_range(boost::edges(scene.m_PathGraph))) {
        // Fixed() is zero, so every route found has zero cost, whatever its length.
        EXPECT_EQ(scene.m_PathGraph[edge], Fixed());
    }
}

// The chain A (60, 100), B (160, 100), C (260, 100), D (360, 100), with two
// walls below it: one hides (210, 265) from every point, the other hides C
// from (300, 200).
class A1SceneRouteTest : public A1ScenePathGraphTest {
protected:
    void SetUp() override
    {
        A1ScenePathGraphTest::SetUp();
        // The first wall spans x 200 to 220 and y 150 to 260, just above (210, 265). The second
        // wall, x 270 to 290 and y 140 to 160, lies between C and (300, 200).
        Build({{60, 100}, {160, 100}, {260, 100}, {360, 100}}, {{200, 150, 220, 260}, {270, 140, 290, 160}});
    }

    ka::Vector2 const A = At(60, 100);
    ka::Vector2 const B = At(160, 100);
    ka::Vector2 const C = At(260, 100);
    ka::Vector2 const D = At(360, 100);
};

TEST_F(A1SceneRouteTest, RoutesRunFromTheGoalSideBack)
{
    struct Case {
        char const* what;
        ka::Vector2 start;
        ka::Vector2 end;
        std::vector<ka::Vector2> route;
    };
    // Each end snaps to its nearest visible point, and the route starts at the end's point and
    // leads back to the start's. For example, (50, 110) snaps to A and (270, 90) snaps to C, which
    // gives C, B, A.
    Case const cases[] = {
        {"A to C", At(50, 110), At(270, 90), {C, B, A}},
        {"D to A", At(370, 100), At(40, 100), {A, B, C, D}},
        {"both ends at B", At(150, 100), At(170, 100), {B}},
        // 50 from A and from B: the earlier point wins.
        {"a tie snaps to the earlier point", At(110, 100), At(260, 120), {C, B, A}},
        {"a tie at the end too", At(260, 120), At(110, 100), {A, B, C}},
        // C is nearest to (300, 200) but behind a wall; D is next.
        {"the nearest visible point", At(60, 120), At(300, 200), {D, C, B, A}},
    };
    // For the last case, C is 40 by 100 from (300, 200), which is 11600 squared, and D is 60 by
    // 100, which is 13600. With C hidden by the second wall, the end snaps to D.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.route, Route(c.start, c.end, true));
    }
}

TEST_F(A1SceneRouteTest, RoutesAreAppendedAfterWhatTheCallerPutIn)
{
    ka::Vector2 const target = At(400, 30);
    // (250, 100) snaps to C, 10 away, and (355, 100) snaps to D, 5 away. So D and then C follow
    // the caller's target.
    EXPECT_EQ((std::vector<ka::Vector2>{target, D, C}), Route(At(250, 100), At(355, 100), true, {target}));
}

TEST_F(A1SceneRouteTest, WithoutAVisiblePointNothingIsAdded)
{
    ka::Vector2 const target = At(400, 30);
    // Seen from (210, 265), every point lies behind the wall above it.
    EXPECT_EQ((std::vector<ka::Vector2>{target}), Route(At(210, 265), At(60, 100), false, {target}));
    // An end with no visible point fails just as a start does, and the seeded route is left as it
    // was.
    EXPECT_EQ((std::vector<ka::Vector2>{target}), Route(At(60, 100), At(210, 265), false, {target}));
    EXPECT_TRUE(Route(At(210, 265), At(60, 100), false).empty());
}

TEST_F(A1ScenePathGraphTest, PointsInSeparatePartsGiveNoRoute)
{
    // Too far apart to be joined: no path between the two snapped points.
    Build({{60, 100}, {400, 100}});
    ka::Vector2 const target = At(10, 10);
    // The same search, with no path between the snapped points, is run twice. Unseeded it returns
    // false and the route stays empty; seeded it returns true and still adds nothing.
    EXPECT_TRUE(Route(At(60, 110), At(400, 110), false).empty());
    EXPECT_EQ((std::vector<ka::Vector2>{target}), Route(At(60, 110), At(400, 110), true, {target}))
        << "a caller's own points make the answer true";
}

TEST_F(A1ScenePathGraphTest, PassThroughSeparatesPointsButNotASnap)
{
    // The platform at y 100 lies between the start (100, 130) and the upper
    // point (100, 50), its nearest: the start still snaps to it, not to the
    // lower point (100, 230), from which no route leads up.
    Build({{100, 50}, {100, 230}}, {}, {{50, 95, 150, 105}});
    // The start is 80 from the upper point and 100 from the lower one, and the end is 10 from the
    // upper one. Both snap to (100, 50), so the route is that single point, even though the
    // platform keeps the two points apart in the graph.
    EXPECT_EQ((std::vector<ka::Vector2>{At(100, 50)}), Route(At(100, 130), At(100, 40), true));
}

TEST_F(A1ScenePathGraphTest, DrawPathGraphAddsOnePersistentRedLinePerEdge)
{
    ka::DebugOverlay::Create();
    // The setting is turned on before Build, and the lines are checked right after SetupPathGraph
    // with no frame run in between.
    ka::Settings::s_pSettings->SetBoolValue("Draw Path Graph", true);
    game::A1Scene& scene = Build({{20, 100}, {120, 100}, {220, 100}});
    ASSERT_NE(ka::DebugOverlay::Get(), nullptr);
    std::vector<ka::DebugLine> const& lines = ka::DebugOverlay::Get()->GetLines();
    ASSERT_EQ(lines.size(), 2u);
    ka::Vector3 const points[] = {{Fixed(20), Fixed(100), Fixed()}, {Fixed(120), Fixed(100), Fixed()},
                                  {Fixed(220), Fixed(100), Fixed()}};
    // The chain has edges 0 to 1 and 1 to 2 only, so line i runs from point i to point i + 1.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].m_From, points[i]);
        EXPECT_EQ(lines[i].m_To, points[i + 1]);
        EXPECT_EQ(lines[i].m_Color, ka::Vector3(Fixed(1), Fixed(), Fixed()));
        EXPECT_EQ(lines[i].m_uPersistent, 1u);
        EXPECT_EQ(lines[i].m_uWidth, 1u);
        EXPECT_EQ(lines[i].m_pCamera, scene.GetCamera());
    }
    // Destroying the scene while the overlay still exists shows that the scene removes its own
    // persistent lines.
    m_pA1.reset();
    EXPECT_TRUE(ka::DebugOverlay::Get()->GetLines().empty()) << "the scene clears them as it goes";
    ka::DebugOverlay::Destroy();
}

TEST_F(A1ScenePathGraphTest, WithoutTheSettingNothingIsDrawn)
{
    ka::DebugOverlay::Create();
    Build({{20, 100}, {120, 100}});
    EXPECT_TRUE(ka::DebugOverlay::Get()->GetLines().empty());
    ka::DebugOverlay::Destroy();
}

}  // namespace
}  // namespace sighttest
