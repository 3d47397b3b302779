// A bear rug the player hides under. The player's rug state enters and
// leaves it; while hidden the rug's animation shows the lead. Five hidings
// over the saved game earn a badge. The rug never leaves "Idle", fires no
// events, and only notifies the player (it blocks nobody).
#pragma once

#include "game/stealth/InteractableBase.h"
#include "game/stealth/InteractableState.h"

namespace game {

class BearRugIdleState : public InteractableState {
public:
    explicit BearRugIdleState(ka::Character& owner);
};

class BearRug : public InteractableBase {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::int32_t kCooldownRaw = 0x30000;  // 3.0 s until the level's cool-down replaces it
    static constexpr std::uint32_t kBadgeMark = 5u;          // hidings over the saved game

    BearRug(ka::ContextPool& pool, ka::TileAnimData* data);
    ~BearRug() override;

    void SetPosition(ka::Vector3 const& position) override;
    void SetStateMachineStates() override;
    // No cool-down running and the animation on "Idle" (the sequence, not the state).
    bool AllowActivation(ka::RTTIBase* activator) override;
    // Nothing: the player's rug state drives the rug.
    void Activate(ka::RTTIBase* activator) override;

    // "Pello" or "Brumm", the shuffle, the saved count (badge 3 at 5).
    void EnterRug(bool pello);
    // "Idle", the shuffle, the cool-down from its full period.
    void LeaveRug();

    BearRugIdleState m_IdleState;

protected:
    // Only "InteractableBase": the player is told of a touch, never blocked.
    void EnableImpl() override;
    void DisableImpl() override;
};

}  // namespace game
