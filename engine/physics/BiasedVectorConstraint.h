// A vector constraint that moves only the second particle, even a fixed one:
// an error larger than the offset itself is closed at once, a smaller one by
// the stiffness share.
#pragma once

#include "engine/physics/VectorConstraint.h"

namespace ka {

class BiasedVectorConstraint : public VectorConstraint {
public:
    BiasedVectorConstraint(Particle& first, Particle& second, Vector3 offset, Scalar stiffness);
    // The offset is the particles' present one (second - first).
    BiasedVectorConstraint(Particle& first, Particle& second, Scalar stiffness);

    void resolve() override;
};

}  // namespace ka
