// The collision pools of one scene, owned here and found by the HashString of
// their names, and the interactions between them. Every pool belongs to the
// engine given at construction, which must outlive the pools.
#pragma once

#include "engine/physics/InteractionType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace ka {

class CollisionPool;
class PhysicsEngine;

class CollisionPoolMap {
public:
    explicit CollisionPoolMap(PhysicsEngine& engine);
    // Destroy(), then the map goes.
    virtual ~CollisionPoolMap();
    CollisionPoolMap(CollisionPoolMap const&) = delete;
    CollisionPoolMap& operator=(CollisionPoolMap const&) = delete;

    // The pool named name; a new one (with colour and ySort) joins the engine
    // with AddPool. An existing pool is returned unchanged.
    CollisionPool* AddDefinition(std::string const& name, std::uint32_t colour, bool ySort);
    // Null when no pool has that hash.
    CollisionPool* GetPool(std::uint32_t nameHash) const;
    // The first pool tests its hulls (always first of each pair) against the
    // second's with type; equal hashes make a pool interact with itself. Only the
    // first pool lists the pair: setting it twice, or both ways, tests it twice.
    // Nothing when either hash names no pool.
    void SetInteraction(std::uint32_t firstHash, std::uint32_t secondHash, InteractionType::eInteractionType type);
    // Hands every pool, in ascending hash order, to the engine's RemovePool and
    // deletes it. Refused (with a line) while the engine is in a step, since the
    // engine still sweeps the pools then.
    void Destroy();

    std::size_t GetPoolCount() const { return m_Pools.size(); }

private:
    std::map<std::uint32_t, std::unique_ptr<CollisionPool>> m_Pools;
    PhysicsEngine& m_Engine;
};

}  // namespace ka
