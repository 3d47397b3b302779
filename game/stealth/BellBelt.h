// A bell belt lying in a stealth level. Only the player takes it (and then
// carries it to put on an enemy); taken, it vanishes with a sound, stays in
// the level hidden and never comes back.
#pragma once

#include "game/stealth/PickupBase.h"
#include "game/stealth/PickupBaseState.h"

namespace game {

class BellBeltIdleState : public PickupBaseState {
public:
    explicit BellBeltIdleState(ka::Character& owner);
    // Visible and collidable.
    void OnEnter() override;
};

class BellBeltCollectedState : public PickupBaseState {
public:
    explicit BellBeltCollectedState(ka::Character& owner);
    // Hidden, not collidable, "SFX_SouvenirCollect".
    void OnEnter() override;
};

class BellBelt : public PickupBase {
    KA_DECLARE_TYPE_INFO()

    // Plays "Idle".
    BellBelt(ka::ContextPool& pool, ka::TileAnimData* data);
    ~BellBelt() override;

    void InitStateMachine() override;
    void SetStateMachineStates() override;
    // While idle, and only to the player (or a class derived from it).
    bool AllowCollect(ka::RTTIBase* collector) override;
    // The collected state; unlike the base, the belt stays enabled.
    void Collect(ka::RTTIBase* collector) override;

    BellBeltIdleState m_IdleState;
    BellBeltCollectedState m_CollectedState;
};

}  // namespace game
