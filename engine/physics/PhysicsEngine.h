// The physics world of one scene: a Verlet integrator over particles, with
// constraints relaxed and collision pools swept, tested and resolved in a
// fixed number of passes per step. Time counts in steps. It owns none of its
// particles, constraints or pools; changes asked for during a step are queued
// and applied after it.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Prealloc.h"
#include "engine/physics/ProjectedHull.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ka {

class AbstractConstraint;
class CollisionPool;
class HeightMap;
struct Particle;

class PhysicsEngine {
public:
    typedef FixedPoint<long, 16u> Scalar;

    // dt is the time step (scenes pass 1.0); projections is the number of
    // projection records made up front, one per hull in any pool (scenes pass 825).
    PhysicsEngine(Scalar dt, std::uint32_t projections);
    // Every pool of the engine must be destroyed first: pools give their records
    // back to this engine's stock.
    virtual ~PhysicsEngine();
    PhysicsEngine(PhysicsEngine const&) = delete;
    PhysicsEngine& operator=(PhysicsEngine const&) = delete;

    // Applies the queues, then global forces and one integration, then passes x
    // {clear resolved flags, constraints, project and collide every pool, safe
    // positions}, then the queues again.
    void step(std::uint8_t passes);

    // Collects removed hulls' records in every pool, then applies the queued
    // removals and additions (removals first; each queue from its last entry, so
    // a batch of additions enters in reverse order). Does nothing inside a step.
    void ProcessAllocation();

    // Each queues the object unless its queue holds it already, then applies the
    // queues at once when the engine is not in a step. The main lists are not
    // looked at: adding a listed object lists it twice.
    void AddParticle(Particle* particle);
    void RemoveParticle(Particle* particle);
    void AddConstraint(AbstractConstraint* constraint);
    void RemoveConstraint(AbstractConstraint* constraint);
    void AddPool(CollisionPool* pool);
    void RemovePool(CollisionPool* pool);

    // Debug drawing, only while the platform's cheats are enabled. Draw() also
    // needs the debug-draw switch; Draw(offset) needs the switch or the Bool
    // setting "Draw Physics".
    void Draw();
    void Draw(Vector2 const& offset);

    // Pending global vectors, added up until the next step. A force reaches each
    // particle scaled by its inverse mass, an acceleration unscaled; a vector
    // whose x and y are both 0 is neither applied nor cleared.
    void AddGlobalForce(Vector3 const& force) { m_vGlobalForce += force; }
    void AddGlobalAcceleration(Vector3 const& acceleration) { m_vGlobalAcceleration += acceleration; }
    Vector3 const& GetGlobalForce() const { return m_vGlobalForce; }
    Vector3 const& GetGlobalAcceleration() const { return m_vGlobalAcceleration; }

    void SetDebugDraw(bool on) { m_bDebugDraw = on; }
    bool IsDebugDraw() const { return m_bDebugDraw; }
    // True between the two allocation phases of step.
    bool IsInStep() const { return m_bInStep; }
    Scalar GetTimeStepSquared() const { return m_rTimeStepSquared; }
    Scalar GetDamping() const { return m_rDamping; }
    HeightMap* GetHeightMap() const { return m_pHeightMap.get(); }

    std::vector<Particle*> const& GetParticles() const { return m_Particles; }
    std::vector<AbstractConstraint*> const& GetConstraints() const { return m_Constraints; }
    std::vector<CollisionPool*> const& GetPools() const { return m_Pools; }

    // A fresh (all zero) projection record for a pool. When the stock is used
    // up, one more record is made and a line is printed: more hulls than the
    // constructor's count still work.
    ProjectedHull* TakeProjectionRecord();
    // A record back from a pool; null is ignored.
    void GiveProjectionRecord(ProjectedHull* record);
    // Records in the stock now (not counting those pools hold).
    std::size_t GetFreeProjectionCount() const { return m_pProjectionStock->GetCount(); }

private:
    void applyGlobalForces();
    void integrate();
    void clearResolveFlags();
    void satisfyConstraints();
    void checkCollisions();
    void checkResolveFlags();

    std::unique_ptr<HeightMap> m_pHeightMap;  // never set: height maps hold nothing
    Vector3 m_vGlobalForce;
    Vector3 m_vGlobalAcceleration;
    Scalar m_rTimeStepSquared;
    std::vector<CollisionPool*> m_Pools;
    std::vector<CollisionPool*> m_PoolsToAdd;
    std::vector<CollisionPool*> m_PoolsToRemove;
    std::vector<Particle*> m_Particles;  // reserved for 2000
    std::vector<Particle*> m_ParticlesToAdd;
    std::vector<Particle*> m_ParticlesToRemove;
    std::vector<AbstractConstraint*> m_Constraints;
    std::vector<AbstractConstraint*> m_ConstraintsToAdd;
    std::vector<AbstractConstraint*> m_ConstraintsToRemove;
    Scalar m_rDamping;     // 1.0
    bool m_bDebugDraw;
    bool m_bInStep;
    std::uint32_t m_uProjectionCount;  // records made so far, grown ones included
    std::unique_ptr<Prealloc<ProjectedHull>> m_pProjectionStock;
};

}  // namespace ka
