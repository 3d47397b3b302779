/*
 * Walks an enemy back and forth, or round, along its patrol path in steps of kStepUnits. Each path
 * position becomes a point by its share of the path's arc length. A point out of sight hands the
 * enemy to a route toward it, so callers of GetNextMovePoint must check whether the state changed.
 * Pause point volumes stop the enemy for the pause timer's period, each only once until a turn or
 * an exit clears the last one.
 */
#include "engine/core/Path.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionInfo.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/EnemyPausePoint.h"

namespace game {

namespace {

typedef EnemyState::Fixed Fixed;

}  // namespace

EnemyPatrolState::EnemyPatrolState(Enemy& enemy)
    : EnemyState(enemy, kId),
      m_pLastPausePoint(nullptr),
      m_PauseTimer(Fixed(3), false, &ka::TimerCallback<EnemyPatrolState, &EnemyPatrolState::OnPauseTimer>, this, 0u,
                   false),
      m_iPathPosition(0),
      m_iPathLength(0),
      m_NextPoint(),
      m_bForward(true)
{
}

void EnemyPatrolState::OnEnter()
{
    Owner().m_Speed = Owner().m_MoveSpeed;
    GetNextMovePoint();
    m_PauseTimer.m_bActive = false;
}

void EnemyPatrolState::OnExit()
{
    m_pLastPausePoint = nullptr;
}

void EnemyPatrolState::OnUpdate(std::uint32_t deltaMs)
{
    Enemy& enemy = Owner();
    m_PauseTimer.Update(deltaMs);
    if (enemy.SquaredDistanceTo(m_NextPoint) < kReachedSquared) {
        // Example, length 100 at 96 going forward: 108 passes the end, so a closed path wraps to 8
        // and an open one clamps to 100 and turns back.
        m_iPathPosition += m_bForward ? kStepUnits : -kStepUnits;
        if (m_iPathPosition < 0) {
            m_iPathPosition = 0;
            m_bForward = true;
            // Forgetting the last pause point at each turn lets the same point stop the enemy
            // again on the way back.
            m_pLastPausePoint = nullptr;
        } else if (m_iPathPosition > m_iPathLength) {
            m_pLastPausePoint = nullptr;
            if (enemy.m_bClosedPath) {
                m_iPathPosition %= m_iPathLength;
            } else {
                m_iPathPosition = m_iPathLength;
                m_bForward = false;
            }
        }
        GetNextMovePoint();
        if (enemy.GetStateId() != kId) {
            return;  // off on a route to the point
        }
    }
    enemy.SteerTo(m_NextPoint);
}

void EnemyPatrolState::GetNextMovePoint()
{
    Enemy& enemy = Owner();
    ka::Path* const path = enemy.m_pPatrolPath;
    if (path == nullptr) {
        return;
    }
    m_NextPoint = path->Interpolate(Fixed(m_iPathPosition) / path->GetArcLength());
    A1Scene* const scene = enemy.Scene();
    if (scene != nullptr && !scene->HasLineOfSight(enemy.GetPosition(), ka::Vector3(m_NextPoint), true, false)) {
        enemy.PathToTarget(m_NextPoint, true, false);
    }
}

void EnemyPatrolState::OnCollision(ka::CollisionInfo const& info)
{
    EnemyPausePoint* const point =
        info.m_pOther != nullptr ? ka::dynamic_downcast<EnemyPausePoint>(info.m_pOther->GetOwner()) : nullptr;
    // Skipping the last point keeps a continuing overlap from restarting the pause.
    if (point == nullptr || point == m_pLastPausePoint) {
        return;
    }
    Owner().m_Speed = Fixed();
    m_pLastPausePoint = point;
    m_PauseTimer.m_rRemaining = m_PauseTimer.m_rPeriod;
    m_PauseTimer.m_bActive = true;
}

void EnemyPatrolState::OnPauseTimer(std::uint32_t)
{
    Owner().m_Speed = Owner().m_MoveSpeed;
}

}  // namespace game
