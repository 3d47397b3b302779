// Best-first search (A*) over a Boost adjacency-list graph whose vertices carry
// a position and whose edges carry a 16.16 cost. Boost only holds the graph;
// the search and its open set are the engine's own, so that ties between equal
// estimates break the same way on every platform.
#pragma once

#include "engine/core/FixedPoint.h"

#include <boost/graph/adjacency_list.hpp>

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

namespace ka {

// The graph a path finder searches and how it estimates the cost left to the
// goal: the straight distance between the two vertices' positions, taken as
// (goal - vertex).magnitude() (the engine's magnitude is not symmetric in sign,
// so the order is part of the result).
template <typename TVertexProperty, typename TDirected>
struct PathFinderConfig {
    typedef FixedPoint<long, 16u> Cost;
    // Vertices in a vector (the descriptor is the index), each out-edge list a
    // vector in insertion order, edges in a list.
    typedef boost::adjacency_list<boost::vecS, boost::vecS, TDirected, TVertexProperty, Cost, boost::no_property,
                                  boost::listS>
        Graph;

    static Cost Estimate(TVertexProperty const& goal, TVertexProperty const& from) { return (goal - from).magnitude(); }
};

// Holds the search state between calls only so that the node vector keeps its
// storage; nodes and open set are empty whenever no search runs. It does not
// own the graph.
template <typename TVertexProperty, typename TDirected,
          typename TConfig = PathFinderConfig<TVertexProperty, TDirected> >
class PathFinder {
public:
    typedef typename TConfig::Graph Graph;
    typedef typename TConfig::Cost Cost;

    static constexpr std::uint32_t kNoVertex = 0xFFFFFFFFu;

    enum eState : std::uint32_t { eUnvisited = 0u, eOpen = 1u, eClosed = 2u };

    struct Node;

    // Orders vertex indices by their nodes' f, ascending.
    struct NodeComparor {
        explicit NodeComparor(std::vector<Node> const* nodes) : m_pNodes(nodes) {}
        bool operator()(std::uint32_t a, std::uint32_t b) const { return (*m_pNodes)[a].f < (*m_pNodes)[b].f; }

        std::vector<Node> const* m_pNodes;
    };

    // A multiset inserts an element equal to others after them, which gives
    // first-come order among equal estimates.
    typedef std::multiset<std::uint32_t, NodeComparor> OpenSet;

    struct Node {
        typename OpenSet::iterator openSetPosition;  // valid only while state is eOpen
        std::uint32_t parent;                        // kNoVertex for none
        Cost g;                                      // cost from the start
        Cost f;                                      // g plus the estimate to the goal
        std::uint32_t state;                         // eState
    };

    PathFinder() : m_pGraph(nullptr), m_OpenSet(NodeComparor(&m_Nodes)), m_uCurrent(kNoVertex), m_uGoal(kNoVertex) {}
    PathFinder(PathFinder const&) = delete;
    PathFinder& operator=(PathFinder const&) = delete;

    void SetGraph(Graph const* graph) { m_pGraph = graph; }
    Graph const* GetGraph() const { return m_pGraph; }

    // Fills path (emptied first) with the vertices from start to goal, both
    // included; leaves it empty when the goal cannot be reached, when no graph
    // is set or when either vertex is not in the graph. Returns !path.empty().
    bool FindPath(std::uint32_t start, std::uint32_t goal, std::deque<std::uint32_t>& path)
    {
        path.clear();
        if (m_pGraph == nullptr) {
            return false;
        }
        Graph const& graph = *m_pGraph;
        std::size_t const vertexCount = boost::num_vertices(graph);
        if (start >= vertexCount || goal >= vertexCount) {
            return false;
        }

        Reset();
        Node const fresh = {m_OpenSet.end(), kNoVertex, Cost(), Cost(), eUnvisited};
        m_Nodes.assign(vertexCount, fresh);
        m_uGoal = goal;

        Node& first = m_Nodes[start];
        first.g = Cost();
        first.f = TConfig::Estimate(graph[goal], graph[start]);
        Open(start);

        bool reached = false;
        while (!m_OpenSet.empty()) {
            m_uCurrent = *m_OpenSet.begin();
            if (m_uCurrent == m_uGoal) {
                reached = true;
                break;
            }
            m_OpenSet.erase(m_OpenSet.begin());
            m_Nodes[m_uCurrent].state = eClosed;
            Expand(graph);
        }

        if (reached) {
            for (std::uint32_t v = m_uGoal; v != kNoVertex; v = m_Nodes[v].parent) {
                path.push_front(v);
            }
        }
        Reset();
        return !path.empty();
    }

    // Inspection between searches (both are empty then).
    std::vector<Node> const& GetNodes() const { return m_Nodes; }
    OpenSet const& GetOpenSet() const { return m_OpenSet; }

private:
    void Expand(Graph const& graph)
    {
        Node const& current = m_Nodes[m_uCurrent];
        typename boost::graph_traits<Graph>::out_edge_iterator edge;
        typename boost::graph_traits<Graph>::out_edge_iterator edgeEnd;
        for (boost::tie(edge, edgeEnd) = boost::out_edges(m_uCurrent, graph); edge != edgeEnd; ++edge) {
            std::uint32_t const n = static_cast<std::uint32_t>(boost::target(*edge, graph));
            Node& next = m_Nodes[n];
            if (next.state == eClosed) {
                continue;
            }
            Cost const tentative = graph[*edge] + current.g;
            if (next.state == eUnvisited || tentative < next.g) {
                next.g = tentative;
                next.f = TConfig::Estimate(graph[m_uGoal], graph[n]) + next.g;
                next.parent = m_uCurrent;
                if (next.state == eOpen) {
                    // Erased by its handle: the set's order no longer matches the changed f.
                    m_OpenSet.erase(next.openSetPosition);
                }
                Open(n);
            }
        }
    }

    void Open(std::uint32_t vertex)
    {
        m_Nodes[vertex].openSetPosition = m_OpenSet.insert(vertex);
        m_Nodes[vertex].state = eOpen;
    }

    void Reset()
    {
        m_OpenSet.clear();
        m_Nodes.clear();
    }

    Graph const* m_pGraph;
    std::vector<Node> m_Nodes;
    OpenSet m_OpenSet;
    std::uint32_t m_uCurrent;
    std::uint32_t m_uGoal;
};

}  // namespace ka
