// Keeps the second particle at an offset from the first, closing a share (the
// stiffness) of the error at each resolve, split by mass; an x-anchored
// particle leaves the whole x correction to the other.
#pragma once

#include "engine/physics/AbstractConstraint.h"

namespace ka {

class VectorConstraint : public AbstractConstraint {
public:
    // The offset is the particles' present one (second - first).
    VectorConstraint(Particle& first, Particle& second, Scalar stiffness);
    VectorConstraint(Particle& first, Particle& second, Vector3 offset, Scalar stiffness);

    using AbstractConstraint::Draw;

    void resolve() override;
    // Draws nothing.
    void Draw(Vector2 const&) {}
    Scalar getZRotation() const { return Scalar(); }
    // The middle of the two particles.
    Vector3 getCenter() const;

    // Wanted second position - first position.
    Vector3 const& GetOffset() const { return m_vOffset; }

protected:
    // Offset - (second - first): what the second particle lacks.
    Vector3 Error() const;

    Vector3 m_vOffset;
};

}  // namespace ka
