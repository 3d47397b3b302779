/*
 * Tests ka::Rig, which gathers particles, constraints and hulls and moves them into or out of a
 * physics engine and its collision pools as one group. The fixture builds one engine and two
 * pools. Fill gives a rig two particles, a constraint between them and a hull assigned to pool A.
 * Nothing joins the world until enlist. The logged constraint and hull record their own
 * destruction, so the last test can check that a destroyed rig leaves the world first and deletes
 * the constraint before the hull.
 */
#include "engine/physics/Rig.h"

#include "engine/physics/AbstractConstraint.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace physicstest;

// Destruction records in the order they happen; the last test compares the whole sequence.
typedef std::vector<std::string> Log;

// A constraint that logs its deletion.
class LoggedConstraint : public ka::AbstractConstraint {
public:
    // Holds the log by reference, so the log must outlive the constraint; the fixture's m_Log
    // does.
    LoggedConstraint(ka::Particle& first, ka::Particle& second, Log& log)
        : AbstractConstraint(first, second, Fixed(1)), m_Log(log)
    {
    }
    ~LoggedConstraint() override { m_Log.push_back("constraint"); }

private:
    Log& m_Log;
};

// A 2 x 2 box that logs its deletion with its particle's x, so that deleting
// the particle first is a read after free (caught under the sanitizers).
class LoggedHull : public ka::RectangleHull {
public:
    LoggedHull(ka::Particle* particle, Log& log)
        : RectangleHull(particle, Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, &m_Owner, Fixed(2)), m_Log(log)
    {
    }
    // Reads the particle while being destroyed, so the rig must delete hulls before their
    // particles; the first particle sits at x 5, giving "hull on 5".
    ~LoggedHull() override { m_Log.push_back("hull on " + std::to_string(GetParticle()->m_vPosition.x.ToInt())); }

private:
    // Its address goes to the base constructor as the hull's owner.
    TestOwner m_Owner;
    Log& m_Log;
};

// A rig of two particles at (5, 5) and (9, 5), a constraint between them and
// a hull on the first in pool a. The pools go before the engine.
class RigTest : public ::testing::Test {
protected:
    // The test never deletes these objects after handing them over; the last test shows the rig
    // deleting the constraint and hull itself.
    void Fill(ka::Rig& rig)
    {
        ka::Particle* const first = new ka::Particle(ParticleAt(U(5), U(5)));
        ka::Particle* const second = new ka::Particle(ParticleAt(U(9), U(5)));
        rig.addParticle(first);
        rig.addParticle(second);
        // The constraint keeps references to both particles, so they must stay alive as long as it
        // does.
        rig.addConstraint(new LoggedConstraint(*first, *second, m_Log));
        m_pHull = new LoggedHull(first, m_Log);
        // Only assigns the hull to pool A; the "filled" step expects the pool still empty until
        // enlist.
        rig.addHull(m_pHull, &m_A);
    }

    // Declared before the pools that take it by reference, so it is built first and destroyed
    // last.
    ka::PhysicsEngine m_Engine{Fixed(1), 16u};
    ka::CollisionPool m_A{m_Engine, 0xFF0000FFu, false};
    ka::CollisionPool m_B{m_Engine, 0x00FF00FFu, false};
    Log m_Log;
    // Kept so tests can address the hull that Fill created; each Fill overwrites it.
    LoggedHull* m_pHull = nullptr;
};

// Table of steps, each followed by the counts the engine and pool A must show. Repeating enlist or
// delist must not add or remove anything twice, and a particle added while enlisted joins the
// engine at once, giving 3.
TEST_F(RigTest, EnlistAndDelistActOnlyOnAChange)
{
    ka::Rig rig(m_Engine);
    Fill(rig);
    struct Step {
        char const* label;
        std::function<void()> action;
        std::size_t particles;
        std::size_t constraints;
        std::uint32_t hullsInA;
    } const steps[] = {
        {"filled", [] {}, 0, 0, 0},
        {"delist while out", [&] { rig.delist(); }, 0, 0, 0},
        {"enlist", [&] { rig.enlist(); }, 2, 1, 1},
        {"enlist again", [&] { rig.enlist(); }, 2, 1, 1},
        {"particle given while in", [&] { rig.addParticle(new ka::Particle()); }, 3, 1, 1},
        {"delist", [&] { rig.delist(); }, 0, 0, 0},
        {"delist again", [&] { rig.delist(); }, 0, 0, 0},
        {"enlist once more", [&] { rig.enlist(); }, 3, 1, 1},
    };
    for (Step const& s : steps) {
        SCOPED_TRACE(s.label);
        s.action();
        EXPECT_EQ(s.particles, m_Engine.GetParticles().size());
        EXPECT_EQ(s.constraints, m_Engine.GetConstraints().size());
        EXPECT_EQ(s.hullsInA, m_A.GetHullCount());
    }
    // Empties the engine and pool before the rig goes out of scope.
    rig.delist();
}

TEST_F(RigTest, SetPoolMovesTheHullAtOnceAndKeepsItThereOnce)
{
    // setPool must move the hull at once whether or not the rig is enlisted. A later enlist must
    // leave it in B only once, and delist must clear it from both pools.
    for (bool const enlisted : {false, true}) {
        SCOPED_TRACE(enlisted ? "enlisted" : "delisted");
        // A new rig and fresh objects each round; m_pHull now points at this round's hull.
        ka::Rig rig(m_Engine);
        Fill(rig);
        if (enlisted) {
            rig.enlist();
        }
        rig.setPool(m_pHull, &m_B);
        EXPECT_EQ(0u, m_A.GetHullCount());
        EXPECT_EQ(1u, m_B.GetHullCount());
        EXPECT_EQ(&m_B, rig.GetPool(m_pHull));
        rig.enlist();
        EXPECT_EQ(1u, m_B.GetHullCount());
        rig.delist();
        EXPECT_EQ(0u, m_B.GetHullCount());
        EXPECT_EQ(0u, m_A.GetHullCount());
    }
}

// A hull never passed to addHull is adopted by setPool: the rig counts it, and deleteTracked takes
// it out of the pool and the rig.
TEST_F(RigTest, SetPoolTakesOverAHullItDidNotHold)
{
    ka::Rig rig(m_Engine);
    ka::Particle* const particle = new ka::Particle();
    rig.addParticle(particle);
    ka::RectangleHull* const hull =
        new ka::RectangleHull(particle, Fixed(1), Fixed(1), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    rig.setPool(hull, &m_A);
    EXPECT_EQ(1u, rig.GetHullCount());
    EXPECT_EQ(1u, m_A.GetHullCount());
    rig.deleteTracked();
    EXPECT_EQ(0u, m_A.GetHullCount());
    EXPECT_EQ(0u, rig.GetHullCount());
}

// setVelocity sets each previous position to position minus velocity: (5, 5) minus (1, 0) gives
// (4, 5), and (20, 0) gives (19, 0). addForce adds up, 2 + 1 = 3 in y. Friction and elasticity
// reach the hull unchanged.
TEST_F(RigTest, SettersReachEveryMember)
{
    ka::Rig rig(m_Engine);
    Fill(rig);
    ka::Particle* const second = new ka::Particle(ParticleAt(U(20), U(0)));
    rig.addParticle(second);
    ka::Particle* const first = m_pHull->GetParticle();

    rig.setVelocity(V3(U(1), 0, 0));
    ExpectRaw(V3(U(4), U(5), 0), first->m_vPreviousPosition);
    ExpectRaw(V3(U(19), 0, 0), second->m_vPreviousPosition);
    rig.addForce(V3(0, U(2), 0));
    rig.addForce(V3(0, U(1), 0));
    ExpectRaw(V3(0, U(3), 0), second->m_vForce);
    rig.setFixed(true);
    EXPECT_TRUE(first->m_bFixed && second->m_bFixed);
    rig.setFriction(R(0x8000));
    rig.setElasticity(R(0x4000));
    EXPECT_EQ(R(0x8000), m_pHull->GetFriction());
    EXPECT_EQ(R(0x4000), m_pHull->GetElasticity());
}

// After reset the engine and pool are empty, and the log shows the constraint deleted first. The
// hull still read x = 5, so its particle outlived it.
TEST_F(RigTest, DestroyingAnEnlistedRigLeavesTheWorldBeforeDeleting)
{
    std::unique_ptr<ka::Rig> rig(new ka::Rig(m_Engine));
    Fill(*rig);
    rig->enlist();
    rig.reset();
    EXPECT_TRUE(m_Engine.GetParticles().empty());
    EXPECT_TRUE(m_Engine.GetConstraints().empty());
    EXPECT_EQ(0u, m_A.GetHullCount());
    EXPECT_EQ((Log{"constraint", "hull on 5"}), m_Log);
}

}  // namespace
