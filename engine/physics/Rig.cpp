/*
 * Keeps three owned lists and one flag for whether they are in the world. enlist and delist walk
 * all three lists, passing particles and constraints to the engine and hulls to their pools. Add
 * calls made while enlisted forward the one new member at once. Each hull entry remembers its pool
 * and whether that pool holds it now, and only EnterPool and LeavePool change that flag, so pool
 * membership stays paired whatever order setPool, enlist and delist come in.
 */
#include "engine/physics/Rig.h"

#include "engine/physics/AbstractConstraint.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"

#include <algorithm>

namespace ka {

Rig::Rig(PhysicsEngine& engine) : m_pEngine(&engine), m_bEnlisted(false) {}

Rig::~Rig()
{
    deleteTracked();
}

void Rig::setVelocity(Vector3 const& velocity)
{
    for (std::unique_ptr<Particle> const& particle : m_Particles) {
        // Afterwards position minus previous position equals velocity for each particle; the
        // current position is not changed.
        particle->m_vPreviousPosition = particle->m_vPosition - velocity;
    }
}

void Rig::addForce(Vector3 const& force)
{
    for (std::unique_ptr<Particle> const& particle : m_Particles) {
        particle->m_vForce += force;
    }
}

void Rig::setFixed(bool fixed)
{
    for (std::unique_ptr<Particle> const& particle : m_Particles) {
        particle->m_bFixed = fixed;
    }
}

void Rig::setFriction(Scalar friction)
{
    for (HullEntry const& entry : m_Hulls) {
        entry.m_pHull->SetFriction(friction);
    }
}

void Rig::setElasticity(Scalar elasticity)
{
    for (HullEntry const& entry : m_Hulls) {
        entry.m_pHull->SetElasticity(elasticity);
    }
}

void Rig::addParticle(Particle* particle)
{
    // Ownership is checked by pointer identity: taking the same particle twice would mean deleting
    // it twice.
    bool const held = std::any_of(m_Particles.begin(), m_Particles.end(),
                                  [particle](std::unique_ptr<Particle> const& p) { return p.get() == particle; });
    if (particle == nullptr || held) {
        return;
    }
    m_Particles.emplace_back(particle);
    if (m_bEnlisted) {
        m_pEngine->AddParticle(particle);
    }
}

void Rig::addConstraint(AbstractConstraint* constraint)
{
    bool const held =
        std::any_of(m_Constraints.begin(), m_Constraints.end(),
                    [constraint](std::unique_ptr<AbstractConstraint> const& c) { return c.get() == constraint; });
    if (constraint == nullptr || held) {
        return;
    }
    m_Constraints.emplace_back(constraint);
    if (m_bEnlisted) {
        m_pEngine->AddConstraint(constraint);
    }
}

void Rig::addHull(AbstractHull* hull, CollisionPool* pool)
{
    if (hull == nullptr || FindHull(hull) != nullptr) {
        return;
    }
    // m_bInPool starts false so that EnterPool below actually adds the hull.
    m_Hulls.push_back(HullEntry{std::unique_ptr<AbstractHull>(hull), pool, false});
    if (m_bEnlisted) {
        EnterPool(m_Hulls.back());
    }
}

void Rig::enlist()
{
    if (m_bEnlisted) {
        return;
    }
    for (std::unique_ptr<Particle> const& particle : m_Particles) {
        m_pEngine->AddParticle(particle.get());
    }
    for (std::unique_ptr<AbstractConstraint> const& constraint : m_Constraints) {
        m_pEngine->AddConstraint(constraint.get());
    }
    for (HullEntry& entry : m_Hulls) {
        EnterPool(entry);
    }
    // Set only after the loops; the early return above keeps a second enlist from adding
    // everything twice.
    m_bEnlisted = true;
}

void Rig::delist()
{
    if (!m_bEnlisted) {
        return;
    }
    for (std::unique_ptr<Particle> const& particle : m_Particles) {
        m_pEngine->RemoveParticle(particle.get());
    }
    for (std::unique_ptr<AbstractConstraint> const& constraint : m_Constraints) {
        m_pEngine->RemoveConstraint(constraint.get());
    }
    for (HullEntry& entry : m_Hulls) {
        LeavePool(entry);
    }
    m_bEnlisted = false;
}

void Rig::deleteTracked()
{
    delist();
    // A hull put into a pool by setPool while the rig was not enlisted is
    // still there: a pool must never keep a deleted hull.
    for (HullEntry& entry : m_Hulls) {
        // After delist, this only acts on such hulls; for the rest the cleared flag makes
        // LeavePool do nothing.
        LeavePool(entry);
    }
    m_Constraints.clear();
    m_Hulls.clear();
    m_Particles.clear();
}

void Rig::setPool(AbstractHull* hull, CollisionPool* pool)
{
    if (hull == nullptr) {
        return;
    }
    HullEntry* entry = FindHull(hull);
    if (entry == nullptr) {
        // A hull the rig does not hold is taken over with no pool, so the LeavePool below does
        // nothing for it.
        m_Hulls.push_back(HullEntry{std::unique_ptr<AbstractHull>(hull), nullptr, false});
        entry = &m_Hulls.back();
    }
    // Leaving before m_pPool changes sends removeHull to the pool that holds the hull. Example: a
    // hull in pool A moved to B is removed from A, then added to B.
    LeavePool(*entry);
    entry->m_pPool = pool;
    EnterPool(*entry);
}

CollisionPool* Rig::GetPool(AbstractHull const* hull) const
{
    HullEntry const* const entry = FindHull(hull);
    return entry != nullptr ? entry->m_pPool : nullptr;
}

Rig::HullEntry* Rig::FindHull(AbstractHull const* hull)
{
    std::vector<HullEntry>::iterator const found = std::find_if(
        m_Hulls.begin(), m_Hulls.end(), [hull](HullEntry const& entry) { return entry.m_pHull.get() == hull; });
    return found != m_Hulls.end() ? &*found : nullptr;
}

Rig::HullEntry const* Rig::FindHull(AbstractHull const* hull) const
{
    // Shares the search with the non-const form; the result is handed back only as const.
    return const_cast<Rig*>(this)->FindHull(hull);
}

// The flag keeps a hull from entering its pool twice (setPool on a delisted
// rig, then enlist): a second record would outlive delist and point at a
// deleted hull after deleteTracked.
void Rig::EnterPool(HullEntry& entry)
{
    // With a null pool the hull stays out of every pool and the flag stays false.
    if (entry.m_pPool != nullptr && !entry.m_bInPool) {
        entry.m_pPool->addHull(entry.m_pHull.get());
        entry.m_bInPool = true;
    }
}

void Rig::LeavePool(HullEntry& entry)
{
    if (entry.m_pPool != nullptr && entry.m_bInPool) {
        entry.m_pPool->removeHull(entry.m_pHull.get());
    }
    // Cleared even when there is no pool, so a later EnterPool with a new pool adds the hull.
    entry.m_bInPool = false;
}

}  // namespace ka
