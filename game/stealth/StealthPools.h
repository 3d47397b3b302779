// Putting a level object's hull into, and taking it out of, a collision pool
// of its scene by the pool's name hash; a scene without that pool is skipped.
#pragma once

#include <cstdint>

namespace ka {
class AbstractHull;
class ContextPool;
}  // namespace ka

namespace game {

void AddHullToPool(ka::ContextPool const& pool, std::uint32_t poolName, ka::AbstractHull* hull);
void RemoveHullFromPool(ka::ContextPool const& pool, std::uint32_t poolName, ka::AbstractHull* hull);

}  // namespace game
