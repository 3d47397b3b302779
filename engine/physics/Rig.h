// A bundle of physics objects that act as one body: particles, the
// constraints between them and the hulls on them, each hull with the pool it
// collides in. The rig owns them all, enters them into the world together
// (enlist), takes them out together (delist) and deletes them.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <vector>

namespace ka {

class AbstractConstraint;
class AbstractHull;
class CollisionPool;
class PhysicsEngine;
struct Particle;

// Main thread only. The engine and the pools must outlive the rig's
// membership in them: destroying an enlisted rig takes its members out first.
// Members keep the order in which they were given.
class Rig {
public:
    typedef FixedPoint<long, 16u> Scalar;

    // An empty rig of that world, not enlisted.
    explicit Rig(PhysicsEngine& engine);
    // deleteTracked.
    virtual ~Rig();
    Rig(Rig const&) = delete;
    Rig& operator=(Rig const&) = delete;

    // Every particle's previous position = position - velocity.
    virtual void setVelocity(Vector3 const& velocity);
    // Added to every particle's force accumulator.
    virtual void addForce(Vector3 const& force);
    virtual void setFixed(bool fixed);
    // Every hull's friction or elasticity.
    virtual void setFriction(Scalar friction);
    virtual void setElasticity(Scalar elasticity);

    // The rig takes ownership; a member given to an enlisted rig enters the
    // world at once. Null is ignored, and so is a member already held.
    void addParticle(Particle* particle);
    void addConstraint(AbstractConstraint* constraint);
    // pool may be null: the hull then collides nowhere until setPool.
    void addHull(AbstractHull* hull, CollisionPool* pool);

    // Particles and constraints into the engine, hulls into their pools;
    // nothing when already enlisted.
    void enlist();
    // The reverse; nothing when not enlisted. The members stay owned.
    void delist();
    // Delists, then deletes constraints, hulls and particles in that order,
    // so nothing is deleted while something still refers to it.
    void deleteTracked();
    // Moves a hull to another pool at once, enlisted or not (a hull the rig
    // does not hold yet is taken over). A hull sits in its pool at most once.
    void setPool(AbstractHull* hull, CollisionPool* pool);

    bool IsEnlisted() const { return m_bEnlisted; }
    // The pool recorded for hull; null when none or when the rig does not hold it.
    CollisionPool* GetPool(AbstractHull const* hull) const;
    std::size_t GetParticleCount() const { return m_Particles.size(); }
    std::size_t GetConstraintCount() const { return m_Constraints.size(); }
    std::size_t GetHullCount() const { return m_Hulls.size(); }

private:
    struct HullEntry {
        std::unique_ptr<AbstractHull> m_pHull;
        CollisionPool* m_pPool;  // not owned
        bool m_bInPool;          // the pool holds the hull now
    };

    HullEntry* FindHull(AbstractHull const* hull);
    HullEntry const* FindHull(AbstractHull const* hull) const;
    static void EnterPool(HullEntry& entry);
    static void LeavePool(HullEntry& entry);

    PhysicsEngine* m_pEngine;  // not owned
    std::vector<std::unique_ptr<Particle>> m_Particles;
    std::vector<std::unique_ptr<AbstractConstraint>> m_Constraints;
    std::vector<HullEntry> m_Hulls;  // each hull once, in the order given
    bool m_bEnlisted;
};

}  // namespace ka
