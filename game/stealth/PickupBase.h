// Base of the pickups of a stealth level (spitball, bell belt, collectables,
// pennant): a character that the player takes by walking into it. While
// enabled its hull is in the pool "PickupBase", which meets only the player.
#pragma once

#include "engine/character/Character.h"
#include "engine/core/StateMachine.h"

namespace game {

class PickupBase : public ka::Character {
    KA_DECLARE_TYPE_INFO()

    PickupBase(ka::ContextPool& pool, ka::TileAnimData* data);
    ~PickupBase() override;

    // The character's Init, then the pickup's states and its first state.
    void Init() override;
    void Update(std::uint32_t deltaMs) override;

    // The pickup class chooses its states and its first state.
    virtual void InitStateMachine() = 0;
    virtual void SetStateMachineStates() = 0;
    // Any collector, including none.
    virtual bool AllowCollect(ka::RTTIBase* collector);
    // Disables the pickup.
    virtual void Collect(ka::RTTIBase* collector);
    // The character's position.
    virtual ka::Vector3 GetHighlightPosition();

    ka::StateMachine m_StateMachine;

protected:
    void EnableImpl() override;
    void DisableImpl() override;
};

}  // namespace game
