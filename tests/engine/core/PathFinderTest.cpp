#include "engine/core/PathFinder.h"
#include "engine/core/Vector2.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;
typedef ka::PathFinder<ka::Vector2, boost::undirectedS> UndirectedFinder;
typedef UndirectedFinder::Graph UndirectedGraph;

struct Edge {
    std::uint32_t a;
    std::uint32_t b;
    int weight;
};

template <typename TGraph>
TGraph MakeGraph(std::vector<std::pair<int, int>> const& points, std::vector<Edge> const& edges)
{
    TGraph graph;
    for (auto const& p : points) {
        boost::add_vertex(ka::Vector2(Fixed(p.first), Fixed(p.second)), graph);
    }
    for (Edge const& e : edges) {
        boost::add_edge(e.a, e.b, Fixed(e.weight), graph);
    }
    return graph;
}

std::deque<std::uint32_t> Search(UndirectedGraph const& graph, std::uint32_t start, std::uint32_t goal)
{
    UndirectedFinder finder;
    finder.SetGraph(&graph);
    std::deque<std::uint32_t> path{99u};  // emptied by the search
    bool const found = finder.FindPath(start, goal, path);
    EXPECT_EQ(!path.empty(), found);
    EXPECT_TRUE(finder.GetNodes().empty());
    EXPECT_TRUE(finder.GetOpenSet().empty());
    return path;
}

typedef std::deque<std::uint32_t> Path;

TEST(PathFinderTest, FindsRoutesThroughTheGraph)
{
    // 0 (0,0) - 1 (50,0) - 2 (100,0), 3 (0,100) alone, 4 (200,0) joined to 2.
    UndirectedGraph const graph
        = MakeGraph<UndirectedGraph>({{0, 0}, {50, 0}, {100, 0}, {0, 100}, {200, 0}}, {{0, 1, 0}, {1, 2, 0}, {2, 4, 0}});
    struct Case {
        char const* what;
        std::uint32_t start;
        std::uint32_t goal;
        Path expected;
    };
    Case const cases[] = {
        {"along the chain", 0u, 4u, {0u, 1u, 2u, 4u}},
        {"backwards along an undirected edge", 4u, 0u, {4u, 2u, 1u, 0u}},
        {"start is the goal", 1u, 1u, {1u}},
        {"goal in another part", 0u, 3u, {}},
        {"start out of the graph", 5u, 0u, {}},
        {"goal out of the graph", 0u, 0xFFFFFFFFu, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, Search(graph, c.start, c.goal));
    }
}

TEST(PathFinderTest, WithoutAGraphFindsNothing)
{
    UndirectedFinder finder;
    Path path{1u};
    EXPECT_FALSE(finder.FindPath(0u, 0u, path));
    EXPECT_TRUE(path.empty());
}

TEST(PathFinderTest, ZeroWeightsFollowTheNeighbourNearestTheGoal)
{
    // The goal 3 (100,0) is reached both from 1 (90,0) and from 2 (0,10); with
    // no cost the search goes wherever the straight distance is least, and the
    // first expanded neighbour keeps the goal as its child.
    UndirectedGraph const graph = MakeGraph<UndirectedGraph>({{0, 0}, {90, 0}, {0, 10}, {100, 0}},
                                                             {{0, 2, 0}, {0, 1, 0}, {2, 3, 0}, {1, 3, 0}});
    EXPECT_EQ((Path{0u, 1u, 3u}), Search(graph, 0u, 3u));
}

TEST(PathFinderTest, EqualEstimatesExpandInTheOrderTheyWereOpened)
{
    // 1 (50,10) and 2 (50,-10) lie at the same distance from the goal 3; the
    // one whose edge from the start was added first is expanded first and
    // becomes the goal's parent.
    std::vector<std::pair<int, int>> const points{{0, 0}, {50, 10}, {50, -10}, {100, 0}};
    UndirectedGraph const oneFirst = MakeGraph<UndirectedGraph>(points, {{0, 1, 0}, {0, 2, 0}, {1, 3, 0}, {2, 3, 0}});
    UndirectedGraph const twoFirst = MakeGraph<UndirectedGraph>(points, {{0, 2, 0}, {0, 1, 0}, {1, 3, 0}, {2, 3, 0}});
    EXPECT_EQ((Path{0u, 1u, 3u}), Search(oneFirst, 0u, 3u));
    EXPECT_EQ((Path{0u, 2u, 3u}), Search(twoFirst, 0u, 3u));
}

TEST(PathFinderTest, ACheaperWayReranksAnOpenVertex)
{
    // The goal is opened first over the dear direct edge (f 1000), then found
    // again through 1 at cost 100 and taken from there.
    UndirectedGraph const graph
        = MakeGraph<UndirectedGraph>({{0, 0}, {50, 0}, {100, 0}}, {{0, 2, 1000}, {0, 1, 50}, {1, 2, 50}});
    EXPECT_EQ((Path{0u, 1u, 2u}), Search(graph, 0u, 2u));
}

TEST(PathFinderTest, DirectedEdgesAreFollowedOneWayOnly)
{
    typedef ka::PathFinder<ka::Vector2, boost::directedS> DirectedFinder;
    DirectedFinder::Graph const graph
        = MakeGraph<DirectedFinder::Graph>({{0, 0}, {50, 0}, {100, 0}}, {{0, 1, 0}, {1, 2, 0}});
    DirectedFinder finder;
    finder.SetGraph(&graph);
    Path path;
    EXPECT_TRUE(finder.FindPath(0u, 2u, path));
    EXPECT_EQ((Path{0u, 1u, 2u}), path);
    EXPECT_FALSE(finder.FindPath(2u, 0u, path));
    EXPECT_TRUE(path.empty());
}

}  // namespace
