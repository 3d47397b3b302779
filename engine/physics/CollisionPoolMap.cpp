/*
 * Owns the scene's pools in a map keyed by the HashString of their names. AddDefinition creates a
 * pool on first use and registers it with the engine. SetInteraction looks up both pools and lists
 * the pair on the first one. Destroy unregisters and deletes every pool, but refuses while the
 * engine is in a step; in that case the destructor gives up ownership so the engine never sweeps
 * freed pools.
 */
#include "engine/physics/CollisionPoolMap.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/HashString.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsEngine.h"

namespace ka {

CollisionPoolMap::CollisionPoolMap(PhysicsEngine& engine)
    : m_Engine(engine)
{
}

CollisionPoolMap::~CollisionPoolMap()
{
    Destroy();
    // Refused inside a step: the engine keeps sweeping these pools, so they are
    // left alive rather than freed under it.
    for (std::pair<std::uint32_t const, std::unique_ptr<CollisionPool>>& entry : m_Pools) {
        // After a successful Destroy the map is empty and this loop does nothing. Otherwise
        // release drops ownership of each kept pool without deleting it.
        static_cast<void>(entry.second.release());
    }
}

CollisionPool* CollisionPoolMap::AddDefinition(std::string const& name, std::uint32_t colour, bool ySort)
{
    std::uint32_t const hash = HashString(name.c_str());
    // operator[] inserts an empty slot for an unseen hash. Two names with the same hash share one
    // pool, and the later call's colour and ySort are ignored.
    std::unique_ptr<CollisionPool>& slot = m_Pools[hash];
    if (!slot) {
        slot = std::make_unique<CollisionPool>(m_Engine, colour, ySort);
        // Only a newly made pool is registered, so repeated definitions never add a pool to the
        // engine twice.
        m_Engine.AddPool(slot.get());
    }
    return slot.get();
}

CollisionPool* CollisionPoolMap::GetPool(std::uint32_t nameHash) const
{
    std::map<std::uint32_t, std::unique_ptr<CollisionPool>>::const_iterator const found = m_Pools.find(nameHash);
    return found != m_Pools.end() ? found->second.get() : nullptr;
}

void CollisionPoolMap::SetInteraction(std::uint32_t firstHash, std::uint32_t secondHash,
                                      InteractionType::eInteractionType type)
{
    CollisionPool* const first = GetPool(firstHash);
    CollisionPool* const second = GetPool(secondHash);
    if (first != nullptr && second != nullptr) {
        first->interactsWith(*second, type);
    }
}

void CollisionPoolMap::Destroy()
{
    if (m_Engine.IsInStep()) {
        // Deleting now would leave the engine sweeping freed pools for the rest
        // of the step.
        AutomationPrintf("CollisionPoolMap: pools cannot be destroyed during a physics step; %u kept",
                         static_cast<unsigned int>(m_Pools.size()));
        return;
    }
    for (std::pair<std::uint32_t const, std::unique_ptr<CollisionPool>>& entry : m_Pools) {
        // The engine drops the pool before reset deletes it, so it never holds a freed pointer.
        m_Engine.RemovePool(entry.second.get());
        entry.second.reset();
    }
    // Removes the now empty slots so GetPoolCount returns 0.
    m_Pools.clear();
}

}  // namespace ka
