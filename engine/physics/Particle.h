// The point mass the physics engine integrates (Verlet: velocity is position -
// previous position). Owned by a character, rig or level geometry; the engine
// and hulls hold pointers only.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

struct Particle {
    typedef FixedPoint<long, 16u> Scalar;

    // One step: force x dt2 plus the last displacement, scaled by damping, is added
    // to the position; the force is cleared. A fixed particle only loses its force.
    void update(Scalar dt2, Scalar damping);

    // One debug point at the position in colour 0xRRGGBBAA; offset is not used.
    void Draw(Vector2 const& offset, std::uint32_t colour) const;

    Vector3 m_vSafePosition;      // where the last pass with no contact left it; written by the engine
    Vector3 m_vPreviousPosition;
    Vector3 m_vForce;             // cleared by every integration; taken x dt2, not divided by mass
    Scalar m_rMass = Scalar(1);   // weight in collision responses
    Scalar m_rInverseMass = Scalar(1);  // 1 / mass as the owner stores it; scales global forces
    bool m_bFixed = false;        // never integrated, never moved by a response
    bool m_bMoved = true;         // x or y changed; nothing in the engine clears it
    bool m_bXAnchored = false;    // takes no x share of a correction split with a free particle
    Vector3 m_vPosition;          // z is a depth
};

}  // namespace ka
