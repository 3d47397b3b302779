/*
 * Offset constraint. Error is the wanted offset minus the present second-minus-first, and resolve
 * applies stiffness times that error. ShareCorrection splits it, except when exactly one particle
 * is x-anchored and neither is fixed; then the split is done here. getCenter averages the two
 * positions.
 */
#include "engine/physics/VectorConstraint.h"

#include "engine/physics/Particle.h"

namespace ka {

VectorConstraint::VectorConstraint(Particle& first, Particle& second, Scalar stiffness)
    : AbstractConstraint(first, second, stiffness)
    , m_vOffset(second.m_vPosition - first.m_vPosition)
{
}

VectorConstraint::VectorConstraint(Particle& first, Particle& second, Vector3 offset, Scalar stiffness)
    : AbstractConstraint(first, second, stiffness)
    , m_vOffset(offset)
{
}

void VectorConstraint::resolve()
{
    if (BothFixed()) {
        return;
    }
    Vector3 const correction = m_rStiffness * Error();
    bool const firstAnchored = m_First.m_bXAnchored;
    bool const secondAnchored = m_Second.m_bXAnchored;
    // Fixed particles, or both or neither x-anchored, leave the whole split to ShareCorrection.
    if (m_First.m_bFixed || m_Second.m_bFixed || firstAnchored == secondAnchored) {
        ShareCorrection(correction);
        return;
    }
    // Exactly one is x-anchored: the other takes the whole x, y is shared by
    // mass and z is left alone.
    if (firstAnchored) {
        // The correction is what the second particle lacks, so the second adds it and the first
        // subtracts it.
        m_Second.m_vPosition.x += correction.x;
    } else {
        m_First.m_vPosition.x -= correction.x;
    }
    Scalar const inverse = InverseTotalMass();
    // Each y share is weighted by the other particle's mass, as in the rope constraint.
    m_First.m_vPosition.y -= (m_Second.m_rMass * correction.y) * inverse;
    m_Second.m_vPosition.y += (m_First.m_rMass * correction.y) * inverse;
}

Vector3 VectorConstraint::getCenter() const
{
    Vector3 const sum = m_First.m_vPosition + m_Second.m_vPosition;
    Scalar const two = Scalar(2);
    return Vector3(sum.x / two, sum.y / two, sum.z / two);
}

Vector3 VectorConstraint::Error() const
{
    return m_vOffset - (m_Second.m_vPosition - m_First.m_vPosition);
}

}  // namespace ka
