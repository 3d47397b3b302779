// Pulls two particles toward a rest distance by a share (the stiffness) of the
// error at each resolve. The rest length can be changed gradually.
#pragma once

#include "engine/physics/LengthConstraint.h"

namespace ka {

class SpringConstraint : public LengthConstraint {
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
    Scalar getZRotation() const { return Scalar(); }
    bool IsRestChanging() const { return m_bRestChanging; }

private:
    bool m_bRestChanging;
    Scalar m_rTargetRestLength;
    Scalar m_rRestStep;  // 0.5
};

}  // namespace ka
