/*
 * Checks CircleHull: how the radius steps toward a target on each update, the intervals and
 * projections a circle reports, and ray intersection, including segments whose squared lengths do
 * not fit 16.16. It also covers circle-circle and circle-box contacts from either side and the
 * octagon drawn for debugging. Expected values are raw fixed-point numbers checked through the
 * shared ExpectExtents, ExpectRays and ExpectRaw helpers.
 */
#include "engine/physics/CircleHull.h"

#include "engine/physics/CollisionDetector.h"
#include "engine/physics/RectangleHull.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace physicstest;

// Builds a circle of the given raw radius around the particle, with no notifier or owner and depth
// 1, so tests vary only position and radius.
ka::CircleHull Circle(ka::Particle& particle, std::int32_t radius)
{
    return ka::CircleHull(&particle, R(radius), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
}

// Each update moves the radius half a unit (0x8000 raw) toward the target and raises the dirty
// flag; a step that reaches or passes the target snaps to it and ends the change. From 9 to 10
// that gives 9.5 (0x98000) and then 10, while a target of 9.25 (0x94000) is passed by the first
// half step and reached in that same update.
TEST(CircleHull, RadiusMovesHalfAUnitPerUpdateUntilWithinAStepOfTheTarget)
{
    struct RadiusCase {
        char const* label;
        std::int32_t radius;
        std::int32_t target;
        std::vector<std::int32_t> steps;  // radius after each update; the change stops after the last
    };
    RadiusCase const cases[] = {
        {"9 to 10", U(9), U(10), {0x98000, U(10)}},
        {"10 to 9", U(10), U(9), {0x98000, U(9)}},
        {"target equal to the radius: one step away and back", U(9), U(9), {0x88000, U(9)}},
        {"within a step: overshoots, then snaps", U(9), 0x94000, {0x94000}},
    };
    for (RadiusCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::Particle particle = ParticleAt(0, 0);
        ka::CircleHull circle = Circle(particle, c.radius);
        // SetTargetRadius starts a change even when the target equals the radius; that case first
        // steps down to 8.5 (0x88000) and then back to 9.
        circle.SetTargetRadius(R(c.target));
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_TRUE(circle.IsRadiusChanging());
            circle.SetProjectionDirty(false);
            circle.update();
            EXPECT_EQ(c.steps[i], circle.GetRadius().GetRaw()) << "update " << i + 1;
            EXPECT_TRUE(circle.IsProjectionDirty());
        }
        EXPECT_FALSE(circle.IsRadiusChanging());
        circle.SetProjectionDirty(false);
        circle.update();
        EXPECT_EQ(c.steps.back(), circle.GetRadius().GetRaw());
        EXPECT_FALSE(circle.IsProjectionDirty()) << "a settled circle leaves its projections alone";
    }
}

// A default circle has half depth 0. Initialize sets the radius from its second argument and
// dirties the projections, but it keeps a target set beforehand, so the next update steps from 1
// toward 3 and gives 1.5 (0x18000).
TEST(CircleHull, InitializeKeepsARadiusChangeRunning)
{
    ka::Particle particle = ParticleAt(0, 0);
    ka::CircleHull circle;
    EXPECT_EQ(0, circle.GetHalfDepth().GetRaw());
    circle.SetTargetRadius(Fixed(3));
    circle.SetProjectionDirty(false);
    circle.Initialize(&particle, Fixed(1), Fixed(), Fixed(1), nullptr, nullptr, Fixed(1));
    EXPECT_EQ(U(1), circle.GetRadius().GetRaw());
    EXPECT_TRUE(circle.IsProjectionDirty());
    EXPECT_TRUE(circle.IsRadiusChanging());
    circle.update();
    EXPECT_EQ(0x18000, circle.GetRadius().GetRaw());
}

// Every extent is the centre plus or minus the radius. Centre (10, 10) with radius 2 gives [8, 12]
// on both axes, the direction (-1, 0) projects the centre to -10 and gives [-12, -8], and depth 1
// at z 4 gives the band 3.5 to 4.5. Width and height are the diameter.
TEST(CircleHull, ExtentsAreCentrePlusMinusRadius)
{
    ka::Particle particle = ParticleAt(U(10), U(10), U(4));
    ka::CircleHull circle = Circle(particle, U(2));
    ExtentCase const cases[] = {
        {"x interval", circle.getIntervalX(), U(8), U(12)},
        {"y interval", circle.getIntervalY(), U(8), U(12)},
        {"sweep x", circle.GetProjectionX(), U(8), U(12)},
        {"sweep y", circle.GetProjectionY(), U(8), U(12)},
        {"along (-1, 0)", circle.getProjection(V2(-U(1), 0)), -U(12), -U(8)},
        {"depth band", circle.GetProjectionZ(), 0x38000, 0x48000},
    };
    ExpectExtents(cases);
    EXPECT_EQ(U(4), circle.GetWidth().GetRaw());
    EXPECT_EQ(U(4), circle.GetHeight().GetRaw());
}

// A segment reports its first crossing of the rim, the exit point when it starts at the centre,
// and the touching point for a tangent; the returned z is 0 even for a segment at z 3. Misses,
// segments that stop short and zero-length segments return false. Entry points sit a few raw units
// inside the rim, e.g. 524320 against 524288 for x 8.
TEST(CircleHull, RayReportsEntryExitOrTouchingPoint)
{
    RayCase const cases[] = {
        {"entering from the left", V3(0, U(10), U(3)), V3(U(20), U(10), U(3)), true, V3(524320, U(10), 0)},
        {"entering from the right", V3(U(20), U(10), 0), V3(0, U(10), 0), true, V3(786400, U(10), 0)},
        {"starting at the centre: exit", V3(U(10), U(10), 0), V3(U(20), U(10), 0), true, V3(786420, U(10), 0)},
        {"tangent", V3(0, U(12), 0), V3(U(20), U(12), 0), true, V3(U(10), U(12), 0)},
        {"passing above", V3(0, U(13), 0), V3(U(20), U(13), 0), false, V3(0, 0, 0)},
        {"stopping short", V3(0, U(10), 0), V3(U(7), U(10), 0), false, V3(0, 0, 0)},
        {"leaving from the rim: crossing at the end", V3(U(12), U(10), 0), V3(U(20), U(10), 0), false, V3(0, 0, 0)},
        {"both ends equal", V3(U(10), U(10), 0), V3(U(10), U(10), 0), false, V3(0, 0, 0)},
    };
    ka::Particle particle = ParticleAt(U(10), U(10));
    ka::CircleHull circle = Circle(particle, U(2));
    ExpectRays(circle, cases);
}

// Squared lengths of segments past about 181 units do not fit 16.16. Below
// that the results are the ones the 32-bit arithmetic gave (raw values pinned);
// above it the trace still meets the circle where it enters.
TEST(CircleHull, LongRaysMeetTheCircleWhereShortOnesDo)
{
    struct {
        std::int32_t length;    // whole units along y = 11
        std::int32_t entryX;    // raw; -1: checked against the true entry instead
    } const cases[] = {
        {100, 6040639}, {150, 6040922}, {180, 6040523}, {181, 6040534},  // fit
        {182, -1}, {200, -1}, {400, -1}, {4000, -1},
    };
    // Radius 3 at (95, 10): y = 11 enters at x = 95 - sqrt(8).
    std::int32_t const trueEntry = static_cast<std::int32_t>((95.0 - std::sqrt(8.0)) * 65536.0);
    ka::Particle particle = ParticleAt(U(95), U(10));
    ka::CircleHull circle = Circle(particle, U(3));
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " units");
        ka::Vector3 point;
        ASSERT_TRUE(circle.intersectsRay(V3(0, U(11), 0), V3(U(c.length), U(11), 0), point));
        // A positive entryX is compared exactly; -1 marks the long cases, which must land within
        // length plus 512 raw of the true entry, so 4000 units allow 4512 raw, about 0.07 of a
        // unit.
        if (c.entryX > 0) {
            EXPECT_EQ(c.entryX, point.x.GetRaw());
        } else {
            // The 16.16 parameter along the segment costs a raw unit per unit of length.
            EXPECT_NEAR(trueEntry, point.x.GetRaw(), c.length + 512);
        }
        EXPECT_EQ(U(11), point.y.GetRaw());
        EXPECT_EQ(0, point.z.GetRaw());
    }
    // Far from the circle the squared distance does not fit 16.16 either.
    for (std::int32_t y : {200, 211, -300}) {
        for (std::int32_t length : {100, 200}) {
            SCOPED_TRACE(testing::Message() << length << " units along y = " << y);
            ka::Vector3 point;
            EXPECT_FALSE(circle.intersectsRay(V3(0, U(y), 0), V3(U(length), U(y), 0), point));
        }
    }
}

// Both circles have radius 5, with a at the origin. Contact needs the centre distance, taken in
// three dimensions, to be below 10; depth is 10 minus that distance, and the normal is the unit
// vector from b's centre to a's. At (3, 4) the distance is 5, so depth is 5 and the normal is
// (-0.6, -0.8), with raw values rounded toward minus infinity: -0.6 x 65536 = -39321.6 becomes
// -39322.
TEST(CircleHull, CircleCircleNormalPointsFromTheSecondTowardTheFirst)
{
    struct PairCase {
        char const* label;
        ka::Vector3 second;
        bool contact;
        ka::Vector3 normal;
        std::int32_t depth;
    };
    PairCase const cases[] = {
        {"8 apart in x", V3(U(8), 0, 0), true, V3(-U(1), 0, 0), U(2)},
        {"touching at 10", V3(U(10), 0, 0), false, V3(0, 0, 0), 0},
        {"3-4-5 apart, quotients rounded down", V3(U(3), U(4), 0), true, V3(-39322, -52429, 0), U(5)},
        {"apart in depth only", V3(0, 0, U(3)), true, V3(0, 0, -U(1)), U(7)},
        {"same centre: zero normal", V3(0, 0, 0), true, V3(0, 0, 0), U(10)},
    };
    for (PairCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::Particle pa = ParticleAt(0, 0);
        ka::Particle pb;
        pb.m_vPosition = c.second;
        ka::CircleHull a = Circle(pa, U(5));
        ka::CircleHull b = Circle(pb, U(5));
        ka::CollisionInfo const info = a.collide(b);
        EXPECT_EQ(c.contact, info.m_bCollided);
        EXPECT_EQ(ka::InteractionType::ShapeTest, info.m_eType);
        if (c.contact) {
            ExpectRaw(c.normal, info.m_vNormal);
            EXPECT_EQ(c.depth, info.m_rDepth.GetRaw());
        }
        // Through the generic entry the other circle runs the test with a first.
        ka::CollisionInfo const dispatched = b.collide(static_cast<ka::AbstractHull&>(a));
        // The dispatched normal equals the direct call's rather than being negated.
        EXPECT_EQ(c.contact, dispatched.m_bCollided);
        ExpectRaw(info.m_vNormal, dispatched.m_vNormal);
    }
}

// A radius 1 circle is placed beside edges, near corners and well apart from the box; whichever
// hull calls collide, the contact flag and depth agree, and each normal is the negation of the
// other.
TEST(CircleHull, CircleAndBoxFindTheSameContactFromEitherSide)
{
    std::int32_t const positions[][2] = {
        {0x28000, 0}, {0x28000, 0x18000}, {0, -0x18000}, {-0x28000, -0x18000}, {U(5), 0}, {0x2CCCC, 0x1CCCC},
    };
    ka::Particle boxParticle = ParticleAt(0, 0);
    ka::RectangleHull box(&boxParticle, Fixed(4), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    for (auto const& p : positions) {
        SCOPED_TRACE(testing::Message() << "circle at raw (" << p[0] << ", " << p[1] << ")");
        ka::Particle circleParticle = ParticleAt(p[0], p[1]);
        ka::CircleHull circle = Circle(circleParticle, U(1));
        ka::CollisionInfo const boxFirst = box.collide(circle);
        ka::CollisionInfo const circleFirst = circle.collide(box);
        EXPECT_EQ(boxFirst.m_bCollided, circleFirst.m_bCollided);
        EXPECT_EQ(boxFirst.m_rDepth.GetRaw(), circleFirst.m_rDepth.GetRaw());
        ExpectRaw(-boxFirst.m_vNormal, circleFirst.m_vNormal);
    }
}

// Draw emits eight segments, each from one corner to the next, with the last closing back to the
// first, starting at (x, y - r) and turning toward x plus; diagonal corners sit k from the centre
// on both axes. Here the lines lie at z 0 and are not shifted by the two-dimensional argument.
TEST(CircleHull, DrawsAnOctagonInThePoolColour)
{
    DebugDrawRecorder recorder;
    ka::Particle particle = ParticleAt(U(10), U(10), U(6));
    ka::CircleHull circle = Circle(particle, U(2));
    circle.Draw(V2(U(50), U(50)), 0x00FF0080u);

    std::int32_t const k = 92666;  // 2.0 x 46333/65536
    std::int32_t const c = U(10);
    ka::Vector3 const corners[8] = {
        V3(c, c - U(2), 0), V3(c + k, c - k, 0), V3(c + U(2), c, 0), V3(c + k, c + k, 0),
        V3(c, c + U(2), 0), V3(c - k, c + k, 0), V3(c - U(2), c, 0), V3(c - k, c - k, 0),
    };
    ASSERT_EQ(8u, DebugDrawRecorder::Lines().size());
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ExpectRaw(corners[i], DebugDrawRecorder::Lines()[i].from);
        ExpectRaw(corners[(i + 1) % 8], DebugDrawRecorder::Lines()[i].to);
        ExpectRaw(V3(0, U(1), 0), DebugDrawRecorder::Lines()[i].colour);
    }
}

}  // namespace
