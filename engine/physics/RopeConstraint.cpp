/*
 * Rope length constraint. Both constructors pass a zero stiffness to LengthConstraint, and resolve
 * corrects the particles only while the rope is stretched.
 */
#include "engine/physics/RopeConstraint.h"

#include "engine/physics/Particle.h"

namespace ka {

RopeConstraint::RopeConstraint(Particle& first, Particle& second, Scalar restLength)
    : LengthConstraint(first, second, Scalar(), restLength)
{
}

RopeConstraint::RopeConstraint(Particle& first, Particle& second)
    : LengthConstraint(first, second, Scalar())
{
}

void RopeConstraint::resolve()
{
    if (BothFixed()) {
        return;
    }
    Scalar const diff = MeasureStretch();
    // A zero or negative stretch means the rope is slack, so the particles stay free.
    if (diff <= Scalar()) {
        return;
    }
    Vector3 const correction = m_vDelta * diff;
    // With neither particle fixed, the correction is split here, each particle's share weighted by
    // the other's mass; a fixed particle leaves the split to ShareCorrection.
    if (!m_First.m_bFixed && !m_Second.m_bFixed) {
        Scalar const inverse = InverseTotalMass();
        m_First.m_vPosition -= correction * (m_Second.m_rMass * inverse);
        m_Second.m_vPosition += correction * (m_First.m_rMass * inverse);
    } else {
        ShareCorrection(correction);
    }
}

}  // namespace ka
