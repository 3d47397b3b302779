/*
 * Tests ka::RotateRectHull, a rectangle whose two axes setAxes turns from an angle in 16.16 fixed
 * point. It checks how the turned axes drive the hull's x and y projections, its pair tests
 * against an aligned box, another turned box and a circle through CollisionDetector, and which
 * axis supplies the normal on ties. ExactAxesHull writes the axis fields directly so some cases
 * use exact unit axes. ExpectNear allows the small raw error of axes built from the sine table.
 */
#include "engine/physics/RotateRectHull.h"

#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionDetector.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace physicstest;

// Within a few raw units: turned axes come from the sine table.
void ExpectNear(std::int32_t expected, Fixed actual, std::int32_t tolerance = 64)
{
    // Compares raw 16.16 integers, so the default tolerance of 64 is 64/65536 of a unit.
    EXPECT_LE(std::abs(expected - actual.GetRaw()), tolerance) << "expected raw " << expected << ", got "
                                                              << actual.GetRaw();
}

// A turned rectangle whose axes a test sets exactly.
class ExactAxesHull : public ka::RotateRectHull {
public:
    ExactAxesHull(ka::Particle* particle, Fixed width, Fixed height)
        : RotateRectHull(particle, width, height, Fixed(), Fixed(), nullptr, nullptr, Fixed(1))
    {
    }
    void SetAxes(ka::Vector2 const& first, ka::Vector2 const& second)
    {
        // Bypasses setAxes, so the axes are exactly the given vectors, with no sine-table
        // rounding.
        m_vFirstAxis = first;
        m_vSecondAxis = second;
    }
};

const std::int32_t kHalfPi = 102944;      // pi/2 in 16.16
const std::int32_t kQuarterPi = 51472;    // pi/4

// A new hull starts with axes (1, 0) and (0, 1), and setAxes marks its projection dirty.
TEST(RotateRectHull, TurnsItsAxesAndProjectsAlongThem)
{
    ka::Particle particle;
    particle.m_vPosition = V3(U(10), U(10), 0);
    ka::RotateRectHull hull(&particle, Fixed(4), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    EXPECT_FALSE(hull.IsAABB());
    ExpectRaw(V2(U(1), 0), hull.GetFirstAxis());
    ExpectRaw(V2(0, U(1)), hull.GetSecondAxis());

    hull.SetProjectionDirty(false);
    // A quarter turn moves the first axis to about (0, 1) and the second to about (-1, 0).
    hull.setAxes(R(kHalfPi));
    EXPECT_TRUE(hull.IsProjectionDirty());
    ExpectNear(0, hull.GetFirstAxis().x);
    ExpectNear(U(1), hull.GetFirstAxis().y);
    ExpectNear(-U(1), hull.GetSecondAxis().x);
    ExpectNear(0, hull.GetSecondAxis().y);

    // A 4 x 2 rectangle stood on end spans 2 in x and 4 in y.
    ka::Interval const x = hull.GetProjectionX();
    ka::Interval const y = hull.GetProjectionY();
    // Centre (10, 10); the width 4 now lies along y (half 2, giving 8..12) and the height 2 along
    // x (half 1, giving 9..11).
    ExpectNear(U(9), x.min);
    ExpectNear(U(11), x.max);
    ExpectNear(U(8), y.min);
    ExpectNear(U(12), y.max);
    // Its ray test stays the aligned box of width 4.
    ka::Vector3 point;
    // The ray along y = 10 from x 0 meets x = 10 - 4/2 = 8, the face of the unturned box.
    EXPECT_TRUE(hull.intersectsRay(V3(0, U(10), 0), V3(U(20), U(10), 0), point));
    ExpectRaw(V3(U(8), U(10), 0), point);
}

TEST(RotateRectHull, PairWithATurnedBoxIsTestedOnAllFourAxes)
{
    struct TurnedCase {
        char const* label;
        std::int32_t x, y;
        bool contact;
    };
    // Both boxes are 4 x 4; the turned one at 45 degrees reaches 2√2 ≈ 2.83 on each side. At (3.5,
    // 3.5) the x extents overlap, since 3.5 - 2.83 < 2. Along the turned diagonal, though, the
    // centres are 3.5√2 ≈ 4.95 apart against reaches of 2 + 2√2 ≈ 4.83, so they separate. At (3,
    // 3) that gap is 4.24, an overlap of about 0.59, the smallest of the four axes.
    TurnedCase const cases[] = {
        {"extents overlap but a turned face separates", 0x38000, 0x38000, false},
        {"overlapping along every axis", U(3), U(3), true},
    };
    for (TurnedCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::Particle alignedParticle;
        ka::Particle turnedParticle;
        turnedParticle.m_vPosition = V3(c.x, c.y, 0);
        ka::RectangleHull aligned(&alignedParticle, Fixed(4), Fixed(4), Fixed(), Fixed(), nullptr, nullptr,
                                  Fixed(1));
        ka::RotateRectHull turned(&turnedParticle, Fixed(4), Fixed(4), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
        turned.setAxes(R(kQuarterPi));
        // Confirms the x projections overlap, so any separation must come from a turned axis.
        EXPECT_GT(turned.GetProjectionX().max, aligned.GetProjectionX().min);
        EXPECT_LT(turned.GetProjectionX().min, aligned.GetProjectionX().max);

        ka::CollisionInfo const info = turned.collide(aligned);
        EXPECT_EQ(c.contact, info.m_bCollided);
        if (c.contact) {
            // The turned box's own face separates best: moving it out along its diagonal.
            ExpectNear(46341, info.m_vNormal.x, 128);
            ExpectNear(46341, info.m_vNormal.y, 128);
            EXPECT_GT(info.m_rDepth, Fixed());
        }
    }
}

// Both boxes are 10 x 10, so half-extents add to 10. At (13, 5) the x overlap is 10 - 8 = 2. The
// first box's axis and the second box's negated axis tie there, and the second box's (-1, 0) is
// reported. At (13, 13) x and y both overlap by 2; the y pair is not strictly smaller, so the x
// result stays.
TEST(RotateRectHull, SecondBoxsAxisWinsATieAndTheSecondPairMustBeStrictlyBetter)
{
    struct TieCase {
        char const* label;
        std::int32_t x, y;  // the second box; both are 10 x 10, the first centred on (5, 5)
        ka::Vector3 normal;
        std::int32_t depth;
    };
    TieCase const cases[] = {
        {"first pair: x overlap 2", U(13), U(5), V3(-U(1), 0, 0), U(2)},
        {"second pair: y overlap 2", U(5), U(13), V3(0, -U(1), 0), U(2)},
        {"equal overlaps: the first pair stays", U(13), U(13), V3(-U(1), 0, 0), U(2)},
    };
    for (TieCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::Particle pa;
        pa.m_vPosition = V3(U(5), U(5), 0);
        ka::Particle pb;
        pb.m_vPosition = V3(c.x, c.y, 0);
        // Starts with the default axes (1, 0) and (0, 1); only b gets negated axes.
        ExactAxesHull a(&pa, Fixed(10), Fixed(10));
        ExactAxesHull b(&pb, Fixed(10), Fixed(10));
        b.SetAxes(V2(-U(1), 0), V2(0, -U(1)));
        ka::CollisionInfo const info = ka::CollisionDetector::testOBBvsOBB(a, b);
        ASSERT_TRUE(info.m_bCollided);
        ExpectRaw(c.normal, info.m_vNormal);
        EXPECT_EQ(c.depth, info.m_rDepth.GetRaw());
    }
}

TEST(RotateRectHull, CircleIsTestedAlongTheTurnedBoxsOwnAxes)
{
    // A 4 x 2 box on the origin stood on end (axes (0, 1) and (-1, 0)) spans
    // x -1..1 and y -2..2; the circles have radius 1.
    struct CircleCase {
        char const* label;
        std::int32_t x, y;
        ka::Vector3 normal;
        std::int32_t depth;
    };
    // Radius 1 against half-extents 1 in x and 2 in y. At (1.5, 0) the gap past the face is 0.5,
    // leaving 0.5 (0x8000) of overlap. At (0, 2.5) the gap past the end is also 0.5. At (1.5, 2.5)
    // the corner (1, 2) is √0.5 ≈ 0.707 away, so 1 - 0.707 ≈ 0.293, that is 19196 raw.
    CircleCase const cases[] = {
        {"beside the face now on the right: the second axis", 0x18000, 0, V3(-U(1), 0, 0), 0x8000},
        {"below the end now at the bottom: the first axis", 0, 0x28000, V3(0, U(1), 0), -0x8000},
        {"at the corner (1, 2): toward that vertex", 0x18000, 0x28000, V3(-46342, -46342, 0), 19196},
    };
    ka::Particle boxParticle = ParticleAt(0, 0);
    ExactAxesHull box(&boxParticle, Fixed(4), Fixed(2));
    box.SetAxes(V2(0, U(1)), V2(-U(1), 0));
    for (CircleCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::Particle circleParticle = ParticleAt(c.x, c.y);
        ka::CircleHull circle(&circleParticle, Fixed(1), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
        ka::CollisionInfo const info = ka::CollisionDetector::testOBBvsCircle(box, circle);
        ASSERT_TRUE(info.m_bCollided);
        ExpectRaw(c.normal, info.m_vNormal);
        EXPECT_EQ(c.depth, info.m_rDepth.GetRaw());
    }
    // From (1.5, 2.5) the nearest corner of the box spanning -1..1 by -2..2 is (1, 2).
    ExpectRaw(V2(U(1), U(2)), ka::CollisionDetector::closestVertexOnOBB(V2(0x18000, 0x28000), box));
}

}  // namespace
