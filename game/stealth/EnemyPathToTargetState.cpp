/*
 * Walks an enemy along a route from the scene's graph toward m_Target, which is read on entry. The
 * route lives in the enemy's m_Route and is taken from its back one waypoint at a time; OnExit
 * empties it. Having no route, or an over-long one unless m_bAnyLength is set, sends the enemy to
 * Idle at once. On arrival the enemy goes Idle again, or is alerted at the target when
 * m_bAlertOnArrival is set.
 */
#include "engine/core/SettingRef.h"
#include "engine/graphics2d/DebugOverlay.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/A1SceneHelpers.h"
#include "game/stealth/Enemy.h"

#include <cstdint>
#include <cstdlib>

namespace game {

namespace {

typedef EnemyState::Fixed Fixed;

constexpr std::int32_t kArrivalStop = 3;  // seconds, looking at the target
constexpr std::int32_t kIdleAfterRoute = 4;

ka::SettingRef s_DrawPathfinding("Draw Pathfinding");

// (sx >> 16)^2 + (sy >> 16)^2 of the sums of |dx| and |dy| along the route.
std::uint64_t LengthMeasure(std::vector<ka::Vector2> const& route)
{
    // The sums are 64-bit because each step adds a raw 16.16 difference. Example: (0,0), (100,0),
    // (100,50) gives 100 and 50, so 10000 + 2500 = 12500, under kLongestRouteSquared.
    std::int64_t sx = 0;
    std::int64_t sy = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        sx += std::llabs(static_cast<std::int64_t>(route[i].x.GetRaw()) - route[i - 1].x.GetRaw());
        sy += std::llabs(static_cast<std::int64_t>(route[i].y.GetRaw()) - route[i - 1].y.GetRaw());
    }
    std::uint64_t const x = static_cast<std::uint64_t>(sx >> 16);
    std::uint64_t const y = static_cast<std::uint64_t>(sy >> 16);
    return x * x + y * y;
}

}  // namespace

EnemyPathToTargetState::EnemyPathToTargetState(Enemy& enemy)
    : EnemyState(enemy, kId), m_bAlertOnArrival(false), m_bAnyLength(false), m_Waypoint(), m_Target()
{
}

void EnemyPathToTargetState::OnEnter()
{
    Enemy& enemy = Owner();
    enemy.m_Speed = enemy.m_MoveSpeed;
    std::vector<ka::Vector2>& route = enemy.m_Route;
    // The target goes in first, so it is the last waypoint taken as points come off the back.
    route.push_back(m_Target);
    A1Scene* const scene = enemy.Scene();
    bool const found = scene != nullptr && scene->GetRoute(enemy.FlatPosition(), m_Target, route);
    // A lone point is never too long, since its measure would be 0.
    if (!found || (!m_bAnyLength && route.size() > 1u && LengthMeasure(route) > kLongestRouteSquared)) {
        enemy.SetIdleTimer(Fixed(kIdleAfterRoute));
        enemy.m_StateMachine.SwitchToState(EnemyIdleState::kId);
        return;
    }
    m_Waypoint = route.back();
    route.pop_back();
}

void EnemyPathToTargetState::OnExit()
{
    Owner().m_Route.clear();
}

void EnemyPathToTargetState::OnUpdate(std::uint32_t)
{
    Enemy& enemy = Owner();
    std::vector<ka::Vector2>& route = enemy.m_Route;
    if (s_DrawPathfinding.GetBoolValue()) {
        ka::Camera* const camera = enemy.Scene() != nullptr ? enemy.Scene()->GetCamera() : nullptr;
        ka::Vector3 from(m_Waypoint);
        // Drawn in walking order, from the current waypoint through the rest of the route, in
        // blue.
        for (auto point = route.rbegin(); point != route.rend(); ++point) {
            ka::Vector3 const to(*point);
            ka::DebugOverlay::AddLine(false, from, to, camera, ka::Vector3(Fixed(), Fixed(), Fixed(1)), 1u);
            from = to;
        }
    }
    if (enemy.SquaredDistanceTo(m_Waypoint) < kReachedSquared) {
        if (route.empty()) {
            if (m_bAlertOnArrival) {
                enemy.SetAlerted(m_Target, false, Fixed(kArrivalStop));
            } else {
                enemy.SetIdleTimer(Fixed(kIdleAfterRoute));
                enemy.m_StateMachine.SwitchToState(EnemyIdleState::kId);
            }
            return;
        }
        m_Waypoint = route.back();
        route.pop_back();
    }
    A1Scene* const scene = enemy.Scene();
    // Shortcut: once the point after the current waypoint is in sight, the current one is skipped,
    // at most once per update.
    if (!route.empty() && scene != nullptr &&
        scene->HasLineOfSight(enemy.GetPosition(), ka::Vector3(route.back()), true, false)) {
        m_Waypoint = route.back();
        route.pop_back();
    }
    enemy.SteerTo(m_Waypoint);
}

}  // namespace game
