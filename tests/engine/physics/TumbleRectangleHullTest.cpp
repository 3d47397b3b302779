/*
 * Tests ka::TumbleRectangleHull, a rectangle hung between two particles that sits at their
 * midpoint and turns its axes toward the line between them when updated and again before a
 * collision test. It also tests ka::SpringRectangleHull, which in addition stretches its width to
 * the distance between its particles on update. At builds a particle with only its position set,
 * and the tests move particles directly to see when the hulls follow.
 */
#include "engine/physics/TumbleRectangleHull.h"

#include "engine/physics/CircleHull.h"
#include "engine/physics/SpringRectangleHull.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace physicstest;

// A default particle with only its position changed, so tests can place ends in one line.
ka::Particle At(ka::Vector3 const& position)
{
    ka::Particle particle;
    particle.m_vPosition = position;
    return particle;
}

TEST(TumbleRectangleHull, SitsAtTheMidpointOfItsParticles)
{
    struct MidpointCase {
        char const* label;
        ka::Vector3 first;
        ka::Vector3 second;
        ka::Vector3 middle;
    };
    // (0 + 10)/2 = 5 and (0 + 4)/2 = 2. With odd raw sums, -1/2 gives -1 and 1/2 gives 0, both
    // rounded down.
    MidpointCase const cases[] = {
        {"(0, 0, 0) and (10, 0, 4)", V3(0, 0, 0), V3(U(10), 0, U(4)), V3(U(5), 0, U(2))},
        {"odd raw sums round down", V3(-1, 1, 0), V3(0, 0, 0), V3(-1, 0, 0)},
    };
    for (MidpointCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::Particle first = At(c.first);
        ka::Particle second = At(c.second);
        ka::TumbleRectangleHull hull(&first, &second, Fixed(10), Fixed(2), Fixed(), Fixed(), nullptr, nullptr,
                                     Fixed(1));
        ExpectRaw(c.middle, hull.getPosition());
    }
}

// Ends at (0, 0, 0) and (10, 0, 4) lie along x in the plane, so the axes stay (1, 0) and (0, 1).
TEST(TumbleRectangleHull, UpdateTurnsTheAxesWithTheParticles)
{
    ka::Particle first = At(V3(0, 0, 0));
    ka::Particle second = At(V3(U(10), 0, U(4)));
    ka::TumbleRectangleHull hull(&first, &second, Fixed(10), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    hull.update();
    ExpectRaw(V2(U(1), 0), hull.GetFirstAxis());
    ExpectRaw(V2(0, U(1)), hull.GetSecondAxis());

    // Moving the second end to (0, 10) makes getDelta second minus first, (0, 10, 0). The next
    // update turns the first axis to about (0, 1) and marks the projection dirty.
    second.m_vPosition = V3(0, U(10), 0);
    ka::Vector3 delta;
    hull.getDelta(delta);
    ExpectRaw(V3(0, U(10), 0), delta);
    hull.SetProjectionDirty(false);
    hull.update();
    EXPECT_TRUE(hull.IsProjectionDirty());
    EXPECT_LE(std::abs(hull.GetFirstAxis().x.GetRaw()), 64);
    EXPECT_LE(std::abs(hull.GetFirstAxis().y.GetRaw() - U(1)), 64);

    // A z rotation set by hand does not move the axes: update takes the angle from the particles
    // only.
    hull.setZRotation(Fixed(1));
    hull.update();
    EXPECT_LE(std::abs(hull.GetFirstAxis().x.GetRaw()), 64) << "the angle follows the particles only";
}

TEST(TumbleRectangleHull, CollideTurnsBeforeTesting)
{
    // A plank lying along x, then its second particle swung up without an update:
    // lying, it would cover the circle; stood up, it is clear of it.
    ka::Particle first = At(V3(0, 0, 0));
    ka::Particle second = At(V3(U(10), 0, 0));
    ka::TumbleRectangleHull plank(&first, &second, Fixed(10), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    plank.update();
    second.m_vPosition = V3(0, U(10), 0);
    ka::Particle circleParticle = At(V3(U(3), U(5), 0));
    ka::CircleHull circle(&circleParticle, Fixed(1), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));

    EXPECT_FALSE(plank.collide(circle).m_bCollided);
    circleParticle.m_vPosition = V3(0x18000, U(5), 0);
    // Through a base-class reference, collide must still turn the plank and find contact.
    ka::CollisionInfo const touching = plank.collide(static_cast<ka::AbstractHull&>(circle));
    EXPECT_TRUE(touching.m_bCollided);
}

// intersectsRay returns false and leaves the output point at its (7, 7, 7) marker.
TEST(TumbleRectangleHull, AnswersNoRayTest)
{
    ka::Particle first = At(V3(0, 0, 0));
    ka::Particle second = At(V3(U(10), 0, 0));
    ka::TumbleRectangleHull plank(&first, &second, Fixed(10), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    ka::Vector3 point = V3(7, 7, 7);
    EXPECT_FALSE(plank.intersectsRay(V3(U(5), -U(5), 0), V3(U(5), U(5), 0), point));
    ExpectRaw(V3(7, 7, 7), point);
}

// The construction width is 1 whatever the distance, and SetWidth does not change it. update sets
// the width to √(6² + 8²) = 10, keeps height 2 and sits at the midpoint (3, 4). Moving the end to
// (-5, 0) gives width 5.
TEST(SpringRectangleHull, SpansExactlyFromOneParticleToTheOther)
{
    ka::Particle first = At(V3(0, 0, 0));
    ka::Particle second = At(V3(U(6), U(8), 0));
    ka::SpringRectangleHull spring(&first, &second, Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    EXPECT_EQ(U(1), spring.GetWidth().GetRaw());
    spring.SetWidth(Fixed(3));
    EXPECT_EQ(U(1), spring.GetWidth().GetRaw());

    spring.SetProjectionDirty(false);
    spring.update();
    EXPECT_EQ(U(10), spring.GetWidth().GetRaw());
    EXPECT_EQ(U(2), spring.GetHeight().GetRaw());
    EXPECT_TRUE(spring.IsProjectionDirty());
    ExpectRaw(V3(U(3), U(4), 0), spring.getPosition());

    second.m_vPosition = V3(-U(5), 0, 0);
    spring.update();
    EXPECT_EQ(U(5), spring.GetWidth().GetRaw());
}

}  // namespace
