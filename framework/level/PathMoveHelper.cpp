/*
 * Moves a character along a level path in two phases, writing results to m_vTargetPosition; the
 * character itself is only read. While approaching, each Update steps toward the path's start,
 * less the start offset, by m_rSpeed. After that, each Update advances the curve parameter and
 * stores the interpolated point, tangent, angle and arc length.
 */
#include "framework/level/PathMoveHelper.h"

#include "engine/core/Path.h"
#include "framework/level/KitMath.h"
#include "framework/level/PlatformerCharacter.h"

namespace kafw {

namespace {

typedef ka::Fixed Fixed;

}  // namespace

PathMoveHelper::PathMoveHelper()
    : m_pCharacter(nullptr),
      m_bStepped(false),
      m_bFinished(false),
      m_vTargetStart(),
      m_vPathPoint(),
      m_vTangent(),
      m_vStartOffset(),
      m_vLastStep(),
      m_rAngle(),
      m_rArcLength(),
      m_pPath(nullptr),
      m_bApproaching(true),
      m_vTargetPosition(),
      m_rSpeed()
{
}

PathMoveHelper::~PathMoveHelper() = default;

void PathMoveHelper::Reset()
{
    if (m_pCharacter != nullptr) {
        ka::Vector3 const position = m_pCharacter->GetPosition();
        m_vPathPoint = ka::Vector2(position.x, position.y);
        // Starts the tangent along x from the facing value.
        m_vTangent = ka::Vector2(Fixed(static_cast<int>(m_pCharacter->GetFacing())), Fixed());
    }
    m_vTargetStart = ka::Vector2();
    m_rAngle = Fixed();
    m_rArcLength = Fixed();
    m_bFinished = false;
    m_bStepped = false;
    m_pPath = nullptr;
    m_vTargetPosition = ka::Vector3();
    m_bApproaching = true;
}

void PathMoveHelper::Update(std::uint32_t)
{
    if (m_pPath == nullptr || m_pCharacter == nullptr) {
        return;
    }
    if (m_bApproaching) {
        ka::Vector3 const position = m_pCharacter->GetPosition();
        m_vTargetStart = m_pPath->Interpolate(Fixed());
        ka::Vector2 const d = m_vTargetStart - ka::Vector2(position.x, position.y) - m_vStartOffset;
        // Example: 10 away at speed 4 gives a step of 4 toward the start. Within one step, the
        // approach ends and the same call goes on to follow the path.
        if (d.magnitude() > m_rSpeed) {
            ka::Vector2 const step = d.normalize() * m_rSpeed;
            m_vTargetPosition = position + ka::Vector3(step);
            return;
        }
        m_bApproaching = false;
    }
    m_bStepped = false;
    // Once finished, t stays at 1.
    Fixed const t = m_bFinished ? Fixed(1) : GetCurveParameter();
    ka::Vector2 const last = m_vPathPoint;
    m_pPath->Interpolate(t, m_vPathPoint, m_vTangent, m_rAngle, m_rArcLength);
    m_vLastStep = m_vPathPoint - last;
    m_vTargetPosition = ka::Vector3(m_vPathPoint - m_vStartOffset);
    if (t >= Fixed(1)) {
        m_bFinished = true;
    }
}

Fixed PathMoveHelper::GetCurveParameter()
{
    Fixed const length = m_pPath != nullptr ? m_pPath->GetArcLength() : Fixed();
    // A path of no length (level data) is over as soon as it starts.
    if (length <= Fixed()) {
        return Fixed(1);
    }
    // Example at speed 4: angle 0 advances 1, angle 45 advances 2.5, and angle 90 advances 4.
    Fixed const advance = m_rSpeed / Fixed(4) + (Fixed(3) * m_rSpeed / Fixed(4)) * Abs(m_rAngle) / Fixed(90);
    return (m_rArcLength + advance) / length;
}

}  // namespace kafw
