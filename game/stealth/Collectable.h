// The collectable of a stealth level: a scare card or souvenir that the save
// game keeps once found, or a counted token that is neither saved nor
// indexed. An entry of type "Collectable" takes its real type and index from
// the level collectable table at Init; a card or souvenir found in an earlier
// play is collected from Init on, hidden and silent. Taking one writes the
// save game, awards badges, sounds and tells the scene. It collects itself
// from its idle state's collision hook, without asking AllowCollect.
#pragma once

#include "game/stealth/PickupBase.h"
#include "game/stealth/PickupBaseState.h"

#include <cstdint>

namespace game {

class CollectableIdleState : public PickupBaseState {
public:
    explicit CollectableIdleState(ka::Character& owner);
    // Visible and collidable.
    void OnEnter() override;
    // Collected by the owner of the other hull (the player).
    void OnCollision(ka::CollisionInfo const& info) override;
};

class CollectableCollectedState : public PickupBaseState {
public:
    explicit CollectableCollectedState(ka::Character& owner);
    // Not collidable; plays the type's name followed by "Collect".
    void OnEnter() override;
    // Hidden once that sequence has played out.
    void OnAnimEnd() override;
};

class Collectable : public PickupBase {
    KA_DECLARE_TYPE_INFO()

    // Collectable types (name hashes).
    static constexpr std::uint32_t kTypeCollectable = 0xb19a495fu;  // "Collectable": the level's, from the table
    static constexpr std::uint32_t kTypeScareCard = 0x4ff1b1cdu;    // "ScareCard"
    static constexpr std::uint32_t kTypeSouvenir = 0x8f07c7e0u;     // "Souvenir"
    static constexpr std::uint32_t kTypeToken = 0x0e2dbd26u;        // "Token": counted by the scene, never saved
    static constexpr std::uint32_t kKeyType = 0x7c9ebd07u;          // "type"
    // Scare cards and souvenirs are each twelve.
    static constexpr std::uint32_t kKinds = 12u;

    // Type "Collectable", index 0: an entry without a usable type neither
    // plays nor writes outside the twelve found flags.
    Collectable(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Collectable() override;

    // "type" sets the type; the rest goes to the entity.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // The pickup's Init, the table's row for "Collectable", then the type's sequence.
    void Init() override;
    void InitStateMachine() override;
    void SetStateMachineStates() override;
    // Collected state, save game and badges, the sound, the scene's report.
    void Collect(ka::RTTIBase* collector) override;

    std::uint32_t m_Type;
    std::uint32_t m_Index;  // 0 to 11 for a scare card or souvenir
    CollectableIdleState m_IdleState;
    CollectableCollectedState m_CollectedState;
};

}  // namespace game
