/*
 * Checks CollisionResolver::resolve on pairs of probe hulls. Each case sets two particles' mass,
 * fixed and x-anchored flags and velocity, and resolves them along a normal by a depth. It then
 * compares each particle's move and its new velocity, which is position minus previous position. A
 * fixed side must neither move nor be asked to respond, and each free side is asked exactly once.
 * A last test covers a tumbling rectangle, whose response moves both of its particles.
 */
#include "engine/physics/CollisionResolver.h"

#include "engine/physics/TumbleRectangleHull.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace physicstest;

// One side of a contact: the particle's state and hull factors going in, the
// move and the velocity coming out.
struct Side {
    std::int32_t mass;
    bool fixed;
    bool xAnchored;
    std::int32_t elasticity;
    std::int32_t friction;
    ka::Vector3 velocity;
    // The move from the start position expected after resolve.
    ka::Vector3 expectedOffset;
    // Position minus previous position expected after resolve; it is ignored for a fixed side,
    // whose velocity must stay as given.
    ka::Vector3 expectedVelocity;
};

struct ResolveCase {
    char const* label;
    Side a;
    Side b;
    ka::Vector3 normal;
    std::int32_t depth;
};

Side Free(std::int32_t mass, std::int32_t elasticity, std::int32_t friction, ka::Vector3 velocity,
          ka::Vector3 offset, ka::Vector3 after)
{
    return Side{mass, false, false, elasticity, friction, velocity, offset, after};
}

// A fixed side at rest that is expected not to move.
Side Wall(std::int32_t elasticity, std::int32_t friction)
{
    return Side{U(127), true, false, elasticity, friction, V3(0, 0, 0), V3(0, 0, 0), V3(0, 0, 0)};
}

Side Anchored(Side side)
{
    side.xAnchored = true;
    return side;
}

TEST(CollisionResolver, SharesCorrectionAndExchangesNormalVelocity)
{
    ka::Vector3 const zero = V3(0, 0, 0);
    ka::Vector3 const alongX = V3(U(1), 0, 0);
    // Worked examples: masses 1 and 3 at velocities 4 and 0 carry momentum 4 over mass 4, giving a
    // common velocity of 1, and with elasticity 1 they leave at -2 and 2, still momentum 4. A
    // depth of 4 moves the lighter one 3 and the heavier one 1. With normal (2, 1) and depth 2,
    // equal masses each take (2, 1), while an x-anchored side keeps only its y share and the other
    // takes the whole x of 4.
    ResolveCase const cases[] = {
        {"equal masses, elasticity 0: both stop", Free(U(1), 0, 0, V3(U(1), 0, 0), zero, zero),
         Free(U(1), 0, 0, V3(-U(1), 0, 0), zero, zero), alongX, 0},
        {"equal masses, elasticity 0.5 + 0.5: they swap",
         Free(U(1), 0x8000, 0, V3(U(1), 0, 0), zero, V3(-U(1), 0, 0)),
         Free(U(1), 0x8000, 0, V3(-U(1), 0, 0), zero, V3(U(1), 0, 0)), alongX, 0},
        {"elasticity 0.7 + 0.6 is held at 1.0", Free(U(1), 45875, 0, V3(U(1), 0, 0), zero, V3(-U(1), 0, 0)),
         Free(U(1), 39321, 0, V3(-U(1), 0, 0), zero, V3(U(1), 0, 0)), alongX, 0},
        {"a negative elasticity sum is held at 0", Free(U(1), -U(1), 0, V3(U(1), 0, 0), zero, zero),
         Free(U(1), 0x8000, 0, V3(-U(1), 0, 0), zero, zero), alongX, 0},
        {"masses 1 and 3, elasticity 0: common velocity", Free(U(1), 0, 0, V3(U(4), 0, 0), zero, V3(U(1), 0, 0)),
         Free(U(3), 0, 0, zero, zero, V3(U(1), 0, 0)), alongX, 0},
        {"masses 1 and 3, elasticity 1", Free(U(1), U(1), 0, V3(U(4), 0, 0), zero, V3(-U(2), 0, 0)),
         Free(U(3), 0, 0, zero, zero, V3(U(2), 0, 0)), alongX, 0},
        {"masses 1 and 3 split the correction 3:1", Free(U(1), 0, 0, zero, V3(U(3), 0, 0), zero),
         Free(U(3), 0, 0, zero, V3(-U(1), 0, 0), zero), alongX, U(4)},
        {"friction 0.5 x 0.5 keeps 0.75 of the tangent", Free(U(1), 0, 0x8000, V3(0, U(1), 0), zero, V3(0, 0xC000, 0)),
         Wall(0, 0x8000), alongX, 0},
        {"friction 2.0 x 1.0 keeps no tangent", Free(U(1), 0, U(2), V3(0, U(1), 0), zero, zero), Wall(0, U(1)),
         alongX, 0},
        {"against a wall: pushed out, normal part reflected and halved",
         Free(U(1), 0x4000, 0, V3(-U(3), U(1), 0), V3(U(2), 0, 0), V3(0x18000, U(1), 0)), Wall(0x4000, 0), alongX,
         U(2)},
        {"a wall first: the second hull alone moves the other way", Wall(0x4000, 0),
         Free(U(1), 0x4000, 0, V3(U(3), U(1), 0), V3(-U(2), 0, 0), V3(-0x18000, U(1), 0)), alongX, U(2)},
        {"equal masses, a x-anchored", Anchored(Free(U(1), 0, 0, zero, V3(0, U(1), 0), zero)),
         Free(U(1), 0, 0, zero, V3(-U(4), -U(1), 0), zero), V3(U(2), U(1), 0), U(2)},
        {"equal masses, b x-anchored", Free(U(1), 0, 0, zero, V3(U(4), U(1), 0), zero),
         Anchored(Free(U(1), 0, 0, zero, V3(0, -U(1), 0), zero)), V3(U(2), U(1), 0), U(2)},
        {"equal masses, both x-anchored share as if neither were",
         Anchored(Free(U(1), 0, 0, zero, V3(U(2), U(1), 0), zero)),
         Anchored(Free(U(1), 0, 0, zero, V3(-U(2), -U(1), 0), zero)), V3(U(2), U(1), 0), U(2)},
    };
    for (ResolveCase const& c : cases) {
        SCOPED_TRACE(c.label);
        // Both particles start at the same y, 10 apart in x.
        ka::Vector3 const startA = V3(U(10), U(10), 0);
        ka::Vector3 const startB = V3(U(20), U(10), 0);
        ka::Particle pa = MovingParticle(startA, c.a.velocity);
        ka::Particle pb = MovingParticle(startB, c.b.velocity);
        pa.m_rMass = R(c.a.mass);
        pb.m_rMass = R(c.b.mass);
        pa.m_bFixed = c.a.fixed;
        pb.m_bFixed = c.b.fixed;
        pa.m_bXAnchored = c.a.xAnchored;
        pb.m_bXAnchored = c.b.xAnchored;
        ProbeHull a(&pa, R(c.a.elasticity), R(c.a.friction), nullptr, nullptr, Fixed(1), false);
        ProbeHull b(&pb, R(c.b.elasticity), R(c.b.friction), nullptr, nullptr, Fixed(1), false);

        ka::CollisionResolver::resolve(a, b, c.normal, R(c.depth));
        {
            SCOPED_TRACE("a");
            ExpectRaw(c.a.expectedOffset, pa.m_vPosition - startA);
            ExpectRaw(c.a.fixed ? c.a.velocity : c.a.expectedVelocity, pa.m_vPosition - pa.m_vPreviousPosition);
            // A free side is asked to respond once, a fixed one never.
            EXPECT_EQ(c.a.fixed ? 0 : 1, a.m_iResolveCalls);
        }
        {
            SCOPED_TRACE("b");
            ExpectRaw(c.b.expectedOffset, pb.m_vPosition - startB);
            ExpectRaw(c.b.fixed ? c.b.velocity : c.b.expectedVelocity, pb.m_vPosition - pb.m_vPreviousPosition);
            EXPECT_EQ(c.b.fixed ? 0 : 1, b.m_iResolveCalls);
        }
        // Whichever hull responded, a if it did and b otherwise, must have been given the sign -1.
        EXPECT_EQ(-U(1), (a.m_iResolveCalls != 0 ? a : b).m_rLastSign.GetRaw());
    }
}

TEST(CollisionResolver, TwoFixedParticlesAreNotAskedToRespond)
{
    ka::Particle pa = MovingParticle(V3(0, 0, 0), V3(U(1), 0, 0));
    ka::Particle pb = MovingParticle(V3(U(1), 0, 0), V3(-U(1), 0, 0));
    pa.m_bFixed = true;
    pb.m_bFixed = true;
    ProbeHull a(&pa, Fixed(1), Fixed(), nullptr, nullptr, Fixed(1), false);
    ProbeHull b(&pb, Fixed(1), Fixed(), nullptr, nullptr, Fixed(1), false);
    // Even with depth 5, neither fixed side is asked to respond.
    ka::CollisionResolver::resolve(a, b, V3(U(1), 0, 0), Fixed(5));
    EXPECT_EQ(0, a.m_iResolveCalls);
    EXPECT_EQ(0, b.m_iResolveCalls);
}

TEST(CollisionResolver, ATumblingRectangleMovesBothItsParticlesExceptFixedOnes)
{
    ka::Particle first = MovingParticle(V3(0, 0, 0), V3(0, 0, 0));
    ka::Particle second = MovingParticle(V3(U(10), 0, 0), V3(0, 0, 0));
    ka::Particle wall = MovingParticle(V3(U(30), 0, 0), V3(0, 0, 0));
    wall.m_bFixed = true;
    ka::TumbleRectangleHull plank(&first, &second, Fixed(10), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    ProbeHull blocker(&wall, Fixed(), Fixed(), nullptr, nullptr, Fixed(1), false);

    // The plank's response moves both of its particles by the depth along the normal, from 0 to -3
    // and from 10 to 7.
    ka::CollisionResolver::resolve(plank, blocker, V3(-U(1), 0, 0), R(U(3)));
    ExpectRaw(V3(-U(3), 0, 0), first.m_vPosition);
    ExpectRaw(V3(U(7), 0, 0), second.m_vPosition);
    EXPECT_FALSE(first.m_bMoved) << "the two-particle response leaves the moved flags alone";

    second.m_bFixed = true;
    // With second now fixed, a direct response moves only first, from -3 to -2.
    plank.resolveCollision(V3(U(1), 0, 0), V3(0, 0, 0), V3(0, 0, 0), Fixed(), Fixed(-1));
    ExpectRaw(V3(-U(2), 0, 0), first.m_vPosition);
    ExpectRaw(V3(U(7), 0, 0), second.m_vPosition);
}

}  // namespace
