#include "engine/physics/SpringConstraint.h"

#include "engine/physics/Particle.h"

namespace ka {

namespace {

const SpringConstraint::Scalar kRestStep = SpringConstraint::Scalar::FromRaw(0x8000);

}  // namespace

SpringConstraint::SpringConstraint(Particle& first, Particle& second, Scalar stiffness, Scalar restLength)
    : AbstractConstraint(first, second, stiffness)
    , m_rRestLength(restLength)
    , m_bRestChanging(false)
    , m_rRestStep(kRestStep)
{
}

SpringConstraint::SpringConstraint(Particle& first, Particle& second, Scalar stiffness)
    : AbstractConstraint(first, second, stiffness)
    , m_vDelta(Separation())
    , m_bRestChanging(false)
    , m_rRestStep(kRestStep)
{
    m_rRestLength = m_vDelta.magnitude();
}

void SpringConstraint::resolve()
{
    if (BothFixed()) {
        return;
    }
    if (m_bRestChanging) {
        if (m_rRestLength < m_rTargetRestLength) {
            m_rRestLength += m_rRestStep;
        } else {
            m_rRestLength -= m_rRestStep;
        }
        Scalar const left = m_rTargetRestLength - m_rRestLength;
        if (-m_rRestStep < left && left < m_rRestStep) {
            m_rRestLength = m_rTargetRestLength;
            m_bRestChanging = false;
        }
    }
    m_vDelta = Separation();
    m_rLength = m_vDelta.magnitude();
    if (m_rLength == Scalar()) {
        return;
    }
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
