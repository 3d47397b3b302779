/*
 * Runs a scene's physics step: queued changes are applied, pending global vectors are added to
 * every particle's force, the particles are integrated once, and then each pass relaxes
 * constraints, projects and collides every pool and checks resolve flags. Additions and removals
 * go through one queue per kind, and ProcessAllocation drains these queues only outside a step, so
 * a notifier called mid-step can ask for changes without altering the lists being looped over.
 * Hulls' projection records come from a preallocated stock that grows one record at a time once it
 * is used up.
 */
#include "engine/physics/PhysicsEngine.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Settings.h"
#include "engine/physics/AbstractConstraint.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/HeightMap.h"
#include "engine/physics/Particle.h"
#include "platform/RazSystem.h"

#include <algorithm>

namespace ka {

namespace {

const std::uint32_t kParticleColour = 0x800080C8u;
const std::uint32_t kConstraintColour = 0xFF00C8u;
// Reserving this capacity up front lets up to 2000 particles be listed without the vector
// reallocating.
const std::size_t kParticleReserve = 2000u;

// Queues item unless the queue holds it already. A null item would be
// dereferenced at the next step: it is refused.
template <typename T>
void Enqueue(std::vector<T*>& queue, T* item)
{
    // Besides asserting, the function returns, so a build without asserts still keeps null out of
    // the queue.
    if (item == nullptr) {
        KA_ASSERT(item != nullptr);
        return;
    }
    if (std::find(queue.begin(), queue.end(), item) == queue.end()) {
        queue.push_back(item);
    }
}

// From the queue's last entry back: the first equal entry of the list goes.
template <typename T>
void ApplyRemovals(std::vector<T*>& list, std::vector<T*>& queue)
{
    while (!queue.empty()) {
        // Each queue entry removes one list entry, so a pointer listed twice keeps one listing
        // after a single removal.
        typename std::vector<T*>::iterator const found = std::find(list.begin(), list.end(), queue.back());
        if (found != list.end()) {
            list.erase(found);
        }
        queue.pop_back();
    }
}

// From the queue's last entry back, each appended whether listed or not.
template <typename T>
void ApplyAdditions(std::vector<T*>& list, std::vector<T*>& queue)
{
    while (!queue.empty()) {
        // Taking the entries from the back reverses them: queuing A then B appends B, then A.
        list.push_back(queue.back());
        queue.pop_back();
    }
}

bool HasXOrY(Vector3 const& v)
{
    return v.x != PhysicsEngine::Scalar() || v.y != PhysicsEngine::Scalar();
}

bool CheatsEnabled()
{
    // A system object is made on each call, so the cheat state is read afresh at every draw.
    RAZ::CSystem const system;
    return system.AreCheatsEnabled();
}

}  // namespace

PhysicsEngine::PhysicsEngine(Scalar dt, std::uint32_t projections)
    : m_rTimeStepSquared(dt * dt)
    , m_rDamping(Scalar(1))
    , m_bDebugDraw(false)
    , m_bInStep(false)
    , m_uProjectionCount(projections)
    , m_pProjectionStock(std::make_unique<Prealloc<ProjectedHull>>(projections))
{
    m_Particles.reserve(kParticleReserve);
}

PhysicsEngine::~PhysicsEngine() = default;

void PhysicsEngine::step(std::uint8_t passes)
{
    // Objects queued since the last step are listed before anything integrates them.
    ProcessAllocation();
    // From here until the flag is cleared, Add and Remove calls only queue their objects.
    m_bInStep = true;
    // Global vectors go into the forces before integration, which consumes and clears the forces.
    applyGlobalForces();
    integrate();
    // With passes 0, particles still move, but no constraint or collision is handled.
    for (unsigned int pass = 0; pass < passes; ++pass) {
        clearResolveFlags();
        satisfyConstraints();
        checkCollisions();
        checkResolveFlags();
    }
    m_bInStep = false;
    // This applies whatever notifiers and constraints queued during the passes.
    ProcessAllocation();
}

void PhysicsEngine::ProcessAllocation()
{
    // Called from a notifier inside a step, this would unlink records in the
    // middle of a sweep; the step applies the queues when it ends.
    if (m_bInStep) {
        return;
    }
    for (CollisionPool* pool : m_Pools) {
        // Garbage is collected in every pool still listed, including a pool that is queued for
        // removal in this same call.
        pool->CollectGarbage();
    }
    // Removals run before additions, so a pointer queued for both in one batch ends up listed.
    ApplyRemovals(m_Pools, m_PoolsToRemove);
    ApplyRemovals(m_Particles, m_ParticlesToRemove);
    ApplyRemovals(m_Constraints, m_ConstraintsToRemove);
    ApplyAdditions(m_Pools, m_PoolsToAdd);
    ApplyAdditions(m_Particles, m_ParticlesToAdd);
    ApplyAdditions(m_Constraints, m_ConstraintsToAdd);
}

void PhysicsEngine::AddParticle(Particle* particle)
{
    Enqueue(m_ParticlesToAdd, particle);
    ProcessAllocation();
}

void PhysicsEngine::RemoveParticle(Particle* particle)
{
    Enqueue(m_ParticlesToRemove, particle);
    ProcessAllocation();
}

void PhysicsEngine::AddConstraint(AbstractConstraint* constraint)
{
    Enqueue(m_ConstraintsToAdd, constraint);
    ProcessAllocation();
}

void PhysicsEngine::RemoveConstraint(AbstractConstraint* constraint)
{
    Enqueue(m_ConstraintsToRemove, constraint);
    ProcessAllocation();
}

void PhysicsEngine::AddPool(CollisionPool* pool)
{
    Enqueue(m_PoolsToAdd, pool);
    ProcessAllocation();
}

void PhysicsEngine::RemovePool(CollisionPool* pool)
{
    Enqueue(m_PoolsToRemove, pool);
    ProcessAllocation();
}

void PhysicsEngine::Draw()
{
    // This overload ignores the "Draw Physics" setting: it needs the switch itself.
    if (!CheatsEnabled() || !m_bDebugDraw) {
        return;
    }
    Draw(Vector2());
}

void PhysicsEngine::Draw(Vector2 const& offset)
{
    if (!CheatsEnabled()) {
        return;
    }
    // A missing settings object counts as the setting being off.
    bool const setting = Settings::s_pSettings != nullptr && Settings::s_pSettings->GetBoolValue("Draw Physics");
    if (!m_bDebugDraw && !setting) {
        return;
    }
    for (CollisionPool* pool : m_Pools) {
        pool->Draw(offset);
    }
    for (Particle const* particle : m_Particles) {
        particle->Draw(offset, kParticleColour);
    }
    for (AbstractConstraint* constraint : m_Constraints) {
        constraint->Draw(offset, kConstraintColour);
    }
}

ProjectedHull* PhysicsEngine::TakeProjectionRecord()
{
    ProjectedHull* record = m_pProjectionStock->Take();
    // A null record means the stock is used up.
    if (record == nullptr) {
        // Taking past the end of the stock would write over memory that is not
        // a record; one more record costs an allocation but keeps the hull.
        ++m_uProjectionCount;
        AutomationPrintf("PhysicsEngine: all projection records are in use; making record %u",
                         static_cast<unsigned int>(m_uProjectionCount));
        // The stock grows by exactly one record, so each further hull beyond the count prints its
        // own line.
        m_pProjectionStock->Grow(1u);
        record = m_pProjectionStock->Take();
    }
    *record = ProjectedHull();
    return record;
}

void PhysicsEngine::GiveProjectionRecord(ProjectedHull* record)
{
    m_pProjectionStock->Give(record);
}

void PhysicsEngine::applyGlobalForces()
{
    // A vector with only z set stays pending and keeps adding up until it gains an x or y
    // component.
    if (HasXOrY(m_vGlobalForce)) {
        for (Particle* particle : m_Particles) {
            // For example, a force of (2, 0) and an inverse mass of 0.5 add (1, 0) to the
            // particle's force.
            particle->m_vForce += m_vGlobalForce * particle->m_rInverseMass;
        }
        // The vector is cleared after use, so a force added once acts for one step only.
        m_vGlobalForce = Vector3();
    }
    if (HasXOrY(m_vGlobalAcceleration)) {
        for (Particle* particle : m_Particles) {
            particle->m_vForce += m_vGlobalAcceleration;
        }
        m_vGlobalAcceleration = Vector3();
    }
}

void PhysicsEngine::integrate()
{
    for (Particle* particle : m_Particles) {
        particle->update(m_rTimeStepSquared, m_rDamping);
    }
}

void PhysicsEngine::clearResolveFlags()
{
    for (CollisionPool* pool : m_Pools) {
        pool->clearResolveFlags();
    }
}

void PhysicsEngine::satisfyConstraints()
{
    for (AbstractConstraint* constraint : m_Constraints) {
        constraint->resolve();
    }
}

void PhysicsEngine::checkCollisions()
{
    // Every pool is projected before any pool collides, so each test within a pass uses
    // projections made in that pass.
    for (CollisionPool* pool : m_Pools) {
        pool->projectPool();
    }
    for (CollisionPool* pool : m_Pools) {
        pool->collide();
    }
    for (CollisionPool* pool : m_Pools) {
        // The height-map test runs after the collisions between pools, in every pass.
        pool->collideWithHeightMap();
    }
}

void PhysicsEngine::checkResolveFlags()
{
    for (CollisionPool* pool : m_Pools) {
        pool->checkResolveFlags();
    }
}

}  // namespace ka
