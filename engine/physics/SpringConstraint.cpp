/*
 * Spring constraint. resolve first advances any gradual change of rest length, then moves the
 * particles by stiffness times the length error. SetTargetRestLength starts such a change, and it
 * ends once StepTowardTarget returns false.
 */
#include "engine/physics/SpringConstraint.h"

#include "engine/physics/GradualChange.h"

namespace ka {

namespace {

const SpringConstraint::Scalar kRestStep = SpringConstraint::Scalar::FromRaw(0x8000);

}  // namespace

SpringConstraint::SpringConstraint(Particle& first, Particle& second, Scalar stiffness, Scalar restLength)
    : LengthConstraint(first, second, stiffness, restLength)
    , m_bRestChanging(false)
    , m_rRestStep(kRestStep)
{
}

SpringConstraint::SpringConstraint(Particle& first, Particle& second, Scalar stiffness)
    : LengthConstraint(first, second, stiffness)
    , m_bRestChanging(false)
    , m_rRestStep(kRestStep)
{
}

void SpringConstraint::resolve()
{
    if (BothFixed()) {
        return;
    }
    if (m_bRestChanging) {
        m_bRestChanging = StepTowardTarget(m_rRestLength, m_rTargetRestLength, m_rRestStep);
    }
    m_vDelta = Separation();
    m_rLength = m_vDelta.magnitude();
    // The division below needs a nonzero length, so coinciding particles are skipped.
    if (m_rLength == Scalar()) {
        return;
    }
    // Error as a fraction of the current length: length 12 and rest 10 give 2/12, so the delta
    // times this is the 2-unit overshoot along the line, which is then scaled by stiffness.
    Scalar const diff = (m_rLength - m_rRestLength) / m_rLength;
    ShareCorrection(m_rStiffness * (m_vDelta * diff));
}

void SpringConstraint::Draw(Vector2 const&, std::uint32_t colour)
{
    DrawLine(colour);
}

void SpringConstraint::SetTargetRestLength(Scalar target)
{
    m_rTargetRestLength = target;
    m_bRestChanging = true;
}

}  // namespace ka
