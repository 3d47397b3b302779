// Keeps two particles at an exact distance, pushing them apart or pulling them
// together by the whole error at each resolve, shared by mass.
#pragma once

#include "engine/physics/AbstractConstraint.h"

namespace ka {

class StickConstraint : public AbstractConstraint {
public:
    StickConstraint(Particle& first, Particle& second, Scalar restLength);
    // The rest length is the particles' present distance.
    StickConstraint(Particle& first, Particle& second);

    // Coinciding particles are pushed apart along y.
    void resolve() override;
    // A line between the particles.
    void Draw(Vector2 const& offset, std::uint32_t colour) override;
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
