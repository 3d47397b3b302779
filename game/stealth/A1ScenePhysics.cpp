// Collision pools of a stealth level and line of sight through them.
#include "game/stealth/A1Scene.h"

#include "engine/core/HashString.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/InteractionType.h"

#include <cstdint>

namespace game {

namespace {

// One pool to define: SetupPhysics registers its name and debug colour with the pool map, and the
// interaction table and line-of-sight traces later find it by the hash of that name.
struct PoolDefinition {
    char const* name;
    std::uint32_t colour;  // debug colour 0xRRGGBBAA
};

// In this order: the physics engine collides its pools in the order they were defined.
PoolDefinition const kPools[] = {
    {"PlayerCollision", 0x0000FFFFu},
    {"Enemy", 0xFF0000FFu},
    {"EnemyFeeler", 0xFF0000FFu},
    {"Wall", 0x00FF00FFu},
    {"PassThrough", 0x00FF00FFu},
    {"Trigger", 0x00FF00FFu},
    {"EnemyPausePoint", 0x00FF00FFu},
    {"LevelDoor", 0x008080FFu},
    {"ActivityDoor", 0x008080FFu},
    {"Train", 0x008080FFu},
    {"Pig", 0x008080FFu},
    {"PickupBase", 0x008080FFu},
    {"Spitball", 0x008080FFu},
    {"Candle", 0x008080FFu},
    {"Bed", 0x008080FFu},
    {"InteractableBase", 0x800080FFu},
    {"InteractableCollidable", 0x800080FFu},
    {"Gong", 0x800080FFu},
};

// A rule between two pools named by string; SetupPhysics hashes both names, so each must be
// spelled exactly as in kPools to refer to a defined pool.
struct PoolInteraction {
    char const* first;  // lists the pair and tests its hulls against the second's
    char const* second;
    ka::InteractionType::eInteractionType type;
};

// Short names that keep each interaction row on one line.
ka::InteractionType::eInteractionType const kResolve = ka::InteractionType::Resolve;
ka::InteractionType::eInteractionType const kNotify = ka::InteractionType::Notify;
ka::InteractionType::eInteractionType const kBoth = ka::InteractionType::ResolveAndNotify;

// Every pair not listed has no interaction; "PassThrough" and "Pig" serve traces only.
PoolInteraction const kInteractions[] = {
    {"PlayerCollision", "Wall", kResolve},
    {"PlayerCollision", "LevelDoor", kNotify},
    {"PlayerCollision", "Trigger", kNotify},
    {"PlayerCollision", "PickupBase", kNotify},
    {"PlayerCollision", "InteractableBase", kNotify},
    {"PlayerCollision", "InteractableCollidable", kResolve},
    {"PlayerCollision", "Bed", kBoth},
    {"PlayerCollision", "Train", kResolve},
    {"PlayerCollision", "Enemy", kNotify},
    {"Enemy", "Wall", kBoth},
    {"EnemyFeeler", "Wall", kNotify},
    {"Enemy", "EnemyPausePoint", kNotify},
    {"Enemy", "Train", kResolve},
    {"Enemy", "ActivityDoor", kResolve},
    {"Spitball", "Wall", kNotify},
    {"Spitball", "Candle", kNotify},
    {"Spitball", "Gong", kNotify},
};

// Hashed at compile time for the pools HasLineOfSight traces; each string matches a name in
// kPools.
constexpr std::uint32_t kPoolWall = ka::HashString("Wall");
constexpr std::uint32_t kPoolPassThrough = ka::HashString("PassThrough");
constexpr std::uint32_t kPoolCandle = ka::HashString("Candle");
constexpr std::uint32_t kPoolActivityDoor = ka::HashString("ActivityDoor");

}  // namespace

// Every pool is defined before any pair is set, so each interaction refers to pools already in the
// map.
void A1Scene::SetupPhysics()
{
    for (PoolDefinition const& pool : kPools) {
        m_CollisionPoolMap.AddDefinition(pool.name, pool.colour, false);
    }
    for (PoolInteraction const& pair : kInteractions) {
        m_CollisionPoolMap.SetInteraction(ka::HashString(pair.first), ka::HashString(pair.second), pair.type);
    }
}

// The traces run in a fixed order: walls, then pass-through platforms unless passThroughIsClear,
// then candles if candlesBlock, then activity doors. Any hit returns false at once. Path graph
// edges use false for passThroughIsClear, so platforms split the graph, while route ends and prop
// reach use true.
bool A1Scene::HasLineOfSight(ka::Vector3 from, ka::Vector3 to, bool passThroughIsClear, bool candlesBlock)
{
    // Sight is flat: depth never hides anything.
    ka::Vector3 const start(from.x, from.y, ka::Vector3::Scalar());
    ka::Vector3 const end(to.x, to.y, ka::Vector3::Scalar());
    // A pool missing from the map never blocks; the hit point is not used, only whether the trace
    // found something.
    auto const blocks = [this, &start, &end](std::uint32_t poolName) {
        ka::CollisionPool* const pool = m_CollisionPoolMap.GetPool(poolName);
        ka::Vector3 hit;
        return pool != nullptr && pool->Trace(start, end, hit) != nullptr;
    };
    if (blocks(kPoolWall)) {
        return false;
    }
    if (!passThroughIsClear && blocks(kPoolPassThrough)) {
        return false;
    }
    if (candlesBlock && blocks(kPoolCandle)) {
        return false;
    }
    // Activity doors block whatever the two flags say.
    return !blocks(kPoolActivityDoor);
}

}  // namespace game
