// A noise toy (globe, television, rubber duck, robot, stuffed toy, radio):
// its "type" attribute names the kind, which chooses the animation (by the
// factory) and the sound (at Init). Each activation plays "Activated" and the
// sound, fires "Activated" (heard by enemies; a known kind scares by 2) and
// counts towards the twenty-toys badge.
#pragma once

#include "game/stealth/InteractableBase.h"
#include "game/stealth/InteractableState.h"

#include <string>

namespace game {

class SimpleInteractableIdleState : public InteractableState {
public:
    explicit SimpleInteractableIdleState(ka::Character& owner);
    // Frame 0 of "Idle", flips kept.
    void OnEnter() override;
};

class SimpleInteractableActivatedState : public InteractableState {
public:
    explicit SimpleInteractableActivatedState(ka::Character& owner);
    // "Activated", the sound, the event, the saved toy count.
    void OnEnter() override;
};

class SimpleInteractable : public InteractableBase {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kBadgeMark = 20u;  // activations over the saved game

    SimpleInteractable(ka::ContextPool& pool, ka::TileAnimData* data);
    ~SimpleInteractable() override;

    // "type" and the orientation ("Right" 90, "Left" -90, "Up" 180 degrees of
    // Z rotation; other values change nothing) are taken here; the rest goes
    // to the character.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // The base's Init, then the sound and fear value of a known kind.
    void Init() override;
    void SetStateMachineStates() override;

    // The animation data of a "type" value; empty for an unknown kind.
    static char const* AnimationOfType(std::uint32_t type);

    std::uint32_t m_uKind;     // the "type" value, 0 until given
    std::string m_SoundName;   // empty until Init finds a known kind
    SimpleInteractableIdleState m_IdleState;
    SimpleInteractableActivatedState m_ActivatedState;
};

}  // namespace game
