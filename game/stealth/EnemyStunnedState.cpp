/*
 * Holds an enemy still after a catch, showing the confusion alert, for the stun timer's 3 s, which
 * only OnUpdate advances. It then returns the enemy to Idle with a 4 s idle timer.
 */
#include "engine/core/HashString.h"
#include "game/stealth/Enemy.h"

namespace game {

namespace {

typedef EnemyState::Fixed Fixed;


}  // namespace

EnemyStunnedState::EnemyStunnedState(Enemy& enemy)
    : EnemyState(enemy, kId),
      m_StunTimer(Fixed(3), false, &ka::TimerCallback<EnemyStunnedState, &EnemyStunnedState::OnStunTimer>, this, 0u,
                  false)
{
}

void EnemyStunnedState::OnEnter()
{
    Enemy& enemy = Owner();
    enemy.m_Speed = enemy.m_MoveSpeed;
    enemy.SetVelocity(ka::Vector2());
    enemy.ShowAlert(Enemy::kAlertConfusion);
    m_StunTimer.m_rRemaining = m_StunTimer.m_rPeriod;
    m_StunTimer.m_bActive = true;
}

void EnemyStunnedState::OnUpdate(std::uint32_t deltaMs)
{
    m_StunTimer.Update(deltaMs);
}

void EnemyStunnedState::OnStunTimer(std::uint32_t)
{
    Owner().SetIdleTimer(Fixed(4));
    Owner().m_StateMachine.SwitchToState(EnemyIdleState::kId);
}

}  // namespace game
