/*
 * Drives the physics constraints through the AbstractConstraint interface and checks raw 16.16
 * positions after a single resolve from rest. The kinds covered are stick, rope, spring, vector
 * and biased vector, including fixed particles, an x-anchored particle, unequal masses and
 * coinciding particles. Further tests check the spring's step-wise change of rest length, which
 * kinds draw debug lines, and the small geometric queries.
 */
#include "engine/physics/AbstractConstraint.h"

#include "engine/physics/BiasedVectorConstraint.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RopeConstraint.h"
#include "engine/physics/SpringConstraint.h"
#include "engine/physics/StickConstraint.h"
#include "engine/physics/VectorConstraint.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace physicstest;

// Captureless lambdas in the case table convert to this pointer, so each case can build its
// constraint after its particles are set up.
typedef std::unique_ptr<ka::AbstractConstraint> (*MakeConstraint)(ka::Particle& a, ka::Particle& b);

// Constructs T from the two particles plus any extra arguments, taken by value and passed after
// them.
template <typename T, typename... TArgs>
std::unique_ptr<ka::AbstractConstraint> Make(ka::Particle& a, ka::Particle& b, TArgs... args)
{
    return std::unique_ptr<ka::AbstractConstraint>(new T(a, b, args...));
}

// One resolve through the constraint interface, from particles at rest.
TEST(AbstractConstraint, OneResolveMovesTheParticlesAsEachKindDemands)
{
    struct ResolveCase {
        char const* label;
        MakeConstraint make;
        ka::Vector3 a, b;
        bool aFixed, bFixed, aAnchored;
        std::int32_t bMass;
        ka::Vector3 aAfter, bAfter;
    };
    ka::Vector3 const origin = V3(0, 0, 0);
    ka::Vector3 const ten = V3(U(10), 0, 0);
    ka::Vector3 const twelve = V3(U(12), 0, 0);
    ResolveCase const cases[] = {
        {"stick: each moves half", [](ka::Particle& a, ka::Particle& b) { return Make<ka::StickConstraint>(a, b, Fixed(5)); },
         origin, ten, false, false, false, U(1), V3(0x28000, 0, 0), V3(0x78000, 0, 0)},
        {"stick: second fixed", [](ka::Particle& a, ka::Particle& b) { return Make<ka::StickConstraint>(a, b, Fixed(5)); },
         origin, ten, false, true, false, U(1), V3(U(5), 0, 0), ten},
        {"stick: first fixed", [](ka::Particle& a, ka::Particle& b) { return Make<ka::StickConstraint>(a, b, Fixed(5)); },
         origin, ten, true, false, false, U(1), origin, V3(U(5), 0, 0)},
        {"stick: both fixed", [](ka::Particle& a, ka::Particle& b) { return Make<ka::StickConstraint>(a, b, Fixed(5)); },
         origin, ten, true, true, false, U(1), origin, ten},
        {"stick: the heavier moves less", [](ka::Particle& a, ka::Particle& b) { return Make<ka::StickConstraint>(a, b, Fixed(4)); },
         origin, V3(U(8), 0, 0), false, false, false, U(3), V3(U(3), 0, 0), V3(U(7), 0, 0)},
        {"stick: coinciding particles part along y", [](ka::Particle& a, ka::Particle& b) { return Make<ka::StickConstraint>(a, b, Fixed(2)); },
         origin, origin, false, false, false, U(1), V3(0, 0x8000, 0), V3(0, -0x8000, 0)},
        {"stick: present distance kept", [](ka::Particle& a, ka::Particle& b) { return Make<ka::StickConstraint>(a, b); },
         origin, V3(U(3), U(4), 0), false, false, false, U(1), origin, V3(U(3), U(4), 0)},
        {"rope: slack", [](ka::Particle& a, ka::Particle& b) { return Make<ka::RopeConstraint>(a, b, Fixed(20)); },
         origin, ten, false, false, false, U(1), origin, ten},
        {"rope: stretched", [](ka::Particle& a, ka::Particle& b) { return Make<ka::RopeConstraint>(a, b, Fixed(5)); },
         origin, ten, false, false, false, U(1), V3(0x28000, 0, 0), V3(0x78000, 0, 0)},
        {"rope: stretched, first fixed", [](ka::Particle& a, ka::Particle& b) { return Make<ka::RopeConstraint>(a, b, Fixed(5)); },
         origin, ten, true, false, false, U(1), origin, V3(U(5), 0, 0)},
        {"spring: half the error", [](ka::Particle& a, ka::Particle& b) { return Make<ka::SpringConstraint>(a, b, R(0x8000), Fixed(5)); },
         origin, ten, false, false, false, U(1), V3(0x14000, 0, 0), V3(0x8C000, 0, 0)},
        {"spring: coinciding particles stay", [](ka::Particle& a, ka::Particle& b) { return Make<ka::SpringConstraint>(a, b, R(0x8000), Fixed(5)); },
         origin, origin, false, false, false, U(1), origin, origin},
        {"vector: shared", [](ka::Particle& a, ka::Particle& b) { return Make<ka::VectorConstraint>(a, b, V3(U(10), 0, 0), Fixed(1)); },
         origin, twelve, false, false, false, U(1), V3(U(1), 0, 0), V3(U(11), 0, 0)},
        {"vector: first x-anchored", [](ka::Particle& a, ka::Particle& b) { return Make<ka::VectorConstraint>(a, b, V3(U(10), 0, 0), Fixed(1)); },
         origin, twelve, false, false, true, U(1), origin, ten},
        {"vector: anchored, y shared and z left", [](ka::Particle& a, ka::Particle& b) { return Make<ka::VectorConstraint>(a, b, V3(U(10), U(4), U(6)), Fixed(1)); },
         origin, twelve, false, false, true, U(1), V3(0, -U(2), 0), V3(U(10), U(2), 0)},
        {"vector: second fixed", [](ka::Particle& a, ka::Particle& b) { return Make<ka::VectorConstraint>(a, b, V3(U(10), 0, 0), Fixed(1)); },
         origin, twelve, false, true, false, U(1), V3(U(2), 0, 0), twelve},
        {"vector: present offset kept", [](ka::Particle& a, ka::Particle& b) { return Make<ka::VectorConstraint>(a, b, Fixed(1)); },
         origin, twelve, false, false, false, U(1), origin, twelve},
        {"biased: a share of a small error", [](ka::Particle& a, ka::Particle& b) { return Make<ka::BiasedVectorConstraint>(a, b, V3(U(10), 0, 0), R(0x8000)); },
         origin, twelve, false, false, false, U(1), origin, V3(U(11), 0, 0)},
        {"biased: a large error at once", [](ka::Particle& a, ka::Particle& b) { return Make<ka::BiasedVectorConstraint>(a, b, V3(U(10), 0, 0), R(0x8000)); },
         origin, V3(U(40), 0, 0), false, false, false, U(1), origin, ten},
        {"biased: moves a fixed particle", [](ka::Particle& a, ka::Particle& b) { return Make<ka::BiasedVectorConstraint>(a, b, V3(U(10), 0, 0), R(0x8000)); },
         origin, twelve, true, true, false, U(1), origin, V3(U(11), 0, 0)},
    };
    for (ResolveCase const& c : cases) {
        SCOPED_TRACE(c.label);
        // Both particles are made the same way and then overwritten from the case. Only b's mass
        // varies between cases.
        ka::Particle a = ParticleAt(0, 0);
        ka::Particle b = ParticleAt(0, 0);
        a.m_vPosition = c.a;
        b.m_vPosition = c.b;
        a.m_bFixed = c.aFixed;
        b.m_bFixed = c.bFixed;
        a.m_bXAnchored = c.aAnchored;
        b.m_rMass = R(c.bMass);
        std::unique_ptr<ka::AbstractConstraint> constraint = c.make(a, b);
        constraint->resolve();
        ExpectRaw(c.aAfter, a.m_vPosition);
        ExpectRaw(c.bAfter, b.m_vPosition);
    }
}

TEST(AbstractConstraint, SpringRestLengthStepsTowardItsTarget)
{
    struct RestCase {
        std::int32_t rest;
        std::int32_t target;
        std::int32_t afterOne;
        std::int32_t afterTwo;
        bool changingAfterTwo;
    };
    RestCase const cases[] = {
        {U(4), U(5), 0x48000, U(5), false},
        {U(5), U(4), 0x48000, U(4), false},
        {U(4), U(6), 0x48000, U(5), true},
        {U(4), U(4), 0x38000, U(4), false},  // one step away, one back
    };
    for (RestCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rest << " toward " << c.target);
        ka::Particle a = ParticleAt(0, 0);
        ka::Particle b = ParticleAt(U(4), 0);
        // A stiffness of 0 keeps the particles still, so only the rest length moves.
        ka::SpringConstraint spring(a, b, Fixed(), R(c.rest));
        spring.SetTargetRestLength(R(c.target));
        // Setting a target marks the rest length as changing, even when the target equals the
        // current length.
        EXPECT_TRUE(spring.IsRestChanging());
        spring.resolve();
        EXPECT_EQ(c.afterOne, spring.GetRestLength().GetRaw());
        spring.resolve();
        EXPECT_EQ(c.afterTwo, spring.GetRestLength().GetRaw());
        EXPECT_EQ(c.changingAfterTwo, spring.IsRestChanging());
    }
}

TEST(AbstractConstraint, SticksAndSpringsDrawALineTheOthersNothing)
{
    ka::Particle a = ParticleAt(U(1), U(2), U(3));
    ka::Particle b = ParticleAt(U(4), U(5), U(6));
    ka::StickConstraint stick(a, b);
    ka::SpringConstraint spring(a, b, R(0x8000));
    ka::RopeConstraint rope(a, b);
    ka::VectorConstraint vector(a, b, Fixed(1));
    ka::AbstractConstraint base(a, b, Fixed());
    DebugDrawRecorder recorder;
    for (ka::AbstractConstraint* constraint :
         {static_cast<ka::AbstractConstraint*>(&stick), static_cast<ka::AbstractConstraint*>(&spring),
          static_cast<ka::AbstractConstraint*>(&rope), static_cast<ka::AbstractConstraint*>(&vector), &base}) {
        // The packed colour 0x0000FF00 comes out as a colour vector with only its third component
        // set to 1. Only the stick and the spring record a line; the rope, the vector and the base
        // constraint draw nothing, with this colour or their default one.
        constraint->Draw(ka::Vector2(), 0x0000FF00u);
    }
    rope.Draw(ka::Vector2());
    vector.Draw(ka::Vector2());
    ASSERT_EQ(2u, DebugDrawRecorder::Lines().size());
    for (DebugDrawRecorder::Line const& line : DebugDrawRecorder::Lines()) {
        ExpectRaw(V3(U(1), U(2), U(3)), line.from);
        ExpectRaw(V3(U(4), U(5), U(6)), line.to);
        ExpectRaw(V3(0, 0, U(1)), line.colour);
    }
}

TEST(AbstractConstraint, SmallQueries)
{
    ka::Particle a = ParticleAt(U(1), U(3), U(5));
    ka::Particle b = ParticleAt(U(2), U(4), U(6));
    ka::VectorConstraint vector(a, b, Fixed(1));
    // The centre is the midpoint of the particles, and the offset is b's position minus a's.
    ExpectRaw(V3(0x18000, 0x38000, 0x58000), vector.getCenter());
    ExpectRaw(V3(U(1), U(1), U(1)), vector.GetOffset());
    EXPECT_EQ(0, vector.getZRotation().GetRaw());

    ka::StickConstraint stick(a, b);
    ka::RopeConstraint rope(a, b);
    ka::SpringConstraint spring(a, b, Fixed(1));
    EXPECT_EQ(0, spring.getZRotation().GetRaw());
    // The check returns true while the particles differ in x or y. It returns false for every kind
    // once they share x and y, even though they remain apart in z.
    EXPECT_TRUE(stick.checkForIllegalParticlesLocation());
    b.m_vPosition = V3(U(1), U(3), U(9));  // coinciding in x and y, apart in z
    EXPECT_FALSE(stick.checkForIllegalParticlesLocation());
    EXPECT_FALSE(rope.checkForIllegalParticlesLocation());
    EXPECT_FALSE(spring.checkForIllegalParticlesLocation());
}

}  // namespace
