/*
 * Runs an enemy's lunge as two timers that only OnUpdate advances. The start timer spans the
 * wind-up at lunge speed with no velocity. Its callback launches the dash and starts the length
 * timer, whose expiry stops the enemy and hands it to Chase. Both periods are read from the enemy
 * on each entry. A wall hit during the dash is measured by WallAngle: a shallow hit keeps the
 * contact velocity, and a steep one ends the lunge early in Chase.
 */
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionInfo.h"
#include "framework/level/WallAgent.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/StealthUnits.h"

#include <cmath>

namespace game {

namespace {

typedef EnemyState::Fixed Fixed;

// The bounds are open, so exactly 25 degrees counts as steep.
constexpr std::int32_t kSlideLimit = 25;  // degrees either way

}  // namespace

EnemyLungeState::EnemyLungeState(Enemy& enemy)
    : EnemyState(enemy, kId),
      m_StartTimer(Fixed(), false, &ka::TimerCallback<EnemyLungeState, &EnemyLungeState::OnLungeStartTimer>, this, 0u,
                   false),
      m_LengthTimer(Fixed(), false, &ka::TimerCallback<EnemyLungeState, &EnemyLungeState::OnLungeLengthTimer>, this,
                    0u, false)
{
}

void EnemyLungeState::OnEnter()
{
    Enemy& enemy = Owner();
    enemy.m_Speed = enemy.m_LungeSpeed;
    enemy.SetVelocity(ka::Vector2());
    m_StartTimer.m_rPeriod = enemy.m_LungePrepTime;
    m_StartTimer.m_rRemaining = enemy.m_LungePrepTime;
    m_StartTimer.m_bActive = true;
    m_LengthTimer.m_rPeriod = enemy.m_LungeDuration;
    // The length timer is not started here; this only keeps its remaining time within the new
    // period until OnLungeStartTimer restarts it.
    if (m_LengthTimer.m_rRemaining > enemy.m_LungeDuration) {
        m_LengthTimer.m_rRemaining = enemy.m_LungeDuration;
    }
}

void EnemyLungeState::OnExit()
{
    // OnEnter does not stop the length timer, so without this a timer left from an interrupted
    // lunge would run during the next wind-up.
    m_StartTimer.m_bActive = false;
    m_LengthTimer.m_bActive = false;
}

void EnemyLungeState::OnUpdate(std::uint32_t deltaMs)
{
    m_StartTimer.Update(deltaMs);
    m_LengthTimer.Update(deltaMs);
}

void EnemyLungeState::OnLungeStartTimer(std::uint32_t)
{
    Enemy& enemy = Owner();
    // The dash goes the way the enemy faced when the wind-up ended.
    enemy.RunAlongDirection();
    m_LengthTimer.m_rRemaining = m_LengthTimer.m_rPeriod;
    m_LengthTimer.m_bActive = true;
    enemy.Speak(enemy.m_LungeVoices);
}

void EnemyLungeState::OnLungeLengthTimer(std::uint32_t)
{
    Owner().SetVelocity(ka::Vector2());
    Owner().m_StateMachine.SwitchToState(EnemyChaseState::kId);
}

Fixed EnemyLungeState::WallAngle(ka::Vector3 const& r, bool wallAlongX)
{
    // A zero component returns 0, which passes the slide test, and keeps the divisions below from
    // dividing by zero.
    if (r.x == Fixed() || r.y == Fixed()) {
        return Fixed();
    }
    // Example, wall along x and r = (4, 1): q = 0.25 and atan gives about 0.245 rad, about 14
    // degrees, so the enemy slides; r = (1, 1) gives 45 degrees and ends the lunge.
    Fixed const q = wallAlongX ? r.y / r.x : r.x / r.y;
    float const tangent = static_cast<float>(q.GetRaw()) * (1.0f / 65536.0f);
    double const radians = std::atan(static_cast<double>(tangent));
    return DegreesOfRadians(Fixed::FromRaw(static_cast<std::int32_t>(radians * 65536.0)));
}

void EnemyLungeState::OnCollision(ka::CollisionInfo const& info)
{
    if (info.m_pOther == nullptr || ka::dynamic_downcast<kafw::WallAgent>(info.m_pOther->GetOwner()) == nullptr) {
        return;
    }
    // The response vector is the velocity the lunge met the wall with; the
    // contact's axis tells a wall whose face runs along x (axis mostly y)
    // from one that runs along y.
    ka::Vector2 const axis = info.m_vAxis;
    bool const wallAlongX = (axis.y < Fixed() ? -axis.y : axis.y) > (axis.x < Fixed() ? -axis.x : axis.x);
    Fixed const angle = WallAngle(info.m_vVelocity, wallAlongX);
    Enemy& enemy = Owner();
    if (angle > Fixed(-kSlideLimit) && angle < Fixed(kSlideLimit)) {
        enemy.SetVelocity(info.m_vVelocity);
    } else {
        enemy.m_StateMachine.SwitchToState(EnemyChaseState::kId);
    }
}

}  // namespace game
