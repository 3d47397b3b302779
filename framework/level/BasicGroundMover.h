// Base of the level kit's steering objects: a character owns one and updates
// it every frame; it works out a move direction (per axis -1.0, 0 or 1.0)
// that the character then applies. The owner fills the members directly.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace kafw {

class PlatformerCharacter;
class SightHelper;
class SurfaceDetector;

class BasicGroundMover {
public:
    // Everything zero or null, disabled.
    BasicGroundMover();
    virtual ~BasicGroundMover();

    virtual void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    // While enabled: ClearQueryData, ProcessData, DerivedProcess.
    virtual void Update(std::uint32_t deltaMs);
    // Turns the query into the move direction.
    virtual void DerivedProcess() = 0;
    // Looks for obstacles and fills the query; nothing here.
    virtual void ProcessData();
    virtual void ClearQueryData();

    void SetupSightDetecting(SightHelper* sight, ka::Fixed distance);
    // Each component above 0 becomes 1.0, below 0 -1.0.
    static void ClampToDirValues(ka::Vector3& v);
    // The distance between a and b is not above the tolerance.
    static bool TolerablyEqual(ka::Vector3 const& a, ka::Vector3 const& b, ka::Fixed tolerance);

    bool IsEnabled() const { return m_bEnabled; }

    ka::Vector3 m_vMoveDirection;   // the result the owner reads
    ka::Vector3 m_vQueryDirection;  // the side an obstacle was found on in this update
    ka::Fixed m_rLeft;              // flight bounds, world units
    ka::Fixed m_rTop;
    ka::Fixed m_rRight;
    ka::Fixed m_rBottom;
    ka::Fixed m_rSightDistance;
    PlatformerCharacter* m_pCharacter;
    SurfaceDetector* m_pSurfaceDetector;
    SightHelper* m_pSightHelper;
    bool m_bLedgeTurnOff;  // the walker ignores ledges
    bool m_bEnabled;
    bool m_bTurned;  // the walker found a reason to turn in this update
};

}  // namespace kafw
