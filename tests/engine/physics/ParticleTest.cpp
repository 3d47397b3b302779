/*
 * Checks the fixed-point Verlet step of ka::Particle and how a particle is drawn for debugging. An
 * update moves a free particle by its damped last displacement plus force times the squared time
 * step. It then stores the old position as the previous one, clears the force, and raises m_bMoved
 * only for motion in x or y. A fixed particle keeps its position and previous position and loses
 * its force. The drawing tests pass packed colours through ka::PhysicsDebugColour and catch the
 * drawn points with DebugDrawRecorder, reading them through its static lists.
 */
#include "engine/physics/Particle.h"

#include "engine/physics/PhysicsDebugDraw.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace physicstest;

TEST(Particle, VerletStepAddsForceTimesDt2ToTheLastDisplacement)
{
    struct StepCase {
        char const* label;
        ka::Vector3 position;
        ka::Vector3 previous;
        ka::Vector3 force;
        std::int32_t dt2;
        std::int32_t damping;
        ka::Vector3 expected;
    };
    // Expected position is position + (position - previous) * damping + force * dt2, in raw units
    // where 0x10000 is one. In the damped case the displacement (2, 0, 2) is halved to (1, 0, 1)
    // and added to (5, 0, 2), giving (6, 0, 3). In the last case the displacement is raw -1, and
    // halving it gives -0.5, which floors to -1.
    StepCase const cases[] = {
        {"keeps its velocity", V3(0, 0, 0), V3(-U(1), 0, 0), V3(0, 0, 0), U(1), U(1), V3(U(1), 0, 0)},
        {"force (0, 0.5) added", V3(0, 0, 0), V3(-U(1), 0, 0), V3(0, 0x8000, 0), U(1), U(1), V3(U(1), 0x8000, 0)},
        {"force scaled by dt2 4.0", V3(0, 0, 0), V3(0, 0, 0), V3(0x8000, 0, 0), U(4), U(1), V3(U(2), 0, 0)},
        {"damping halves the displacement", V3(U(5), 0, U(2)), V3(U(3), 0, 0), V3(0, 0, 0), U(1), 0x8000,
         V3(U(6), 0, U(3))},
        {"damped products round toward minus infinity", V3(0, 0, 0), V3(1, 0, 0), V3(0, 0, 0), U(1), 0x8000,
         V3(-1, 0, 0)},
    };
    for (StepCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::Particle particle;
        particle.m_vPosition = c.position;
        particle.m_vPreviousPosition = c.previous;
        particle.m_vForce = c.force;
        // Cleared first so the check at the end proves that this update raised the flag.
        particle.m_bMoved = false;
        particle.update(R(c.dt2), R(c.damping));
        ExpectRaw(c.expected, particle.m_vPosition);
        // The old position becomes the previous one, so the next step carries this step's
        // displacement.
        ExpectRaw(c.position, particle.m_vPreviousPosition);
        ExpectRaw(V3(0, 0, 0), particle.m_vForce);
        EXPECT_TRUE(particle.m_bMoved);
    }
}

TEST(Particle, OnlyMovementInXOrYSetsMoved)
{
    // The second vector acts as the displacement carried into the step; it is zero here, so
    // nothing moves and the flag stays down.
    ka::Particle resting = MovingParticle(V3(U(1), U(1), 0), V3(0, 0, 0));
    resting.update(Fixed(1), Fixed(1));
    EXPECT_FALSE(resting.m_bMoved);

    // A one-unit displacement along z moves the particle to z = 1 but still leaves m_bMoved false.
    ka::Particle sinking = MovingParticle(V3(U(1), U(1), 0), V3(0, 0, U(1)));
    sinking.update(Fixed(1), Fixed(1));
    ExpectRaw(V3(U(1), U(1), U(1)), sinking.m_vPosition);
    EXPECT_FALSE(sinking.m_bMoved);

    // Nothing in the step clears the flag once set.
    resting.m_bMoved = true;
    resting.update(Fixed(1), Fixed(1));
    EXPECT_TRUE(resting.m_bMoved);
}

TEST(Particle, FixedParticleStaysAndDiscardsItsForce)
{
    ka::Particle particle = MovingParticle(V3(U(2), U(3), 0), V3(U(1), 0, 0));
    particle.m_bFixed = true;
    particle.m_vForce = V3(U(4), U(4), 0);
    particle.update(Fixed(1), Fixed(1));
    ExpectRaw(V3(U(2), U(3), 0), particle.m_vPosition);
    // The previous position is left as it was, one unit behind in x, so the stored displacement
    // survives the fixed step.
    ExpectRaw(V3(U(1), U(3), 0), particle.m_vPreviousPosition);
    ExpectRaw(V3(0, 0, 0), particle.m_vForce);
    EXPECT_FALSE(particle.m_bMoved);

    // The discarded force does not come back once the particle is free.
    particle.m_bFixed = false;
    particle.update(Fixed(1), Fixed(1));
    // Once freed, it moves by the kept displacement (1, 0, 0) alone; the (4, 4, 0) force set while
    // it was fixed adds nothing.
    ExpectRaw(V3(U(3), U(3), 0), particle.m_vPosition);
}

TEST(PhysicsDebugDraw, ColourBytesBecomeFractionsOf255)
{
    struct ColourCase {
        std::uint32_t colour;
        ka::Vector3 expected;
    };
    // The top three bytes are red, green and blue, each scaled to byte / 255 with 0x10000 as one;
    // the low byte is ignored, so 0x000000FF gives black. For example 0x80 gives 128 * 65536 / 255
    // = 32896.5, kept as 0x8080, and 0x01 gives 257.
    ColourCase const cases[] = {
        {0xFFFFFFFFu, V3(0x10000, 0x10000, 0x10000)},
        {0x800080C8u, V3(0x8080, 0, 0x8080)},
        {0x01020300u, V3(257, 514, 771)},
        {0x000000FFu, V3(0, 0, 0)},
    };
    for (ColourCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour);
        ExpectRaw(c.expected, ka::PhysicsDebugColour(c.colour));
    }
}

TEST(PhysicsDebugDraw, ParticleDrawsOnePointAtItsPosition)
{
    DebugDrawRecorder recorder;
    ka::Particle particle;
    particle.m_vPosition = V3(U(7), -U(2), U(3));
    // The offset does not shift the point: it lands on the particle's own position.
    particle.Draw(V2(U(100), U(100)), 0x800080C8u);
    ASSERT_EQ(1u, DebugDrawRecorder::Points().size());
    ExpectRaw(V3(U(7), -U(2), U(3)), DebugDrawRecorder::Points()[0].at);
    ExpectRaw(V3(0x8080, 0, 0x8080), DebugDrawRecorder::Points()[0].colour);
    EXPECT_TRUE(DebugDrawRecorder::Lines().empty());

    // Without a sink nothing is drawn and nothing fails.
    ka::SetPhysicsDebugSinks(nullptr, nullptr);
    particle.Draw(V2(0, 0), 0xFFFFFFFFu);
    // The count stays at one, so clearing the sinks detached the recorder.
    EXPECT_EQ(1u, DebugDrawRecorder::Points().size());
}

}  // namespace
