// Base of the props of a stealth level that the player can use (noise toys,
// gong, lamp, bear rug, pig, train, sliding ladder, activity door): a
// character with an "Idle"/"Activated" state machine whose states the prop
// class owns, a pause flag, and an event source through which the prop tells
// the enemies and the fear meter that it made a noise; each event raises the
// fear meter by the prop's fear value.
#pragma once

#include "engine/character/Character.h"
#include "engine/core/EventSource.h"
#include "engine/core/StateMachine.h"

#include <cstdint>

namespace game {

class InteractableBase : public ka::Character, public ka::EventSource<InteractableBase> {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kStateIdle = 0x7c86cee3u;       // "Idle"
    static constexpr std::uint32_t kStateActivated = 0xc20a377au;  // "Activated"

    InteractableBase(ka::ContextPool& pool, ka::TileAnimData* data);
    ~InteractableBase() override;

    // The character's Init, the particle pinned, then the prop's states, entering "Idle".
    void Init() override;
    // Nothing while paused; else the current state's update.
    void Update(std::uint32_t deltaMs) override;
    // To the current state.
    void OnCollision(ka::CollisionInfo const& info) override;

    // Enters "Idle" when the prop has that state.
    virtual void InitStateMachine();
    // Adds the prop's states; none here.
    virtual void SetStateMachineStates();
    // True unless the prop is busy (a current state other than "Idle"); the
    // activator is not looked at.
    virtual bool AllowActivation(ka::RTTIBase* activator);
    // To "Activated" when the prop has that state.
    virtual void Activate(ka::RTTIBase* activator);
    // Both the character's position.
    virtual ka::Vector3 GetHighlightPosition();
    virtual ka::Vector3 GetNoisePosition();
    virtual void Pause();
    virtual void Resume();

    // From level load on, a ready prop shows its highlight ring.
    void UseActiveHighlight();

    ka::StateMachine m_StateMachine;  // does not own the states
    bool m_bPaused;
    bool m_bPathTarget;          // a path dot targets this prop (player's path code)
    bool m_bAlertsEnemies;       // set by the classes that enemies hear
    bool m_bUseActiveHighlight;
    std::int32_t m_iFearValue;   // added to the fear meter for each event of the prop

protected:
    // Into and out of the pools "InteractableBase" and "InteractableCollidable".
    void EnableImpl() override;
    void DisableImpl() override;
};

}  // namespace game
