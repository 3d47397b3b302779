/*
 * Adds a hull to, or removes it from, one of the scene's collision pools, found by name hash. When
 * the context pool has no pool map, or the map has no pool with that name, both calls do nothing.
 */
#include "game/stealth/StealthPools.h"

#include "engine/core/ContextPool.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"

namespace game {

namespace {

// Null when either lookup fails.
ka::CollisionPool* FindPool(ka::ContextPool const& pool, std::uint32_t poolName)
{
    ka::CollisionPoolMap* const pools = pool.GetCollisionPoolMap();
    return pools != nullptr ? pools->GetPool(poolName) : nullptr;
}

}  // namespace

void AddHullToPool(ka::ContextPool const& pool, std::uint32_t poolName, ka::AbstractHull* hull)
{
    if (ka::CollisionPool* const found = FindPool(pool, poolName)) {
        found->addHull(hull);
    }
}

void RemoveHullFromPool(ka::ContextPool const& pool, std::uint32_t poolName, ka::AbstractHull* hull)
{
    if (ka::CollisionPool* const found = FindPool(pool, poolName)) {
        found->removeHull(hull);
    }
}

}  // namespace game
