// Makes a character follow a level path: first it approaches the path's start
// at its speed, then it advances along the path each update, faster where the
// path's sample angle is steep. It only computes where the character is to be
// (the target position); the character moves itself there.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {
class Path;
}

namespace kafw {

class PlatformerCharacter;

// The owner sets the character, then Reset, then the path, the speed and the
// start offset. Neither the character nor the path is owned.
class PathMoveHelper {
public:
    PathMoveHelper();
    virtual ~PathMoveHelper();

    // Starts over from the character's place; forgets the path. The start
    // offset stays.
    virtual void Reset();
    // Approach, then follow. Nothing without a path or a character.
    virtual void Update(std::uint32_t deltaMs);
    // The parameter of the next sample; 1.0 (the end) for a path of no length.
    virtual ka::Fixed GetCurveParameter();

    ka::Vector3 const& GetTargetPosition() const { return m_vTargetPosition; }
    bool IsFinished() const { return m_bFinished; }
    bool IsApproaching() const { return m_bApproaching; }

    PlatformerCharacter* m_pCharacter;
    bool m_bStepped;   // cleared by every following update
    bool m_bFinished;  // the end of the path was reached
    ka::Vector2 m_vTargetStart;
    ka::Vector2 m_vPathPoint;
    ka::Vector2 m_vTangent;
    ka::Vector2 m_vStartOffset;
    ka::Vector2 m_vLastStep;
    ka::Fixed m_rAngle;      // the current sample's angle value
    ka::Fixed m_rArcLength;  // the current sample's place along the path
    ka::Path* m_pPath;
    bool m_bApproaching;
    ka::Vector3 m_vTargetPosition;
    ka::Fixed m_rSpeed;  // world units per update
};

}  // namespace kafw
