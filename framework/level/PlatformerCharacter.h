// Base of a side-view character that walks on platforms under gravity: a state
// machine whose states hear the animation's markers and sound callbacks, a
// health count that one attack (one damage id) lowers at most once, a facing
// that flips the animation, a head position, a move direction, and a resolve
// handler that lets it jump up through pass-through platforms and land on
// them from above. The arena-guard flag keeps an arena from being done while
// such a character is in it ("guard" attribute).
//
// The hooks (states, rigs, hit handlers) are empty here; a concrete character
// fills its states in SetStateMachineStates, picks the first one in
// InitStateMachine and hands GetPassthroughHandler() to the hull that meets
// pass-through platforms. Main thread only.
#pragma once

#include "engine/character/Character.h"
#include "engine/core/HashString.h"
#include "engine/core/StateMachine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ResolveHandler.h"
#include "framework/level/Facing.h"

#include <cstdint>
#include <string>

namespace ka {
class Camera;
}

namespace kafw {

class PlatformerCharacterState;

class PlatformerCharacter : public ka::Character {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kKeyGuard = 0x0f88b018u;   // "guard"
    static constexpr std::uint32_t kKeyFacing = 0x0b886a44u;  // 1: right, else left
    // Animation callback names: sound callbacks and state markers.
    static constexpr std::uint32_t kSoundCallback = 0x0451252cu;
    static constexpr std::uint32_t kStateCallback = 0x3dbd58fbu;
    // The pass-through platforms' pool as the handler knows it.
    static constexpr std::uint32_t kPassthroughPool = ka::HashString("passthroughPlatform");
    // Head height above the hull's top when the animation has no head point.
    static const ka::Fixed s_xHeadAdjustment;  // 8.0
    static constexpr std::uint32_t kNoDamage = 0xffffffffu;

    // As ka::Character; gravity (0, 0.8), health 10, facing right, moving
    // (1, 0, 0), not a guard.
    PlatformerCharacter(ka::ContextPool& pool, ka::TileAnimData* data);
    ~PlatformerCharacter() override;

    // Character::Init, then SetStateMachineStates, then InitStateMachine.
    void Init() override;
    // Head position, state machine, animation callbacks, the animation's end
    // (to the current state), then gravity unless switched off.
    void Update(std::uint32_t deltaMs) override;
    // The facing key and "guard"; other keys go to the entity.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // UpdateRigs, then the character's operation.
    void PrePhysics() override;
    void PostPhysics() override;
    // Character's, then InitRigs.
    void InitializePhysics() override;

    // Computed by the last update; (-1, -1) before the first.
    virtual ka::Vector2& GetHeadPosition();
    // A copy of the group's sound, category as given, volume 100.
    virtual void PlayAttenuatedSound(char const* name, std::uint32_t category);
    virtual void PlayAttenuatedSound(std::string const& name, std::uint32_t category);
    // Stores the facing; flips the animation (when flipping with facing) only
    // on a change.
    virtual void SetDirection(Facing::eFacing facing);
    virtual void SetMoveDirection(ka::Vector3& direction);
    virtual void SetMoveDirection(ka::Vector3 const& direction);
    // False for a repeated damage id; otherwise tints the animation red fading
    // back to white over 400 ms, lowers health (not below 0) and calls Die at 0.
    virtual bool TakeDamage(int amount, ka::RTTIBase* source, std::uint32_t id);
    // Whether a contact is resolved: always, except with a pass-through
    // platform that the character meets from below.
    virtual bool OnPassthroughCollision(ka::CollisionInfo const& info);
    virtual bool IsArenaGuard() const;
    virtual void SetArenaGuard(bool guard);
    // Hooks for concrete characters; empty here.
    virtual void OnDamageHit(int id, ka::CollisionInfo const& info);
    virtual void OnBodyHit(int id, ka::CollisionInfo const& info);
    virtual void OnFeelerHit(int id, ka::CollisionInfo const& info);
    virtual void InitStateMachine();
    virtual void SetStateMachineStates();
    virtual void SwitchToState(std::uint32_t id);
    virtual void InitRigs();
    virtual void UpdateRigs();
    // A character with a run value stops guarding its arena.
    virtual void Die(ka::RTTIBase* killer);
    // volume unchanged.
    virtual std::uint32_t CalculateSoundVolumeAttenuation(ka::Camera const& camera, std::uint32_t volume);
    // Adds the gravity to the particle's force, integrated by the next step.
    virtual void ApplyGravity();
    // At most one sound callback, then at most one state marker, per call.
    virtual void DispatchCallbacks();
    virtual void CalculateHeadPosition();
    virtual void StateCallback(std::uint32_t value);
    virtual void SoundCallback(std::uint32_t value);

    std::int32_t GetHealth() const { return m_iHealth; }
    void SetHealth(std::int32_t health) { m_iHealth = health; }
    Facing::eFacing GetFacing() const { return m_eFacing; }
    ka::Vector3 const& GetMoveDirection() const { return m_vMoveDirection; }
    ka::Vector2 const& GetGravity() const { return m_vGravity; }
    void SetGravity(ka::Vector2 const& gravity) { m_vGravity = gravity; }
    bool IsGravityOff() const { return m_bGravityOff; }
    void SetGravityOff(bool off) { m_bGravityOff = off; }
    bool IsFlipWithFacing() const { return m_bFlipWithFacing; }
    void SetFlipWithFacing(bool flip) { m_bFlipWithFacing = flip; }
    std::uint32_t GetHeadPointName() const { return m_uHeadPointName; }
    void SetHeadPointName(std::uint32_t pointHash) { m_uHeadPointName = pointHash; }
    std::uint32_t GetLastDamageId() const { return m_uLastDamageId; }
    ka::StateMachine& GetStateMachine() { return m_StateMachine; }
    // The current state when it is a platformer character state, else null.
    PlatformerCharacterState* GetCurrentState() const;
    ka::ResolveHandler* GetPassthroughHandler() { return &m_PassthroughHandler; }
    // The embedded physics parts, for detectors and movers.
    ka::Particle& GetParticle() { return m_Particle; }
    ka::RectangleHull& GetRectangleHull() { return m_CollisionHull; }

protected:
    ka::Vector2 m_vGravity;
    ka::StateMachine m_StateMachine;
    std::int32_t m_iHealth;
    std::uint32_t m_uLastDamageId;

private:
    bool m_bArenaGuard;

protected:
    Facing::eFacing m_eFacing;
    ka::Vector3 m_vMoveDirection;
    std::uint32_t m_uHeadPointName;  // set by the subclass; 0: none
    ka::ResolveHandler m_PassthroughHandler;
    ka::Vector2 m_vHeadPosition;
    bool m_bGravityOff;
    bool m_bFlipWithFacing;
};

}  // namespace kafw
