// The response to one contact of two resolving pools: pushes the particles
// apart along the normal, shared by mass, and gives them new velocities from
// the pair's combined elasticity (normal part) and friction (tangential part).
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace ka {

class AbstractHull;

class CollisionResolver {
public:
    typedef FixedPoint<long, 16u> Scalar;

    // Moving a by depth x normal separates the pair. Acts only through the hulls'
    // resolveCollision (sign -1.0), so two-particle hulls move both particles.
    // Two fixed particles: nothing happens. Two free particles whose masses sum
    // to 0 are left alone (masses are positive in this system).
    static void resolve(AbstractHull& a, AbstractHull& b, Vector3 normal, Scalar depth);
};

}  // namespace ka
