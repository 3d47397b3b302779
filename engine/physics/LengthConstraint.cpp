/*
 * Measures how far the distance between two particles departs from a rest length, which is either
 * given or taken from their starting separation, for the constraints built on it.
 */
#include "engine/physics/LengthConstraint.h"

#include "engine/physics/Particle.h"

namespace ka {

LengthConstraint::LengthConstraint(Particle& first, Particle& second, Scalar stiffness, Scalar restLength)
    : AbstractConstraint(first, second, stiffness)
    , m_rRestLength(restLength)
{
}

LengthConstraint::LengthConstraint(Particle& first, Particle& second, Scalar stiffness)
    : AbstractConstraint(first, second, stiffness)
    , m_vDelta(Separation())
{
    m_rRestLength = m_vDelta.magnitude();
}

bool LengthConstraint::checkForIllegalParticlesLocation() const
{
    return m_First.m_vPosition.x != m_Second.m_vPosition.x || m_First.m_vPosition.y != m_Second.m_vPosition.y;
}

LengthConstraint::Scalar LengthConstraint::MeasureStretch()
{
    m_vDelta = Separation();
    m_rLength = m_vDelta.magnitude();
    if (m_rLength == Scalar()) {
        // Coinciding particles have no direction between them: push along y.
        m_rLength = Scalar(1);
        m_vDelta = Vector3(Scalar(), Scalar(1), Scalar());
    }
    // With length 4 and rest 3 this gives 0.25; with coinciding particles and rest 3 it gives 1 -
    // 3 = -2, which pushes them apart along y.
    return (m_rLength - m_rRestLength) / m_rLength;
}

}  // namespace ka
