// Keeps two particles within a maximum distance: a stretched rope pulls them
// together like a stick, a slack one does nothing.
#pragma once

#include "engine/physics/AbstractConstraint.h"

namespace ka {

class RopeConstraint : public AbstractConstraint {
public:
    RopeConstraint(Particle& first, Particle& second, Scalar restLength);
    // The rest length is the particles' present distance.
    RopeConstraint(Particle& first, Particle& second);

    using AbstractConstraint::Draw;

    // Shares the correction with the mass weights formed first.
    void resolve() override;
    // Draws nothing.
    void Draw(Vector2 const&) {}
    // False when the particles coincide in x and y.
    bool checkForIllegalParticlesLocation() const { return ParticlesApart(); }

    Scalar GetRestLength() const { return m_rRestLength; }
    // Values of the last resolve: first - second position, and its length.
    Vector3 const& GetDelta() const { return m_vDelta; }
    Scalar GetLength() const { return m_rLength; }

private:
    Scalar m_rRestLength;
    Vector3 m_vDelta;
    Scalar m_rLength;
};

}  // namespace ka
