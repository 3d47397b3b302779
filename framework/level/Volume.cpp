/*
 * An entity that carries its own particle and rectangular hull, so a level volume can take part in
 * collision. It links the particle into the scene's physics engine and the hull into the collision
 * pool named by its pool id. A flag tracks this, so a repeated add or remove does nothing, and the
 * destructor removes both. Actions set its size, its pool and whether it is fixed.
 */
#include "framework/level/Volume.h"

#include "engine/core/ContextPool.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"

namespace kafw {

KA_DEFINE_TYPE_INFO(Volume, ka::Entity);

namespace {

// The pool of that name hash in the scene of pool; null when there is none.
ka::CollisionPool* PoolOf(ka::ContextPool& pool, std::uint32_t poolId)
{
    ka::CollisionPoolMap* const pools = pool.GetCollisionPoolMap();
    // A pool id of 0 means no pool and is never looked up.
    return pools != nullptr && poolId != 0u ? pools->GetPool(poolId) : nullptr;
}

}  // namespace

Volume::Volume(ka::ContextPool& pool, std::uint32_t poolId) : Volume(pool, poolId, nullptr) {}

// The hull reports to this volume's notifier and is given owner, or the volume itself when owner
// is null.
Volume::Volume(ka::ContextPool& pool, std::uint32_t poolId, ka::RTTIBase* owner)
    : ka::Entity(pool),
      m_Particle(),
      m_Notifier{this, &ka::HullCallback<Volume, &Volume::OnCollision>, nullptr},
      m_Hull(&m_Particle, Fixed(1), Fixed(1), Fixed(1), Fixed(), &m_Notifier, owner != nullptr ? owner : this,
             Fixed(1000)),
      m_uPoolId(poolId),
      m_Position(),
      m_bInPhysics(false)
{
    m_Particle.m_bMoved = false;
}

Volume::~Volume()
{
    RemoveFromPhysicsEngine();
}

void Volume::Update(std::uint32_t) {}

bool Volume::HandleAction(std::uint32_t key, std::uint32_t value)
{
    switch (key) {
    case kKeyWidth:
        SetWidth(Fixed(static_cast<std::int32_t>(value)));
        return true;
    case kKeyHeight:
        SetHeight(Fixed(static_cast<std::int32_t>(value)));
        return true;
    case kKeyPool: {
        // The hull leaves the old pool before the id changes, because removal looks the pool up by
        // id; it then joins the new pool. When the volume is not in physics, only the id changes.
        bool const wasIn = m_bInPhysics;
        if (wasIn) {
            RemoveFromPhysicsEngine();
        }
        m_uPoolId = value;
        if (wasIn) {
            AddToPhysicsEngine();
        }
        return true;
    }
    case kKeyFixed:
        m_Particle.m_bFixed = value != 0u;
        return ka::Entity::HandleAction(key, value);
    default:
        return ka::Entity::HandleAction(key, value);
    }
}

void Volume::SetPosition(ka::Vector3 const& position)
{
    m_Position = position;
    if (position != m_Particle.m_vPosition) {
        // Both positions move by the same displacement, which keeps their difference: at 2.0 with
        // previous 1.0, moving to 5.0 gives 5.0 and 4.0.
        ka::Vector3 const displacement = position - m_Particle.m_vPosition;
        m_Particle.m_vPosition += displacement;
        m_Particle.m_vPreviousPosition += displacement;
        m_Particle.m_bMoved = true;
    }
}

ka::Vector3 Volume::GetPosition() const
{
    return m_Position;
}

void Volume::AddToPhysicsEngine()
{
    if (m_bInPhysics) {
        return;
    }
    // The flag is set even when no engine or pool is found, so a later add does nothing until a
    // remove.
    m_bInPhysics = true;
    if (ka::PhysicsEngine* const engine = m_Pool.GetPhysicsEngine()) {
        engine->AddParticle(&m_Particle);
    }
    if (ka::CollisionPool* const pool = PoolOf(m_Pool, m_uPoolId)) {
        pool->addHull(&m_Hull);
    }
}

void Volume::RemoveFromPhysicsEngine()
{
    if (!m_bInPhysics) {
        return;
    }
    m_bInPhysics = false;
    if (ka::CollisionPool* const pool = PoolOf(m_Pool, m_uPoolId)) {
        pool->removeHull(&m_Hull);
    }
    if (ka::PhysicsEngine* const engine = m_Pool.GetPhysicsEngine()) {
        engine->RemoveParticle(&m_Particle);
    }
}

void Volume::SetWidth(Fixed width)
{
    m_Hull.SetWidth(width);
}

void Volume::SetHeight(Fixed height)
{
    m_Hull.SetHeight(height);
}

Volume::Fixed Volume::GetWidth() const
{
    return m_Hull.GetWidth();
}

Volume::Fixed Volume::GetHeight() const
{
    return m_Hull.GetHeight();
}

void Volume::OnCollision(ka::CollisionInfo const&) {}

void Volume::AddToPhysicsEngineManually()
{
    // Unlike AddToPhysicsEngine, this adds nothing and sets no flag when there is no engine or the
    // pool id is 0.
    if (m_Pool.GetPhysicsEngine() != nullptr && m_uPoolId != 0u) {
        AddToPhysicsEngine();
    }
}

void Volume::RemoveFromPhysicsEngineManually()
{
    RemoveFromPhysicsEngine();
}

}  // namespace kafw
