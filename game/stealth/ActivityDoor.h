// A closed secret door: using it opens a pop-up minigame over the level (the
// player and the scene see to that); the door then polls the scene manager's
// pop-up result and opens for good on a pass (2), or after a failure (1)
// lets itself be tried again 2.0 s later. It blocks the player and the
// enemies while closed; it makes no noise and never scares.
#pragma once

#include "engine/core/Timer.h"
#include "game/stealth/InteractableBase.h"
#include "game/stealth/InteractableState.h"

#include <string>

namespace game {

class ActivityDoorIdleState : public InteractableState {
public:
    explicit ActivityDoorIdleState(ka::Character& owner);
    // Frame 0 of "Idle" + direction, flips kept.
    void OnEnter() override;
};

class ActivityDoorActivatedState : public InteractableState {
public:
    explicit ActivityDoorActivatedState(ka::Character& owner);
    // The door opens: "Activated" + direction, not collidable, depth 295.0.
    void OnEnter() override;
};

class ActivityDoor : public InteractableBase {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kResultFailed = 1u;
    static constexpr std::uint32_t kResultPassed = 2u;
    static constexpr std::int32_t kRetryRaw = 0x20000;     // 2.0 s
    static constexpr std::int32_t kOpenDepthRaw = 0x1270000;  // 295.0

    ActivityDoor(ka::ContextPool& pool, ka::TileAnimData* data);
    ~ActivityDoor() override;

    // The base's update; then, unless paused, the retry timer and, while
    // awaiting, the pop-up result.
    void Update(std::uint32_t deltaMs) override;
    // The orientation word appended to the sequence names.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    void SetStateMachineStates() override;
    // Exactly while not busy.
    bool AllowActivation(ka::RTTIBase* activator) override;
    // Busy and awaiting the result; no state change, cool-down or ring.
    void Activate(ka::RTTIBase* activator) override;
    // The retry wait is over: no longer busy.
    void OnRetryTimer(std::uint32_t data);

    std::string m_Direction;
    bool m_bBusy;
    bool m_bAwaitingResult;
    ActivityDoorIdleState m_IdleState;
    ActivityDoorActivatedState m_ActivatedState;
    ka::Timer m_RetryTimer;

protected:
    // The base's pools, and "ActivityDoor" where enemies meet it.
    void EnableImpl() override;
    void DisableImpl() override;
};

}  // namespace game
