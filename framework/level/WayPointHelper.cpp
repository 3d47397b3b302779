/*
 * Steers toward the front of a point list each cycle, dropping points it reaches and stopping with
 * a zero direction after the last.
 */
#include "framework/level/WayPointHelper.h"

#include "framework/level/PlatformerCharacter.h"

namespace kafw {

namespace {

const ka::Fixed kReached = ka::Fixed::FromRaw(0x20000);  // 2.0

}  // namespace

WayPointHelper::WayPointHelper() : BasicGroundMover(), m_WayPoints(), m_rSpeed(), m_bArrived(false), m_bHalted(false)
{
}

void WayPointHelper::DerivedProcess()
{
    if (m_bHalted || m_WayPoints.empty() || m_pCharacter == nullptr) {
        return;
    }
    ka::Vector3 const position = m_pCharacter->GetPosition();
    // A reached point is dropped and the next one steered at in the same call.
    if (TolerablyEqual(position, m_WayPoints.front(), kReached)) {
        m_WayPoints.pop_front();
        if (m_WayPoints.empty()) {
            m_bArrived = true;
            // Later calls return at the empty list, so the direction stays zero until new points
            // come.
            m_vMoveDirection = ka::Vector3();
            return;
        }
    }
    m_vMoveDirection = m_WayPoints.front() - position;
    ClampToDirValues(m_vMoveDirection);
}

ka::Vector3 WayPointHelper::GetMoveVelocity() const
{
    return m_vMoveDirection * m_rSpeed;
}

void WayPointHelper::Reset()
{
    m_bArrived = false;
    m_bHalted = false;
    m_WayPoints.clear();
    m_vMoveDirection = ka::Vector3();
}

}  // namespace kafw
