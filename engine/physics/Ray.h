// A segment between two particles that asks a list of collision pools whether
// anything lies between them: the pools are traced in list order and the first
// one that reports a hull answers.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace ka {

class AbstractHull;
class CollisionPool;
struct Particle;

// Owns neither the particles nor the pools; each query reads the particles'
// current positions. The list may hold a pool more than once.
class Ray {
public:
    // No particles, no pools, not initialised.
    Ray();
    Ray(Particle const* origin, Particle const* destination, CollisionPool* pool);
    Ray(Particle const* origin, Particle const* destination, std::vector<CollisionPool*> pools);
    virtual ~Ray();

    // The pool list is kept.
    void Init(Particle const* origin, Particle const* destination);
    // The pool is appended.
    void Init(Particle const* origin, Particle const* destination, CollisionPool* pool);
    // The pool list becomes a copy of pools.
    void Init(Particle const* origin, Particle const* destination, std::vector<CollisionPool*>& pools);

    // The particle's position; zero without a particle.
    virtual Vector3 getOriginPosition();
    virtual Vector3 getDestinationPosition();
    // Draws nothing.
    virtual void Draw(Vector2 const& offset, std::uint32_t colour);
    // The six-argument form with this ray's ends and pool list.
    virtual bool resolveIntersection(AbstractHull* hull, Vector3& point, bool flag);
    // Traces origin to destination through each pool in order; true at the
    // first pool that reports a hull, with point at that hull's crossing
    // (the first hull in the pool's order, not the nearest). Otherwise false
    // and point is what the last trace left (the destination); an empty list
    // leaves it alone. hull and flag take no part.
    virtual bool resolveIntersection(Vector3 const& origin, Vector3 const& destination,
                                     std::vector<CollisionPool*>& pools, AbstractHull* hull, Vector3& point,
                                     bool flag);

    void addToIntersectableVector(CollisionPool* pool);
    // Removes every entry of pool; the rest keep their order.
    void removeFromIntersectableVector(CollisionPool* pool);
    void clearIntersectableVector();

    bool IsInitialised() const { return m_bInitialised; }

private:
    Particle const* m_pOrigin;
    Particle const* m_pDestination;
    bool m_bInitialised;
    std::vector<CollisionPool*> m_Pools;
};

}  // namespace ka
