// The factories of the 21 level elements of a stealth level, in the order
// the scene registers them (after the spawn points). Each answers to the
// djb2 hash of its element's class name and builds the element by the common
// creation steps: position (with a fixed depth or the entry's), the depth
// rule where it applies, parent arena, style, attributes, Init, in the order
// each element needs. A factory keeps no state, except that the enemy
// factory counts basic enemies across levels to vary their look. Factories
// return null only when the entry has no scene, or for a noise toy entry
// without "type" (the arena then skips the entry).
#pragma once

#include "engine/core/AgentFactory.h"
#include "framework/level/VolumeFactory.h"

#include <cstdint>

namespace ka {
// RegisterStealthFactories takes only a reference, so a forward declaration is enough.
class AgentFactoryManager;
}

namespace game {

// Builds a GraphPoint through Plain with ERSAI, at the entry's own position and without animation.
class GraphPointFactory : public ka::AgentFactory {
public:
    // Every kElementTypeId here is compared at compile time in the source against the hash of its
    // class name, so editing one constant alone breaks the build.
    static constexpr std::uint32_t kElementTypeId = 0x5ef184a1u;  // HashString("GraphPoint")
    // Returns a new element, or null when the entry yields no context pool.
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// Uses ESAI, like a graph point but with no parent set.
class EnemyPausePointFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x2860d4ebu;  // HashString("EnemyPausePoint")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// Builds with "A1_Light"; the position and depth are applied only after Init.
class CandleFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0xab41f92cu;  // HashString("Candle")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// One of the two volume factories here, derived from kafw::VolumeFactory rather than
// ka::AgentFactory; it builds through Plain with ERSAI.
class TutorialTriggerFactory : public kafw::VolumeFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x9fbe882du;  // HashString("TutorialTrigger")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// Picks "A1_Staircase" or "A1_Doors_" plus the style name ("Library" without a style) and places
// the door at depth 297 before its attributes.
class LevelDoorFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x2bc1a351u;  // HashString("LevelDoor")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// The other volume factory; it also uses ERSAI at the entry's own position.
class EndLevelVolumeFactory : public kafw::VolumeFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x9fe5568cu;  // HashString("EndLevelVolume")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// Never applies the style; it lights texture 2, then sets the entry position after Init.
class ParentAlarmFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x5cb85a3cu;  // HashString("ParentAlarm")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// Never applies the style; the position and depth go through the character after the attributes.
class BedFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x0b87d910u;  // HashString("Bed")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// "A1_Collectibles" at depth 293.
class CollectableFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0xb19a495fu;  // HashString("Collectable")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// "A1_Spitball" at depth 293.
class SpitballFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0xbfde1000u;  // HashString("Spitball")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// "A1_BellBelt" at depth 293.
class BellBeltFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0xc71b8b8bu;  // HashString("BellBelt")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// Shares "A1_Collectibles" and depth 293 with the collectables.
class PennantFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x05902599u;  // HashString("Pennant")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// Builds a judge look for kind 1, otherwise the next of three rival looks in a process-wide cycle,
// at depth 20.
class EnemyFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x0d1da8c3u;  // HashString("Enemy")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// Returns null for an entry without "type"; otherwise builds at depth 20 with the collision-rect
// depth.
class SimpleInteractableFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x1942a95du;  // HashString("SimpleInteractable")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// Builds with "A1_Light"; the position at depth 20 comes after style and attributes.
class LightInteractableFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x29343eabu;  // HashString("LightInteractable")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// "A1_Gong" at depth 20 with the collision-rect depth.
class GongFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x7c85e530u;  // HashString("Gong")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// "A1_BearRug" at depth 295.
class BearRugFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0xcef7870du;  // HashString("BearRug")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// "A1_Pig" at depth 295.
class PigFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x0b881525u;  // HashString("Pig")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// "A1_Train" at depth 295.
class TrainFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x0e2f3843u;  // HashString("Train")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// "A1_SecretDoor" at depth 293, with the door's steps.
class ActivityDoorFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x8561e826u;  // HashString("ActivityDoor")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// "A1_Ladder" at depth 20.
class SlidingLadderFactory : public ka::AgentFactory {
public:
    static constexpr std::uint32_t kElementTypeId = 0x12fc009bu;  // HashString("SlidingLadder")
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                           ka::AttributeList const& attributes) override;
    std::uint32_t GetElementTypeId() const override;
};

// Registers one new factory of each kind, in the order above; the manager owns them.
void RegisterStealthFactories(ka::AgentFactoryManager& manager);

}  // namespace game
