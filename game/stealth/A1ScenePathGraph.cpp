// The path graph over the level's graph points and the routes through it.
#include "game/stealth/A1Scene.h"

#include "engine/core/PathFinder.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/DebugOverlay.h"
#include "framework/level/Arena.h"
#include "game/stealth/GraphPoint.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kNoVertex = 0xFFFFFFFFu;
// Graph points closer than about 134 pixels may be joined.
constexpr std::uint32_t kMaxEdgeLengthSq = 17999u;

// The squared distance in whole pixels (each difference rounded toward minus
// infinity), wrapping in 32 unsigned bits.
std::uint32_t WholeDistanceSq(ka::Vector2 const& a, ka::Vector2 const& b)
{
    std::uint32_t const dx = static_cast<std::uint32_t>((a.x - b.x).ToInt());
    std::uint32_t const dy = static_cast<std::uint32_t>((a.y - b.y).ToInt());
    return dx * dx + dy * dy;
}

bool IsSettingOn(char const* name)
{
    return ka::Settings::s_pSettings != nullptr && ka::Settings::s_pSettings->GetBoolValue(name);
}

}  // namespace

void A1Scene::PathFinderDeleter::operator()(PathFinderType* finder) const
{
    delete finder;
}

void A1Scene::SetupPathGraph()
{
    std::vector<GraphPoint*> points;
    if (kafw::Arena* const arena = GetMainArena()) {
        arena->GetAgentsByType(points);
    }
    for (GraphPoint* const point : points) {
        ka::Vector3 const position = point->GetPosition();
        Node node;
        node.position = ka::Vector2(position.x, position.y);
        node.vertex = static_cast<std::uint32_t>(boost::add_vertex(node.position, m_PathGraph));
        m_PathNodes.push_back(node);
    }

    for (std::size_t i = 0; i < m_PathNodes.size(); ++i) {
        for (std::size_t j = i + 1; j < m_PathNodes.size(); ++j) {
            Node const& a = m_PathNodes[i];
            Node const& b = m_PathNodes[j];
            // Pass-through platforms separate graph points: enemies cannot climb through them.
            if (WholeDistanceSq(a.position, b.position) <= kMaxEdgeLengthSq
                && HasLineOfSight(ka::Vector3(a.position), ka::Vector3(b.position), false, false)) {
                boost::add_edge(a.vertex, b.vertex, Fixed(), m_PathGraph);
            }
        }
    }

    if (IsSettingOn("Draw Path Graph")) {
        ka::Vector3 const red(Fixed(1), Fixed(), Fixed());
        for (auto const& edge : boost::make_iterator_range(boost::edges(m_PathGraph))) {
            ka::DebugOverlay::AddLine(true, ka::Vector3(m_PathGraph[boost::source(edge, m_PathGraph)]),
                                      ka::Vector3(m_PathGraph[boost::target(edge, m_PathGraph)]), GetCamera(), red,
                                      1u);
        }
    }
}

bool A1Scene::GetRoute(ka::Vector2 start, ka::Vector2 end, std::vector<ka::Vector2>& route)
{
    std::uint32_t startVertex = kNoVertex;
    std::uint32_t endVertex = kNoVertex;
    std::uint32_t bestStart = 0xFFFFFFFFu;
    std::uint32_t bestEnd = 0xFFFFFFFFu;
    // Only a strictly nearer point replaces the one found: ties keep the earlier.
    for (Node const& node : m_PathNodes) {
        std::uint32_t const startSq = WholeDistanceSq(start, node.position);
        if (startSq < bestStart && HasLineOfSight(ka::Vector3(start), ka::Vector3(node.position), true, false)) {
            startVertex = node.vertex;
            bestStart = startSq;
        }
        std::uint32_t const endSq = WholeDistanceSq(end, node.position);
        if (endSq < bestEnd && HasLineOfSight(ka::Vector3(end), ka::Vector3(node.position), true, false)) {
            endVertex = node.vertex;
            bestEnd = endSq;
        }
    }
    if (startVertex == kNoVertex || endVertex == kNoVertex) {
        return false;
    }

    // Made by the first search; it keeps its node storage for the next.
    if (!m_PathFinder) {
        m_PathFinder.reset(new PathFinderType());
    }
    std::deque<std::uint32_t> path;
    m_PathFinder->SetGraph(&m_PathGraph);
    m_PathFinder->FindPath(startVertex, endVertex, path);
    // Goal side first: the caller takes points from the back.
    for (auto vertex = path.rbegin(); vertex != path.rend(); ++vertex) {
        route.push_back(m_PathGraph[*vertex]);
    }
    return !route.empty();
}

}  // namespace game
