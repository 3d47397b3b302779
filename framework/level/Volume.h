// An invisible rectangular trigger area of a level: an entity with a
// rectangle hull on a particle of its own, put into a named collision pool so
// that collisions with it reach OnCollision. Derived volumes act on them.
#pragma once

#include "engine/core/Entity.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

#include <cstdint>

namespace ka {
struct CollisionInfo;
}

namespace kafw {

// Main thread only. In the physics world (particle in the engine, hull in
// the pool of its pool id) between enabling and disabling; a flag makes
// repeated calls harmless. The hull starts 1 x 1 (elasticity 1.0, friction
// 0, depth 1000.0).
class Volume : public ka::Entity {
    KA_DECLARE_TYPE_INFO()

    typedef ka::FixedPoint<long, 16u> Fixed;

    // Level attribute keys (HashString of the names where known).
    static constexpr std::uint32_t kKeyWidth = 0x10a3b0a5u;   // "width", whole pixels
    static constexpr std::uint32_t kKeyHeight = 0x01d688deu;  // "height", whole pixels
    static constexpr std::uint32_t kKeyPool = 0x7c9c60dfu;    // name hash of the collision pool
    static constexpr std::uint32_t kKeyFixed = 0x0f706335u;   // particle fixed when not 0

    // poolId is the name hash of the hull's pool (0: none). The hull's owner
    // is the volume, or owner when given.
    Volume(ka::ContextPool& pool, std::uint32_t poolId);
    Volume(ka::ContextPool& pool, std::uint32_t poolId, ka::RTTIBase* owner);
    // Leaves the physics world first: neither engine nor pool keeps a
    // pointer into a deleted volume.
    ~Volume() override;

    void Update(std::uint32_t deltaMs) override;
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // Stores the position; a new one moves the particle by the same
    // displacement for its current and previous positions and marks it moved.
    void SetPosition(ka::Vector3 const& position) override;
    ka::Vector3 GetPosition() const override;
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;

    virtual void SetWidth(Fixed width);
    virtual void SetHeight(Fixed height);
    virtual Fixed GetWidth() const;
    virtual Fixed GetHeight() const;
    // Each contact of the hull; nothing here.
    virtual void OnCollision(ka::CollisionInfo const& info);
    // AddToPhysicsEngine when the scene has a physics engine and the pool id
    // is not 0.
    virtual void AddToPhysicsEngineManually();
    virtual void RemoveFromPhysicsEngineManually();

    std::uint32_t GetPoolId() const { return m_uPoolId; }
    bool IsInPhysics() const { return m_bInPhysics; }
    ka::Particle const& GetParticle() const { return m_Particle; }
    ka::RectangleHull const& GetHull() const { return m_Hull; }

private:
    ka::Particle m_Particle;
    ka::CollisionNotifier m_Notifier;  // before the hull, which links it
    ka::RectangleHull m_Hull;
    std::uint32_t m_uPoolId;
    ka::Vector3 m_Position;
    bool m_bInPhysics;
};

}  // namespace kafw
