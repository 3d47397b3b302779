// A pig decoy: set off by the player, it jumps, then runs along a level path
// squealing, firing "Pig" every 0.5 s (enemies that hear and see it react),
// until at the path's end a tentacle grabs it and takes it out of the level.
// It moves on a free particle with its own circular hull, which only tells
// the player of a touch. A pig whose path index names no level path, or
// whose path has no length, has nowhere to run and refuses activation.
#pragma once

#include "engine/core/Timer.h"
#include "engine/core/Vector2.h"
#include "engine/physics/CircleHull.h"
#include "game/stealth/InteractableBase.h"
#include "game/stealth/InteractableState.h"

namespace ka {
class AnimationEngine;
class Path;
class TileAnimation;
}  // namespace ka

namespace game {

class PigIdleState : public InteractableState {
public:
    explicit PigIdleState(ka::Character& owner);
    // "Idle", standing still.
    void OnEnter() override;
    // The end of "Jump" starts the run.
    void OnAnimEnd() override;
};

class PigActivatedState : public InteractableState {
public:
    explicit PigActivatedState(ka::Character& owner);
    // Release().
    void OnEnter() override;
};

class PigEjectedState : public InteractableState {
public:
    static constexpr std::uint32_t kId = 0xc1d0bf59u;  // "Ejected"

    explicit PigEjectedState(ka::Character& owner);
    ~PigEjectedState() override;
    // The pig stops; the tentacle shows with its sounds.
    void OnEnter() override;
    // The pig hangs on "GrabPoint" until the tentacle's sequence ends; then the
    // pig is disabled and the tentacle leaves the world.
    void OnUpdate(std::uint32_t deltaMs) override;

    ka::TileAnimation* m_pTentacle;  // owned; null until entered

private:
    void LeaveEngine();
    ka::AnimationEngine* m_pEngine;  // not owned; the engine the tentacle is in, or null
};

class Pig : public InteractableBase {
    KA_DECLARE_TYPE_INFO()

    typedef ka::FixedPoint<long, 16u> Fixed;

    static constexpr std::uint32_t kEventPig = 0x0b881525u;  // "Pig", every 0.5 s of the run
    static constexpr std::uint32_t kStepUnits = 15u;          // from one target to the next
    static constexpr std::uint32_t kReachedSquared = 50u;     // whole units squared
    static constexpr std::int32_t kSpeedRaw = 0x38000;        // 3.5 units per step

    Pig(ka::ContextPool& pool, ka::TileAnimData* data);
    ~Pig() override;

    // Nothing while paused; else the base's update, then while running the
    // squeal clock, direction, depth, target and velocity.
    void Update(std::uint32_t deltaMs) override;
    // The base's Init, the particle unpinned, the path found, the depth.
    void Init() override;
    // The patrol path index; the orientation is taken and ignored.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    ka::AbstractHull* GetCollisionHull() override;
    ka::AbstractHull const* GetCollisionHull() const override;
    void InitializePhysics() override;
    // The circle to the collider rectangle: centred on it, through its corner.
    void SizeCollisionToAnimRect() override;
    void SetStateMachineStates() override;
    // "Idle", not jumping, and a path to run.
    bool AllowActivation(ka::RTTIBase* activator) override;
    // "Jump", once; the run starts when it ends.
    void Activate(ka::RTTIBase* activator) override;
    void Pause() override;
    void Resume() override;

    // The run starts: first target, squeal clock, squeal, a voice line.
    virtual void Release();
    // The direction sequence of a heading (degrees, y down), played unless it
    // is already playing.
    void SetDirection(Fixed heading);
    void OnSquealTimer(std::uint32_t data);

    PigIdleState m_IdleState;
    PigActivatedState m_ActivatedState;
    PigEjectedState m_EjectedState;
    ka::CircleHull m_CollisionCircle;
    ka::Path* m_pPath;               // not owned; null without a runnable path
    std::int32_t m_iPathIndex;       // -1: none
    std::uint32_t m_uTravelled;      // whole units along the path to the target
    std::uint32_t m_uPathLength;     // whole units
    ka::Vector2 m_Target;
    Fixed m_Speed;
    Fixed m_Heading;                 // degrees
    std::uint32_t m_uDirectionSequence;
    ka::Vector3 m_SavedVelocity;
    ka::Timer m_SquealTimer;
    bool m_bPigPaused;

protected:
    // Only the pool "InteractableBase": the pig blocks nothing.
    void EnableImpl() override;
    void DisableImpl() override;

private:
    // The depth rule from the hull's y.
    void UpdateDepth();
};

}  // namespace game
