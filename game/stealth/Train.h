// A toy train that runs along a level path when activated; it scares by 2
// and carries a light. So far idle: its two states exist and it stays in the
// idle one; the scene tells a running train by its state.
#pragma once

#include "game/stealth/InteractableBase.h"
#include "game/stealth/InteractableState.h"
#include "game/stealth/LightSourceBase.h"

namespace game {

class TrainIdleState : public InteractableState {
public:
    explicit TrainIdleState(ka::Character& owner);
};

class TrainActivatedState : public InteractableState {
public:
    explicit TrainActivatedState(ka::Character& owner);
};

class Train : public InteractableBase, public LightSourceBase {
    KA_DECLARE_TYPE_INFO()

    Train(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Train() override;

    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    void SetPosition(ka::Vector3 const& position) override;
    void SetStateMachineStates() override;

    // The current state is the activated one.
    bool IsRunning() const;

    TrainIdleState m_IdleState;
    TrainActivatedState m_ActivatedState;
};

}  // namespace game
