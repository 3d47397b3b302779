/*
 * Keeps two particle pointers and a pool list. Each query reads the particles' positions at call
 * time and hands the segment to each pool's Trace in list order until one of them reports a hull.
 */
#include "engine/physics/Ray.h"

#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"

#include <algorithm>

namespace ka {

Ray::Ray() : m_pOrigin(nullptr), m_pDestination(nullptr), m_bInitialised(false), m_Pools() {}

// Delegating to Ray() first leaves the pool list empty, so the pool passed here becomes its only
// entry.
Ray::Ray(Particle const* origin, Particle const* destination, CollisionPool* pool) : Ray()
{
    Init(origin, destination, pool);
}

// pools arrives as a copy, and Init copies it again into the member list.
Ray::Ray(Particle const* origin, Particle const* destination, std::vector<CollisionPool*> pools) : Ray()
{
    Init(origin, destination, pools);
}

Ray::~Ray() = default;

void Ray::Init(Particle const* origin, Particle const* destination)
{
    m_pOrigin = origin;
    m_pDestination = destination;
    m_bInitialised = true;
}

void Ray::Init(Particle const* origin, Particle const* destination, CollisionPool* pool)
{
    Init(origin, destination);
    m_Pools.push_back(pool);
}

void Ray::Init(Particle const* origin, Particle const* destination, std::vector<CollisionPool*>& pools)
{
    Init(origin, destination);
    m_Pools = pools;
}

Vector3 Ray::getOriginPosition()
{
    // A null end reads as the zero vector, so a ray without particles traces from zero to zero.
    return m_pOrigin != nullptr ? m_pOrigin->m_vPosition : Vector3();
}

Vector3 Ray::getDestinationPosition()
{
    return m_pDestination != nullptr ? m_pDestination->m_vPosition : Vector3();
}

void Ray::Draw(Vector2 const&, std::uint32_t) {}

bool Ray::resolveIntersection(AbstractHull* hull, Vector3& point, bool flag)
{
    return resolveIntersection(getOriginPosition(), getDestinationPosition(), m_Pools, hull, point, flag);
}

bool Ray::resolveIntersection(Vector3 const& origin, Vector3 const& destination, std::vector<CollisionPool*>& pools,
                              AbstractHull*, Vector3& point, bool)
{
    for (CollisionPool* pool : pools) {
        // Null entries are skipped. A non-null hull from Trace is the hit, and later pools are not
        // asked.
        if (pool != nullptr && pool->Trace(origin, destination, point) != nullptr) {
            return true;
        }
    }
    return false;
}

void Ray::addToIntersectableVector(CollisionPool* pool)
{
    m_Pools.push_back(pool);
}

void Ray::removeFromIntersectableVector(CollisionPool* pool)
{
    // The erase-remove pair drops every match in one pass and closes the gaps without reordering.
    m_Pools.erase(std::remove(m_Pools.begin(), m_Pools.end(), pool), m_Pools.end());
}

void Ray::clearIntersectableVector()
{
    m_Pools.clear();
}

}  // namespace ka
