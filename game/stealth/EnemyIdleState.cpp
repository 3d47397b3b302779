/*
 * Keeps an enemy standing still between actions. Entering zeroes its motion, signals the end of
 * any chase and restarts two timers that only OnUpdate advances. The idle timer's callback picks
 * what comes next: a patrol, a turn to the home direction or a route home. The blink timer plays
 * an idle animation at random spacings. A route that fails inside that callback re-enters this
 * state before the timer's Update has returned, so two flags carry the restart past it.
 */
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/LevelObjectConstants.h"

namespace game {

namespace {

typedef EnemyState::Fixed Fixed;

constexpr std::int32_t kFirstSpellRaw = 0x1999;  // 0.1 s
constexpr std::uint32_t kIdle0 = ka::HashString("Idle0");
constexpr std::uint32_t kHomeSquared = 49u;

}  // namespace

EnemyIdleState::EnemyIdleState(Enemy& enemy)
    : EnemyState(enemy, kId),
      m_IdleTimer(Fixed(4), false, &ka::TimerCallback<EnemyIdleState, &EnemyIdleState::OnIdleTimer>, this, 0u, false),
      m_BlinkTimer(Fixed(3), true, &ka::TimerCallback<EnemyIdleState, &EnemyIdleState::OnBlinkTimer>, this, 0u,
                   false),
      m_HomePosition(),
      m_HomeDirection(),
      m_bFirstEntry(true),
      m_bInIdleTimer(false),
      m_bRestartIdleTimer(false)
{
}

void EnemyIdleState::OnEnter()
{
    Enemy& enemy = Owner();
    enemy.m_Speed = Fixed();
    enemy.SetVelocity(ka::Vector2());
    enemy.ka::EventSource<Enemy>::FireEvent(Enemy::kEventChaseEnd, 0u);
    m_BlinkTimer.m_rRemaining = m_BlinkTimer.m_rPeriod;
    m_BlinkTimer.m_bActive = true;
    if (m_bFirstEntry) {
        m_IdleTimer.m_rRemaining = Fixed::FromRaw(kFirstSpellRaw);
        m_bFirstEntry = false;
    } else {
        m_IdleTimer.m_rRemaining = m_IdleTimer.m_rPeriod;
    }
    m_IdleTimer.m_bActive = true;
    // True only when this entry happens inside OnUpdate's idle-timer Update, as in OnIdleTimer,
    // then PathToTarget, then a failed route back to Idle; OnUpdate then redoes the activation.
    m_bRestartIdleTimer = m_bInIdleTimer;
    enemy.m_HalfViewAngle = enemy.m_BaseHalfViewAngle;
    enemy.HideAlert();
}

void EnemyIdleState::OnUpdate(std::uint32_t deltaMs)
{
    m_bInIdleTimer = true;
    m_IdleTimer.Update(deltaMs);
    m_bInIdleTimer = false;
    if (m_bRestartIdleTimer) {
        // Entered again from the callback, whose timer has since stopped.
        m_bRestartIdleTimer = false;
        // Reactivated only if the enemy is still idle, so a route that did start is left to run.
        m_IdleTimer.m_bActive = Owner().GetStateId() == kId;
    }
    m_BlinkTimer.Update(deltaMs);
}

void EnemyIdleState::OnIdleTimer(std::uint32_t)
{
    Enemy& enemy = Owner();
    if (enemy.m_pPatrolPath != nullptr) {
        enemy.m_StateMachine.SwitchToState(EnemyPatrolState::kId);
    } else if (enemy.SquaredDistanceTo(m_HomePosition) <= kHomeSquared) {
        enemy.m_Direction = m_HomeDirection;
    } else {
        enemy.PathToTarget(m_HomePosition, true, false);
    }
}

void EnemyIdleState::OnBlinkTimer(std::uint32_t)
{
    Enemy& enemy = Owner();
    if (enemy.m_eKind != Enemy::eBasic || enemy.m_uDirectionSequence != kOrientationDown) {
        return;
    }
    double const seconds = static_cast<double>(ka::GameHost::GetRandomU32(4u)) + 2.5;
    // A draw of 1 gives 3.5 s, raw 3.5 * 65536 = 229376.
    Fixed const period = Fixed::FromRaw(static_cast<std::int32_t>(seconds * 65536.0));
    m_BlinkTimer.m_rPeriod = period;
    // Keeps the time left no longer than the new period.
    if (m_BlinkTimer.m_rRemaining > period) {
        m_BlinkTimer.m_rRemaining = period;
    }
    if (ka::TileAnimation* const animation = enemy.GetTileAnimation()) {
        animation->Play(kIdle0, 0);
    }
}

}  // namespace game
