// The root of the constraints: a tie between two particles that, each time it
// is resolved, moves their positions so that the tie holds better. The engine
// resolves every constraint it holds once per pass; the owner keeps the
// constraint and both particles alive meanwhile.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

struct Particle;

class AbstractConstraint {
public:
    typedef FixedPoint<long, 16u> Scalar;

    AbstractConstraint(Particle& first, Particle& second, Scalar stiffness);
    // Virtual so that owners (rigs) may delete any kind through this class.
    virtual ~AbstractConstraint();

    // Does nothing here.
    virtual void resolve();
    // Draws nothing here; colour is 0xRRGGBBAA.
    virtual void Draw(Vector2 const& offset, std::uint32_t colour);

    Particle& GetFirst() const { return m_First; }
    Particle& GetSecond() const { return m_Second; }
    // The share of the correction applied per resolve (spring and vector kinds).
    Scalar GetStiffness() const { return m_rStiffness; }

protected:
    bool BothFixed() const;
    // First position - second position.
    Vector3 Separation() const;
    // Moves first by -correction and second by +correction: shared by mass
    // (each side's correction x the other's mass, then x 1 / total mass) when
    // both are free, wholly by the free one otherwise.
    void ShareCorrection(Vector3 const& correction);
    // 1.0 / (first mass + second mass).
    Scalar InverseTotalMass() const;
    // One debug line from the first particle to the second.
    void DrawLine(std::uint32_t colour) const;

    Scalar m_rStiffness;
    Particle& m_First;
    Particle& m_Second;
};

}  // namespace ka
