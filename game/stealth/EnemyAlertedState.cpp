/*
 * Makes the enemy stop and react to a noise or a sighting. On entry it halts, shows the confusion
 * sign, speaks an alert line, narrows its view cone and starts the pause timer. When the pause
 * ends, it either walks a route to m_Target or turns to face it and idles briefly. m_bInvestigate
 * is set back to true on exit, so each entry walks to the target unless the flag is cleared again
 * before the pause ends.
 */
#include "engine/core/HashString.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/StealthUnits.h"

namespace game {

namespace {

typedef EnemyState::Fixed Fixed;

// With a base half angle of 45 degrees, the cone in this state has a half angle of 25.
constexpr std::int32_t kNarrowing = 20;   // degrees off each side of the cone
constexpr std::int32_t kLookAround = 1;   // seconds of Idle after a look

}  // namespace

EnemyAlertedState::EnemyAlertedState(Enemy& enemy)
    : EnemyState(enemy, kId),
      m_PauseTimer(Fixed(), false, &ka::TimerCallback<EnemyAlertedState, &EnemyAlertedState::OnPauseTimer>, this, 0u,
                   false),
      m_PauseTime(Fixed::FromRaw(Enemy::kNoiseStopRaw)),
      m_bInvestigate(true),
      m_Target()
{
}

void EnemyAlertedState::OnEnter()
{
    Enemy& enemy = Owner();
    enemy.m_Speed = enemy.m_MoveSpeed;
    enemy.SetVelocity(ka::Vector2());
    enemy.ShowAlert(Enemy::kAlertConfusion);
    enemy.Speak(enemy.m_AlertVoices);
    // Setting both period and remaining makes the full pause run again on every entry. The default
    // is 1.5 s.
    m_PauseTimer.m_rPeriod = m_PauseTime;
    m_PauseTimer.m_rRemaining = m_PauseTime;
    m_PauseTimer.m_bActive = true;
    // This is computed from the base angle rather than the current one, so repeated entries do not
    // keep narrowing the cone.
    enemy.m_HalfViewAngle = enemy.m_BaseHalfViewAngle - Fixed(kNarrowing);
}

void EnemyAlertedState::OnExit()
{
    Owner().HideAlert();
    m_bInvestigate = true;
}

void EnemyAlertedState::OnUpdate(std::uint32_t deltaMs)
{
    m_PauseTimer.Update(deltaMs);
}

void EnemyAlertedState::OnPauseTimer(std::uint32_t)
{
    Enemy& enemy = Owner();
    if (m_bInvestigate) {
        // The route keeps the length limit, and the enemy becomes alerted again when it arrives.
        enemy.PathToTarget(m_Target, false, true);
        return;
    }
    ka::Vector3 const at = enemy.GetPosition();
    // atan2 takes y before x. With y growing downwards, a target straight below gives 90.
    enemy.m_Direction = DegreesOfRadians(ka::atan2(m_Target.y - at.y, m_Target.x - at.x));
    enemy.SetIdleTimer(Fixed(kLookAround));
    enemy.m_StateMachine.SwitchToState(EnemyIdleState::kId);
}

}  // namespace game
