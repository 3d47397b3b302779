/*
 * Holds the shared state and helpers of the ground movers. Each enabled Update first clears the
 * query, then lets ProcessData fill it and DerivedProcess turn it into the move direction.
 */
#include "framework/level/BasicGroundMover.h"

namespace kafw {

BasicGroundMover::BasicGroundMover()
    : m_vMoveDirection(),
      m_vQueryDirection(),
      m_rLeft(),
      m_rTop(),
      m_rRight(),
      m_rBottom(),
      m_rSightDistance(),
      m_pCharacter(nullptr),
      m_pSurfaceDetector(nullptr),
      m_pSightHelper(nullptr),
      m_bLedgeTurnOff(false),
      m_bEnabled(false),
      m_bTurned(false)
{
}

BasicGroundMover::~BasicGroundMover() = default;

void BasicGroundMover::Update(std::uint32_t)
{
    if (!m_bEnabled) {
        return;
    }
    // Cleared first, so that an obstacle found in the last update does not linger.
    ClearQueryData();
    ProcessData();
    DerivedProcess();
}

void BasicGroundMover::ProcessData() {}

void BasicGroundMover::ClearQueryData()
{
    m_vQueryDirection = ka::Vector3();
}

void BasicGroundMover::SetupSightDetecting(SightHelper* sight, ka::Fixed distance)
{
    m_pSightHelper = sight;
    m_rSightDistance = distance;
}

void BasicGroundMover::ClampToDirValues(ka::Vector3& v)
{
    ka::Fixed* const components[] = {&v.x, &v.y, &v.z};
    for (ka::Fixed* c : components) {
        // Zero stays zero; e.g. (0.3, -2, 0) becomes (1.0, -1.0, 0).
        if (*c > ka::Fixed()) {
            *c = ka::Fixed(1);
        } else if (*c < ka::Fixed()) {
            *c = ka::Fixed(-1);
        }
    }
}

bool BasicGroundMover::TolerablyEqual(ka::Vector3 const& a, ka::Vector3 const& b, ka::Fixed tolerance)
{
    // With a tolerance of 0, only equal vectors match.
    return (a - b).magnitude() <= tolerance;
}

}  // namespace kafw
