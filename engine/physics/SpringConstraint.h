// Pulls two particles toward a rest distance by a share (the stiffness) of the
// error at each resolve. The rest length can be changed gradually.
#pragma once

#include "engine/physics/AbstractConstraint.h"

namespace ka {

class SpringConstraint : public AbstractConstraint {
public:
    SpringConstraint(Particle& first, Particle& second, Scalar stiffness, Scalar restLength);
    // The rest length is the particles' present distance.
    SpringConstraint(Particle& first, Particle& second, Scalar stiffness);

    // Steps a running change of rest length, then corrects. Coinciding particles
    // are left where they are.
    void resolve() override;
    // A line between the particles.
    void Draw(Vector2 const& offset, std::uint32_t colour) override;
    // Starts a change of rest length toward target, by the rest step (0.5) per resolve.
    void SetTargetRestLength(Scalar target);
    // False when the particles coincide in x and y.
    bool checkForIllegalParticlesLocation() const { return ParticlesApart(); }
    Scalar getZRotation() const { return Scalar(); }

    Scalar GetRestLength() const { return m_rRestLength; }
    bool IsRestChanging() const { return m_bRestChanging; }
    // Values of the last resolve: first - second position, and its length.
    Vector3 const& GetDelta() const { return m_vDelta; }
    Scalar GetLength() const { return m_rLength; }

private:
    Scalar m_rRestLength;
    Vector3 m_vDelta;
    Scalar m_rLength;
    bool m_bRestChanging;
    Scalar m_rTargetRestLength;
    Scalar m_rRestStep;  // 0.5
};

}  // namespace ka
