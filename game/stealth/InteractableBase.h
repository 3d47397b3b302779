// Base of the props of a stealth level that the player can use (noise toys,
// gong, lamp, bear rug, pig, train, sliding ladder, activity door): a
// character with an "Idle"/"Activated" state machine whose states the prop
// class owns, a cool-down after each activation, a sparkle every 5 to 9 s of
// usable time, an optional highlight ring shown while the prop is ready, a
// pause flag, and an event source through which the prop tells the enemies
// and the fear meter that it made a noise; each event raises the fear meter
// by the prop's fear value. The base fires no event and plays nothing of the
// prop's own animation: its states do.
#pragma once

#include "engine/character/Character.h"
#include "engine/core/EventSource.h"
#include "engine/core/StateMachine.h"
#include "engine/core/Timer.h"
#include "game/stealth/OverlayAnimation.h"

#include <cstdint>

namespace game {

class InteractableState;

class InteractableBase : public ka::Character, public ka::EventSource<InteractableBase> {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kStateIdle = 0x7c86cee3u;       // "Idle"
    static constexpr std::uint32_t kStateActivated = 0xc20a377au;  // "Activated"
    static constexpr std::uint32_t kCooldownRaw = 0xa0000;         // 10.0 s before UseActiveHighlight
    static constexpr std::int32_t kHighlightDepthRaw = 0x1280000;  // 296.0

    InteractableBase(ka::ContextPool& pool, ka::TileAnimData* data);
    // Sparkle and ring leave the second animation engine; listeners are not told.
    ~InteractableBase() override;

    // The character's Init, the particle pinned, the prop's states, "Idle",
    // then the ring to the highlight position (its depth kept).
    void Init() override;
    // Nothing while paused; else the current state, the cool-down, the
    // sparkle clock (only while activation is allowed), and the state's
    // OnAnimEnd in every update while the prop's sequence has ended.
    void Update(std::uint32_t deltaMs) override;
    // To the current state.
    void OnCollision(ka::CollisionInfo const& info) override;

    // Enters "Idle".
    virtual void InitStateMachine();
    // Adds the prop's states; none here.
    virtual void SetStateMachineStates();
    // No cool-down running and the current state "Idle"; the activator is
    // not looked at.
    virtual bool AllowActivation(ka::RTTIBase* activator);
    // To "Activated", the ring hidden (with the active highlight), and the
    // cool-down restarted from its full period.
    virtual void Activate(ka::RTTIBase* activator);
    // End of the cool-down: back to "Idle"; with the active highlight
    // "SFX_ActiveObject" (category 10) and the ring.
    virtual void OnInactiveTimer(std::uint32_t data);
    // A new period, and one sparkle at the hull.
    virtual void OnSparkleTimer(std::uint32_t data);
    // Both the hull's position.
    virtual ka::Vector3 GetHighlightPosition();
    virtual void Pause();
    virtual void Resume();
    virtual ka::Vector3 GetNoisePosition();

    // From level load on: the cool-down lasts "Interactable Cooldown" seconds
    // (read now; remaining cut to it), the ring shows while the prop is ready.
    void UseActiveHighlight();

    // The current state as a prop state; null before the machine starts.
    InteractableState* GetCurrentState() const;

    ka::StateMachine m_StateMachine;  // does not own the states
    bool m_bPaused;
    bool m_bPathTarget;          // a path dot targets this prop (player's path code)
    bool m_bAlertsEnemies;       // set by the classes that enemies hear
    bool m_bUseActiveHighlight;
    ka::Timer m_InactiveTimer;   // the cool-down: one-shot, stopped until Activate
    ka::Timer m_SparkleTimer;    // repeating, running; 5.0 to 9.0 s
    OverlayAnimation m_Sparkle;    // "A1_Sparkle", hidden until the first sparkle
    OverlayAnimation m_Highlight;  // "A1_UniversalHighlight" "SmallHighlight", depth 296.0, hidden
    std::int32_t m_iFearValue;   // added to the fear meter for each event of the prop

protected:
    // Into and out of the pools "InteractableBase" and "InteractableCollidable".
    void EnableImpl() override;
    void DisableImpl() override;
    // For props that block nobody (rug, pig): the character's own, then only
    // the pool "InteractableBase", so the player is told of a touch.
    void EnableNotifyOnly();
    void DisableNotifyOnly();
};

}  // namespace game
