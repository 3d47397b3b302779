// A pennant, the goal of a stealth level. The player takes it (asking
// AllowCollect, calling Collect, then telling the scene); once every pennant
// of the level is taken the scene opens the exits.
#pragma once

#include "engine/core/Vector3.h"
#include "game/stealth/PickupBase.h"
#include "game/stealth/PickupBaseState.h"

namespace game {

class PennantIdleState : public PickupBaseState {
public:
    explicit PennantIdleState(ka::Character& owner);
    // Back home, visible and collidable.
    void OnEnter() override;

    ka::Vector3 m_HomePosition;  // zero until the pennant's Init
};

class PennantCollectedState : public PickupBaseState {
public:
    explicit PennantCollectedState(ka::Character& owner);
    // Not collidable; plays "PennantCollect".
    void OnEnter() override;
    // Hidden once that has played out.
    void OnAnimEnd() override;
};

class Pennant : public PickupBase {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kSequencePennant = 0x05902599u;  // "Pennant"

    // Plays "Pennant".
    Pennant(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Pennant() override;

    // The position becomes home, then the pickup's Init.
    void Init() override;
    void InitStateMachine() override;
    void SetStateMachineStates() override;
    // While idle, whoever asks.
    bool AllowCollect(ka::RTTIBase* collector) override;
    // The collected state and "SFX_SouvenirCollect"; the scene hears of it
    // from the player. A second call only sounds again.
    void Collect(ka::RTTIBase* collector) override;
    // Idle again, at home.
    void Reset();

    PennantIdleState m_IdleState;
    PennantCollectedState m_CollectedState;
};

}  // namespace game
