/*
 * Moves only the second particle toward the vector constraint's target, by the whole error or by
 * the stiffness share.
 */
#include "engine/physics/BiasedVectorConstraint.h"

#include "engine/physics/Particle.h"

namespace ka {

BiasedVectorConstraint::BiasedVectorConstraint(Particle& first, Particle& second, Vector3 offset, Scalar stiffness)
    : VectorConstraint(first, second, offset, stiffness)
{
}

BiasedVectorConstraint::BiasedVectorConstraint(Particle& first, Particle& second, Scalar stiffness)
    : VectorConstraint(first, second, stiffness)
{
}

void BiasedVectorConstraint::resolve()
{
    Vector3 const error = Error();
    // Comparing squared lengths avoids roots: an offset of length 2 and an error of length 3 give
    // 4 < 9, so the whole error is applied at once.
    if (m_vOffset.magnitudeSquared() < error.magnitudeSquared()) {
        m_Second.m_vPosition += error;
    } else {
        m_Second.m_vPosition += m_rStiffness * error;
    }
}

}  // namespace ka
