// A gong the player strikes, or hits from afar with a spitball; enemies hear
// it and it scares by 2. Its art comes in three orientations ("_H", "_V",
// "_D" appended to the sequence names) and four flip combinations.
#pragma once

#include "game/stealth/InteractableBase.h"
#include "game/stealth/InteractableState.h"

#include <string>

namespace game {

class GongIdleState : public InteractableState {
public:
    explicit GongIdleState(ka::Character& owner);
    // Frame 0 of "Idle" + suffix, flips kept.
    void OnEnter() override;
};

class GongActivatedState : public InteractableState {
public:
    explicit GongActivatedState(ka::Character& owner);
    // "Activated" + suffix, the sound, the event.
    void OnEnter() override;
};

class Gong : public InteractableBase {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::int32_t kSpitballCooldownRaw = 0x20000;  // 2.0 s

    Gong(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Gong() override;

    // The orientation chooses the art suffix and flips; other keys go to the character.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    void SetStateMachineStates() override;

    // A spitball hit, in any state: "Activated" entered afresh (noise again)
    // and 2.0 s left of the cool-down. The ring is left as it is.
    void SpitballHit();

    std::string m_SoundName;  // "SFX_GongShow"
    std::string m_ArtSuffix;  // "_H" until the orientation says otherwise
    GongIdleState m_IdleState;
    GongActivatedState m_ActivatedState;

protected:
    // The base's pools, and "Gong" where spitballs find it.
    void EnableImpl() override;
    void DisableImpl() override;
};

}  // namespace game
