// Keeps two particles within a maximum distance: a stretched rope pulls them
// together like a stick, a slack one does nothing.
#pragma once

#include "engine/physics/LengthConstraint.h"

namespace ka {

class RopeConstraint : public LengthConstraint {
public:
    RopeConstraint(Particle& first, Particle& second, Scalar restLength);
    // The rest length is the particles' present distance.
    RopeConstraint(Particle& first, Particle& second);

    using AbstractConstraint::Draw;

    // Shares the correction with the mass weights formed first.
    void resolve() override;
    // Draws nothing.
    void Draw(Vector2 const&) {}
};

}  // namespace ka
