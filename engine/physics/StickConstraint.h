// Keeps two particles at an exact distance, pushing them apart or pulling them
// together by the whole error at each resolve, shared by mass.
#pragma once

#include "engine/physics/LengthConstraint.h"

namespace ka {

class StickConstraint : public LengthConstraint {
public:
    StickConstraint(Particle& first, Particle& second, Scalar restLength);
    // The rest length is the particles' present distance.
    StickConstraint(Particle& first, Particle& second);

    // Coinciding particles are pushed apart along y.
    void resolve() override;
    // A line between the particles.
    void Draw(Vector2 const& offset, std::uint32_t colour) override;
};

}  // namespace ka
