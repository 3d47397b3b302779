/*
 * Turns a walker by query and flip: ProcessData writes into the query x the side of a wall touched
 * on the ground or of a free edge probe, and DerivedProcess negates it into the move direction.
 */
#include "framework/level/WanderMoveHelper.h"

#include "framework/level/SurfaceDetector.h"

namespace kafw {

void WanderMoveHelper::ClearQueryData()
{
    m_bTurned = false;
    BasicGroundMover::ClearQueryData();
}

void WanderMoveHelper::ProcessData()
{
    SurfaceDetector const* const detector = m_pSurfaceDetector;
    if (detector == nullptr || detector->GetBodyHull() == nullptr) {
        return;
    }
    if (detector->IsOnGround()) {
        if (detector->IsTouchingLeft()) {
            m_vQueryDirection.x = ka::Fixed(-1);
            m_bTurned = true;
        }
        if (detector->IsTouchingRight()) {
            m_vQueryDirection.x = ka::Fixed(1);
            m_bTurned = true;
        }
    }
    // The ledge test runs last and overrides a wall; it needs an edge probe, ledge turning not
    // switched off and ground underfoot.
    if (detector->GetEdgeProbe() != nullptr && !m_bLedgeTurnOff && detector->IsEdgeProbeFree() &&
        detector->IsOnGround()) {
        m_bTurned = true;
        m_vQueryDirection.x = detector->IsProbeLeft() ? ka::Fixed(-1) : ka::Fixed(1);
    }
}

void WanderMoveHelper::DerivedProcess()
{
    if (m_bTurned) {
        m_vMoveDirection.x = -m_vQueryDirection.x;
    }
}

}  // namespace kafw
