/*
 * Steers a flying character by query and flip. Each cycle a random height change, a ground probe,
 * sight rays, contacts and the bounds write the side to leave into the query direction and flag
 * its axis. DerivedProcess then makes each flagged move axis the negated query. The height timer
 * only raises a flag, which the next ProcessData acts on, and GetMoveVelocity scales the move
 * direction by the speed set of its vertical sense.
 */
#include "framework/level/WanderFlightHelper.h"

#include "engine/core/ContextPool.h"
#include "engine/core/GameHost.h"
#include "engine/physics/CollisionPoolMap.h"
#include "framework/level/PlatformerCharacter.h"
#include "framework/level/SightHelper.h"
#include "framework/level/SurfaceDetector.h"

namespace kafw {

namespace {

typedef ka::Fixed Fixed;

const Fixed kGroundProbe = Fixed::FromRaw(0x280000);  // 40.0
const Fixed kDiveOrClimbSeconds = Fixed(3);
const Fixed kLevelSeconds = Fixed(5);

}  // namespace

WanderFlightHelper::WanderFlightHelper()
    : BasicGroundMover(),
      m_vLevelSpeed(),
      m_vUpSpeed(),
      m_vDownSpeed(),
      m_HeightTimer(kDiveOrClimbSeconds, false, &ka::TimerCallback<WanderFlightHelper, &WanderFlightHelper::OnTimerFire>,
                    this, 0u, false),
      m_rLastVertical(),
      m_bTimerFired(false),
      m_bHorizontalChange(false),
      m_bVerticalChange(false),
      m_bBoundsOnly(false)
{
}

void WanderFlightHelper::Update(std::uint32_t deltaMs)
{
    if (!m_bEnabled) {
        return;
    }
    m_HeightTimer.Update(deltaMs);
    BasicGroundMover::Update(deltaMs);
}

void WanderFlightHelper::ClearQueryData()
{
    m_bHorizontalChange = false;
    m_bVerticalChange = false;
    BasicGroundMover::ClearQueryData();
}

void WanderFlightHelper::ProcessData()
{
    if (m_pCharacter == nullptr) {
        return;
    }
    ka::CollisionPoolMap const* const pools = m_pCharacter->GetContextPool().GetCollisionPoolMap();
    ka::CollisionPool* const obstacles = pools != nullptr ? pools->GetPool(kObstaclePool) : nullptr;
    // Runs first so the checks below can still override the random height with a turn forced by
    // ground, walls or bounds.
    if (m_bTimerFired) {
        m_bTimerFired = false;
        RandomVerticalChange();
    }
    ka::Vector3 position = m_pCharacter->GetPosition();
    ka::Vector3 const below(position.x, position.y + kGroundProbe, position.z);
    // Ground closer than 40.0 below blocks the ray: query y 1 becomes move y -1, a climb, since y
    // grows downward here.
    if (!SightHelper::InstantRayCheck(position, below, obstacles, nullptr, nullptr)) {
        m_vQueryDirection.y = Fixed(1);
        m_bVerticalChange = true;
    }
    // A character standing still on x gets a random side as query, so it starts off the other way.
    if (m_pCharacter->GetMoveDirection().x == Fixed()) {
        m_vQueryDirection.x = ka::GameHost::GetRandomU32(2u) == 1u ? Fixed(-1) : Fixed(1);
        m_bHorizontalChange = true;
    }
    // Later checks overwrite the query of earlier ones, so the bounds decide last.
    if (!m_bBoundsOnly) {
        SightCheck(position, obstacles);
        CollisionCheck();
    }
    BoundsCheck(position);
    // Any vertical turn this cycle restarts the height timer with its current period, so the next
    // random change waits a full period.
    if (m_bVerticalChange) {
        RestartTimer();
    }
    m_rLastVertical = m_pCharacter->GetMoveDirection().y;
}

void WanderFlightHelper::DerivedProcess()
{
    ChangeDir();
}

void WanderFlightHelper::OnTimerFire(std::uint32_t)
{
    m_bTimerFired = true;
}

ka::Vector3 WanderFlightHelper::GetMoveVelocity() const
{
    ka::Vector3 const& d = m_vMoveDirection;
    // Negative y is a climb and uses the up speeds, positive y a dive and the down speeds; up
    // speed y 3 with direction y -1 gives velocity y -3.
    if (d.y < Fixed()) {
        return ka::Vector3(m_vUpSpeed.x * d.x, m_vUpSpeed.y * d.y, m_vUpSpeed.z * d.z);
    }
    if (d.y > Fixed()) {
        return ka::Vector3(m_vDownSpeed.x * d.x, m_vDownSpeed.y * d.y, m_vDownSpeed.z * d.z);
    }
    ka::Vector3 velocity(m_vLevelSpeed.x * d.x, Fixed(), m_vLevelSpeed.z * d.z);
    // Level flight holds against gravity.
    if (m_pCharacter != nullptr && !m_pCharacter->IsGravityOff()) {
        Fixed const gravity = m_pCharacter->GetGravity().y;
        // Gravity toward positive y gets the negated level speed y, so level speed y 2 gives
        // velocity y -2; gravity with no y part leaves y at 0.
        if (gravity > Fixed()) {
            velocity.y = -m_vLevelSpeed.y;
        } else if (gravity < Fixed()) {
            velocity.y = m_vLevelSpeed.y;
        }
    }
    return velocity;
}

void WanderFlightHelper::ChangeDir()
{
    if (m_bHorizontalChange) {
        // The query names the side to leave, so left contact (query -1) makes move x 1.
        m_vMoveDirection.x = -m_vQueryDirection.x;
    }
    if (m_bVerticalChange) {
        m_vMoveDirection.y = -m_vQueryDirection.y;
    }
}

void WanderFlightHelper::CollisionCheck()
{
    SurfaceDetector const* const detector = m_pSurfaceDetector;
    if (detector == nullptr || detector->GetBodyHull() == nullptr) {
        return;
    }
    // Each contact writes the side it touched; a later one wins, so ceiling beats ground and right
    // beats left.
    if (detector->IsOnGround()) {
        m_vQueryDirection.y = Fixed(1);
        m_bVerticalChange = true;
    }
    if (detector->IsTouchingCeiling()) {
        m_vQueryDirection.y = Fixed(-1);
        m_bVerticalChange = true;
    }
    if (detector->IsTouchingLeft()) {
        m_vQueryDirection.x = Fixed(-1);
        m_bHorizontalChange = true;
    }
    if (detector->IsTouchingRight()) {
        m_vQueryDirection.x = Fixed(1);
        m_bHorizontalChange = true;
    }
}

void WanderFlightHelper::BoundsCheck(ka::Vector3& position)
{
    // Left of m_rLeft gives query -1 and so move x 1, back inside; y works the same with top and
    // bottom.
    if (position.x < m_rLeft) {
        m_vQueryDirection.x = Fixed(-1);
        m_bHorizontalChange = true;
    } else if (position.x > m_rRight) {
        m_vQueryDirection.x = Fixed(1);
        m_bHorizontalChange = true;
    }
    if (position.y < m_rTop) {
        m_vQueryDirection.y = Fixed(-1);
        m_bVerticalChange = true;
    } else if (position.y > m_rBottom) {
        m_vQueryDirection.y = Fixed(1);
        m_bVerticalChange = true;
    }
}

void WanderFlightHelper::SightCheck(ka::Vector3& position, ka::CollisionPool* pool)
{
    if (m_pSightHelper == nullptr) {
        return;
    }
    Fixed const d = m_rSightDistance;
    ka::Vector3 const& p = position;
    bool const leftFree = SightHelper::InstantRayCheck(p, ka::Vector3(p.x - d, p.y, p.z), pool, nullptr, nullptr);
    bool const rightFree = SightHelper::InstantRayCheck(p, ka::Vector3(p.x + d, p.y, p.z), pool, nullptr, nullptr);
    bool const upFree = SightHelper::InstantRayCheck(p, ka::Vector3(p.x, p.y - d, p.z), pool, nullptr, nullptr);
    bool const downFree = SightHelper::InstantRayCheck(p, ka::Vector3(p.x, p.y + d, p.z), pool, nullptr, nullptr);
    // A free side and a blocked side turn toward the free one: left free, right blocked gives
    // query 1, move -1. Both blocked clear the query axis without a flag, which leaves the move
    // direction alone unless a later check flags it.
    if (leftFree && !rightFree) {
        m_vQueryDirection.x = Fixed(1);
        m_bHorizontalChange = true;
    } else if (!leftFree && rightFree) {
        m_vQueryDirection.x = Fixed(-1);
        m_bHorizontalChange = true;
    } else if (!leftFree && !rightFree) {
        m_vQueryDirection.x = Fixed();
    }
    if (!upFree && downFree) {
        m_vQueryDirection.y = Fixed(-1);
        m_bVerticalChange = true;
    } else if (!upFree && !downFree) {
        m_vQueryDirection.y = Fixed();
    } else if (upFree && !downFree) {
        m_vQueryDirection.y = Fixed(1);
        m_bVerticalChange = true;
    }
}

void WanderFlightHelper::RandomVerticalChange()
{
    std::uint32_t const r = ka::GameHost::GetRandomU32(2u);
    // Level flight picks query 1 or -1 at random, which ChangeDir turns into the opposite dive or
    // climb; a climb or dive gets query 0, which stays 0, level flight.
    if (m_rLastVertical == Fixed()) {
        m_vQueryDirection.y = r == 1u ? Fixed(1) : Fixed(-1);
        m_HeightTimer.m_rPeriod = kDiveOrClimbSeconds;
    } else if (m_rLastVertical == Fixed(1) || m_rLastVertical == Fixed(-1)) {
        m_vQueryDirection.y = Fixed();
        m_HeightTimer.m_rPeriod = kLevelSeconds;
    } else {
        // A last vertical direction other than 0, 1 or -1 leaves query, flag and timer alone.
        return;
    }
    m_bVerticalChange = true;
    RestartTimer();
}

void WanderFlightHelper::RestartTimer()
{
    m_HeightTimer.m_rRemaining = m_HeightTimer.m_rPeriod;
    m_HeightTimer.m_bActive = true;
}

}  // namespace kafw
