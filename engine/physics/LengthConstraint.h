// The part that sticks, ropes and springs share: a rest length for the
// distance between the two particles, and the delta and length measured at
// the last resolve.
#pragma once

#include "engine/physics/AbstractConstraint.h"

namespace ka {

class LengthConstraint : public AbstractConstraint {
public:
    LengthConstraint(Particle& first, Particle& second, Scalar stiffness, Scalar restLength);
    // The rest length is the particles' present distance.
    LengthConstraint(Particle& first, Particle& second, Scalar stiffness);

    // False when the particles coincide in x and y.
    bool checkForIllegalParticlesLocation() const;

    Scalar GetRestLength() const { return m_rRestLength; }
    // Values of the last resolve: first - second position, and its length.
    Vector3 const& GetDelta() const { return m_vDelta; }
    Scalar GetLength() const { return m_rLength; }

protected:
    // Measures delta and length, taking coinciding particles as 1.0 apart
    // along y; the result is the share of the length beyond rest,
    // (length - rest) / length.
    Scalar MeasureStretch();

    Scalar m_rRestLength;
    Vector3 m_vDelta;
    Scalar m_rLength;
};

}  // namespace ka
