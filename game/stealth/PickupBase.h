// Base of the pickups of a stealth level (spitball, bell belt, collectables,
// pennant): a character that the player takes by walking into it. While
// enabled its hull is in the pool "PickupBase", which meets only the player.
// A sparkle flashes over it every 5 to 9 s of collidable time; the deriving
// class supplies the states (PickupBaseState) and the collection rules.
#pragma once

#include "engine/character/Character.h"
#include "engine/core/StateMachine.h"
#include "engine/core/Timer.h"
#include "game/stealth/OverlayAnimation.h"

namespace game {

class PickupBaseState;

class PickupBase : public ka::Character {
    KA_DECLARE_TYPE_INFO()

    // State ids the pickups share.
    static constexpr std::uint32_t kStateIdle = 0x7c86cee3u;       // "Idle"
    static constexpr std::uint32_t kStateCollected = 0x5c142014u;  // taken

    PickupBase(ka::ContextPool& pool, ka::TileAnimData* data);
    // The sparkle leaves the second animation engine; the states belong to
    // the deriving class.
    ~PickupBase() override;

    // The character's Init (which enables: pool and collidable), then the
    // pickup's states and its first state.
    void Init() override;
    // The current state; the sparkle clock only while collidable; the
    // state's OnAnimEnd in every update while the sequence has ended.
    void Update(std::uint32_t deltaMs) override;
    // To the current state.
    void OnCollision(ka::CollisionInfo const& info) override;

    // The pickup class chooses its states and its first state.
    virtual void InitStateMachine() = 0;
    virtual void SetStateMachineStates() = 0;
    // Any collector, including none.
    virtual bool AllowCollect(ka::RTTIBase* collector);
    // Disables the pickup.
    virtual void Collect(ka::RTTIBase* collector);
    // A new period, and one sparkle at the hull.
    virtual void OnSparkleTimer(std::uint32_t data);
    // The character's position.
    virtual ka::Vector3 GetHighlightPosition();

    // The current state as a pickup state; null before the machine starts.
    PickupBaseState* GetCurrentState() const;

    ka::StateMachine m_StateMachine;  // does not own the states
    ka::Timer m_SparkleTimer;         // repeating, running; 5.0 to 9.0 s
    OverlayAnimation m_Sparkle;       // "A1_Sparkle", hidden until the first sparkle

protected:
    void EnableImpl() override;
    void DisableImpl() override;
};

}  // namespace game
