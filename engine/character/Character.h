// The entity that visible, colliding game objects derive from: it owns a tile
// animation (what is drawn) and embeds one particle with a rectangle hull (how
// it collides). Before each physics step the hull takes the size of a named
// rectangle of the animation's current frame, centred on the particle; after
// the step the animation follows the particle.
#pragma once

#include "engine/core/Entity.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

#include <cstdint>

namespace ka {

class AnimInfo;
class TileAnimation;
class TileAnimData;
struct CollisionInfo;

// Main thread only. The character joins its scene's main animation engine and
// its physics engine while it is initialised and enabled; it puts its hull in
// no collision pool (derived classes choose the pool). Velocity is per physics
// step: particle position minus previous position. Without animation data the
// character keeps its position in a vector of its own and sizes its hull to 0.
class Character : public Entity {
    KA_DECLARE_TYPE_INFO()

    typedef FixedPoint<long, 16u> Scalar;

    // HashString("Collision"): the default collision rectangle.
    static constexpr std::uint32_t kCollisionRect = 0x5c651ab1u;
    // HashString("Feet"): the registration point taken when the data has it.
    static constexpr std::uint32_t kFeetPoint = 0x7c852d29u;

    // Creates the animation from data (not owned; must outlive the
    // character), anchors it on "Feet" when the current sequence has that
    // point series, and places it at (0, 0, 0). The character is in neither
    // engine until Init.
    Character(ContextPool& pool, TileAnimData* data);
    // Leaves both engines (if initialised and enabled), then deletes the animation.
    ~Character() override;

    // InitializePhysics, the agent's Init (joining the engines if enabled),
    // then SizeCollisionToAnimRect.
    void Init() override;
    void Update(std::uint32_t deltaMs) override;
    Animation* GetAnimation() override;
    // Moves the animation; the particle follows at the next PrePhysics.
    void SetPosition(Vector3 const& position) override;
    // The animation's position (the anchor's place), not the particle's.
    Vector3 GetPosition() const override;
    // Enabled only: SizeCollisionToAnimRect.
    void PrePhysics() override;
    // Enabled only: the animation goes to the particle's position plus the offset.
    void PostPhysics() override;
    // Hand the particle to the physics engine's queue, applied at once
    // outside a step.
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;

    virtual TileAnimation* GetTileAnimation();
    // Same as the const form.
    virtual Vector3 GetPosition();
    // The animation's own position vector, valid while the character lives
    // (cameras track it).
    virtual Vector3 const& GetPositionReference() const;
    // Keeps the depth.
    virtual void SetPosition(Vector2 const& position);
    // The position with its z replaced, through the virtual SetPosition.
    virtual void SetDepth(Scalar depth);
    virtual Scalar GetDepth();
    // The embedded rectangle here; derived classes may return a hull of their own.
    virtual AbstractHull* GetCollisionHull();
    virtual AbstractHull const* GetCollisionHull() const;
    virtual Vector3 GetVelocity();
    // Moves the previous position so that position - previous = velocity.
    virtual void SetVelocity(Vector3 velocity);
    // The depth velocity becomes 0.
    virtual void SetVelocity(Vector2 velocity);
    // Stops x and y; the depth velocity stays.
    virtual void KillVelocity();
    // Every collision reported for the hull; empty here.
    virtual void OnCollision(CollisionInfo const& info);
    // Particle at rest at the origin, hull 1 x 1 on it (elasticity 1.0,
    // friction 0, depth 1000.0) reporting to this character, offset 0.
    virtual void InitializePhysics();
    // The main animation engine of the pool; nothing without one.
    virtual void AddToAnimationEngine();
    virtual void RemoveFromAnimationEngine();
    // Centres the particle (keeping its velocity and the animation's depth)
    // on the collider rectangle of the current frame and sizes the hull to
    // it; a frame without that rectangle gives (0, 0) and size 0.
    virtual void SizeCollisionToAnimRect();

    // Replaces the animation with a new one of data (the old one is deleted;
    // an initialised, enabled character moves the new one into the engine).
    void InitTileAnimation(TileAnimData* data);
    // Takes the animation out of the engine and deletes it.
    void UnloadTileAnimation();
    // The rectangle name used from the next SizeCollisionToAnimRect on.
    void SetCollider(std::uint32_t rectHash);
    // Anchors the animation on that point and enables anchoring.
    void SetRegistration(std::uint32_t pointHash);
    // Switching on a hull that was off marks its projections dirty.
    void SetCollidable(bool on);

    std::uint32_t GetCollider() const { return m_uCollider; }
    std::uint32_t GetRegistration() const { return m_uRegistration; }
    bool IsCollidable() const { return m_bCollidable; }
    // Animation position minus particle position, kept by SizeCollisionToAnimRect.
    Vector3 const& GetOffset() const { return m_vOffset; }

protected:
    void EnableImpl() override;
    void DisableImpl() override;

    Particle m_Particle;
    RectangleHull m_CollisionHull;
    CollisionNotifier m_CollisionNotifier;  // object this, callback OnCollision
    Vector3 m_vOffset;
    TileAnimation* m_pAnimation;  // owned; null without data
    AnimInfo* m_pAnimInfo;        // the animation's query interface
    std::uint32_t m_uCollider;
    std::uint32_t m_uRegistration;  // 0 until SetRegistration
    bool m_bCollidable;

private:
    // Where the position lives when there is no animation.
    Vector3 m_vOwnPosition;
};

}  // namespace ka
