// A lamp: a prop that carries a light of the level's light map. It starts
// lit; each use toggles the light, and only going dark fires "Activated"
// (a scare of 2; enemies do not listen to lamps). The two switching kinds
// show "LampOn" and "LampOff"; other kinds keep their look.
#pragma once

#include "game/stealth/InteractableBase.h"
#include "game/stealth/InteractableState.h"
#include "game/stealth/LightSourceBase.h"

namespace game {

class LightInteractableIdleState : public InteractableState {
public:
    explicit LightInteractableIdleState(ka::Character& owner);
};

class LightInteractableActivatedState : public InteractableState {
public:
    explicit LightInteractableActivatedState(ka::Character& owner);
    // Lit: dark, and the event. Dark: lit, silently.
    void OnEnter() override;
};

class LightInteractable : public InteractableBase, public LightSourceBase {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::int32_t kCooldownRaw = 0x50000;  // 5.0 s until the level's cool-down replaces it
    static constexpr std::uint32_t kKindLamp = 0x7c88676fu;
    static constexpr std::uint32_t kKindSwitchLamp = 0xa046ccb7u;

    LightInteractable(ka::ContextPool& pool, ka::TileAnimData* data);
    ~LightInteractable() override;

    // "type" here; the light attribute, then the character's keys.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // Moves the light with the lamp.
    void SetPosition(ka::Vector3 const& position) override;
    // The base's Init, then lit.
    void Init() override;
    void SetStateMachineStates() override;
    void TurnOn() override;
    void TurnOff() override;

    std::uint32_t m_uKind;  // the "type" value, 0 until given
    LightInteractableIdleState m_IdleState;
    LightInteractableActivatedState m_ActivatedState;

private:
    // The two switching kinds play sequence; others keep their look.
    void ShowSwitch(std::uint32_t sequence);
};

}  // namespace game
