/*
 * Checks the axis-aligned rectangle hull against exact raw results: its const edge queries and
 * projections, how its sizes are stored, its ray test, the aligned box pair test, the detector's
 * closest vertex and box-against-circle helpers, and its debug outline. Most cases use a 4 by 2
 * box centred at (10, 10), spanning x 8 to 12 and y 9 to 11.
 */
#include "engine/physics/RectangleHull.h"

#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionDetector.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace physicstest;

ka::RectangleHull Box(ka::Particle& particle, std::int32_t width, std::int32_t height)
{
    // Width and height are passed raw, so callers give U(4) for 4.0.
    return ka::RectangleHull(&particle, R(width), R(height), Fixed(), Fixed(), nullptr, nullptr, Fixed(2));
}

TEST(RectangleHull, ConstEdgeQueriesAnswerEdgesAndTheOthersTheCentre)
{
    ka::Particle particle = ParticleAt(U(10), U(10));
    ka::RectangleHull box = Box(particle, U(4), U(2));
    ka::RectangleHull const& constBox = box;
    EXPECT_EQ(U(8), constBox.GetLeft().GetRaw());
    EXPECT_EQ(U(9), constBox.GetTop().GetRaw());
    EXPECT_EQ(U(12), constBox.GetRight().GetRaw());
    EXPECT_EQ(U(11), constBox.GetBottom().GetRaw());
    // The non-const overloads of GetLeft and GetBottom answer 10, the centre, so which overload is
    // picked changes the result.
    EXPECT_EQ(U(10), box.GetLeft().GetRaw());
    EXPECT_EQ(U(10), box.GetBottom().GetRaw());

    // Along (-1, 0) the x span 8 to 12 is negated and swapped to -12 to -8; (0, 1) gives the y
    // span unchanged.
    ExtentCase const cases[] = {
        {"x", box.GetProjectionX(), U(8), U(12)},
        {"y", box.GetProjectionY(), U(9), U(11)},
        {"along (-1, 0)", box.getProjection(V2(-U(1), 0)), -U(12), -U(8)},
        {"along (0, 1)", box.getProjection(V2(0, U(1))), U(9), U(11)},
    };
    ExpectExtents(cases);
}

TEST(RectangleHull, SizesAreStoredHalved)
{
    ka::Particle particle = ParticleAt(0, 0);
    ka::RectangleHull box = Box(particle, U(4), U(2));
    box.SetProjectionDirty(false);
    box.SetWidth(R(5));
    // An odd raw value loses its low bit: 5 reads back as 4, and -3 as -4 because the arithmetic
    // shift rounds toward minus infinity; both setters also mark the projection dirty.
    EXPECT_EQ(4, box.GetWidth().GetRaw());
    EXPECT_TRUE(box.IsProjectionDirty());
    box.SetProjectionDirty(false);
    box.SetHeight(R(-3));
    EXPECT_EQ(-4, box.GetHeight().GetRaw()) << "halved by an arithmetic shift";
    EXPECT_TRUE(box.IsProjectionDirty());

    // Initialize sets the sizes again from whole values, with 6 and 8 reading back unchanged, and
    // the hull stays axis-aligned.
    box.Initialize(&particle, Fixed(6), Fixed(8), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
    EXPECT_EQ(U(6), box.GetWidth().GetRaw());
    EXPECT_EQ(U(8), box.GetHeight().GetRaw());
    EXPECT_TRUE(box.IsAABB());
}

TEST(RectangleHull, BoxRayTestReportsTheFaceOnTheOriginsSide)
{
    // A hit reports the face on the origin's side, even from the centre, where the left face at x
    // 8 lies behind a rightward segment. The steep segment stays between x 9 and 11, never
    // reaching a side face, and meets the top at y 9 near x 9.9. In z the box spans -1 to 1, so
    // the segment along z enters at -1.
    RayCase const cases[] = {
        {"through the left face", V3(0, U(10), 0), V3(U(20), U(10), 0), true, V3(U(8), U(10), 0)},
        {"through the right face", V3(U(20), U(10), 0), V3(0, U(10), 0), true, V3(U(12), U(10), 0)},
        {"above the box: boxes apart", V3(0, U(20), 0), V3(U(20), U(20), 0), false, V3(0, 0, 0)},
        {"from the centre: the face behind", V3(U(10), U(10), 0), V3(U(20), U(10), 0), true, V3(U(8), U(10), 0)},
        {"straight down onto the top", V3(U(10), 0, 0), V3(U(10), U(20), 0), true, V3(U(10), U(9), 0)},
        {"steep: misses the side face, meets the top", V3(U(9), 0, 0), V3(U(11), U(20), 0), true,
         V3(648806, U(9), 0)},
        {"along z", V3(U(10), U(10), -U(5)), V3(U(10), U(10), U(5)), true, V3(U(10), U(10), -U(1))},
        {"beyond the depth band", V3(0, U(10), U(5)), V3(U(20), U(10), U(5)), false, V3(0, 0, 0)},
        {"stopping short", V3(0, U(10), 0), V3(U(7), U(10), 0), false, V3(0, 0, 0)},
        {"a point inside", V3(U(10), U(10), 0), V3(U(10), U(10), 0), false, V3(0, 0, 0)},
    };
    ka::Particle particle = ParticleAt(U(10), U(10));
    ka::RectangleHull box = Box(particle, U(4), U(2));
    ExpectRays(box, cases);
}

TEST(RectangleHull, AlignedPairPicksTheSmallerOverlapAndYOnATie)
{
    struct PairCase {
        char const* label;
        std::int32_t x, y, width, height;  // the second box; the first spans 0-10 in x and y
        bool contact;
        ka::Vector3 normal;
        std::int32_t depth;
    };
    // The first box spans 0 to 10; a second box at x 14 with width 12 spans 8 to 20, overlapping 2
    // in x, and at y 17.5, raw 0x118000, with height 25 it spans 5 to 30, overlapping 5, so x wins
    // with depth -2. The smaller overlap picks the axis, y on a tie; the normal stays positive and
    // the depth's sign gives the way out, so at x -3 the second box spans -8 to 2 and the depth is
    // +2.
    PairCase const cases[] = {
        {"x overlap 2 against y overlap 5", U(14), 0x118000, U(12), U(25), true, V3(U(1), 0, 0), -U(2)},
        {"overlap 3 in both: y", U(12), U(12), U(10), U(10), true, V3(0, U(1), 0), -U(3)},
        {"y smaller", U(6), U(12), U(10), U(10), true, V3(0, U(1), 0), -U(3)},
        {"the way out toward plus", -U(3), U(5), U(10), U(10), true, V3(U(1), 0, 0), U(2)},
        {"touching in x", U(15), U(5), U(10), U(10), false, V3(0, 0, 0), 0},
        {"apart in y", U(5), U(16), U(10), U(10), false, V3(0, 0, 0), 0},
    };
    for (PairCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::Particle pa = ParticleAt(U(5), U(5));
        ka::Particle pb = ParticleAt(c.x, c.y);
        ka::RectangleHull a = Box(pa, U(10), U(10));
        ka::RectangleHull b = Box(pb, c.width, c.height);
        ka::CollisionInfo const info = a.collide(b);
        EXPECT_EQ(c.contact, info.m_bCollided);
        if (c.contact) {
            ExpectRaw(c.normal, info.m_vNormal);
            EXPECT_EQ(c.depth, info.m_rDepth.GetRaw());
            EXPECT_EQ(&a, info.m_pSelf);
            // The result names the box whose collide ran as self and the argument as other.
            EXPECT_EQ(&b, info.m_pOther);
        }
    }
}

TEST(RectangleHull, ClosestVertexLiesOnThePointsSideOfEachAxis)
{
    struct VertexCase {
        ka::Vector2 point;
        ka::Vector2 vertex;
    };
    // Each coordinate picks the box edge on the point's side of the centre, and a coordinate equal
    // to the centre counts as the positive side: (10, 5) gives x 12 and y 9.
    VertexCase const cases[] = {
        {V2(U(13), U(12)), V2(U(12), U(11))},
        {V2(U(7), U(12)), V2(U(8), U(11))},
        {V2(U(7), U(8)), V2(U(8), U(9))},
        {V2(U(10), U(5)), V2(U(12), U(9))},
        {V2(U(10), U(10)), V2(U(12), U(11))},  // on both axis lines: the positive sides
    };
    ka::Particle particle = ParticleAt(U(10), U(10));
    ka::RectangleHull box = Box(particle, U(4), U(2));
    for (VertexCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << "point raw (" << c.point.x.GetRaw() << ", " << c.point.y.GetRaw() << ")");
        ExpectRaw(c.vertex, ka::CollisionDetector::closestVertexOnOBB(c.point, box));
    }
}

TEST(RectangleHull, BoxAndCircleMeetAlongAFaceOrAtACorner)
{
    struct CircleCase {
        char const* label;
        std::int32_t x, y;
        bool contact;
        ka::Vector3 normal;
        std::int32_t depth;
    };
    // The box spans -2 to 2 and -1 to 1. Beside a face, the radius 1 circle at 2.5 overlaps by 0.5
    // with a positive normal and a negative depth. At the corner (2, 1) the normal runs along the
    // diagonal toward the vertex, with equal components and a positive depth. At about (2.8, 1.8)
    // the circle overlaps the box in each axis yet stays more than 1 from the corner, so there is
    // no contact.
    CircleCase const cases[] = {
        {"beside the right face", 0x28000, 0, true, V3(U(1), 0, 0), -0x8000},
        {"below the bottom face", 0, 0x18000, true, V3(0, U(1), 0), -0x8000},
        {"at the corner: toward the vertex", 0x28000, 0x18000, true, V3(-46342, -46342, 0), 19196},
        {"near the corner but clear of it", 0x2CCCC, 0x1CCCC, false, V3(0, 0, 0), 0},
        {"apart", U(4), 0, false, V3(0, 0, 0), 0},
    };
    ka::Particle boxParticle = ParticleAt(0, 0);
    ka::RectangleHull box = Box(boxParticle, U(4), U(2));
    for (CircleCase const& c : cases) {
        SCOPED_TRACE(c.label);
        ka::Particle circleParticle = ParticleAt(c.x, c.y);
        ka::CircleHull circle(&circleParticle, Fixed(1), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
        ka::CollisionInfo const info = ka::CollisionDetector::testOBBvsCircle(box, circle);
        EXPECT_EQ(c.contact, info.m_bCollided);
        if (c.contact) {
            ExpectRaw(c.normal, info.m_vNormal);
            EXPECT_EQ(c.depth, info.m_rDepth.GetRaw());
        }
    }
}

TEST(RectangleHull, DrawsItsOutlineThroughTheFourCorners)
{
    DebugDrawRecorder recorder;
    ka::Particle particle = ParticleAt(U(10), U(10));
    particle.m_vPosition.z = Fixed(5);
    ka::RectangleHull box = Box(particle, U(4), U(2));
    // The outline runs (8, 9), (12, 9), (12, 11), (8, 11) and back, drawn at z 0 even though the
    // particle is at z 5.
    box.Draw(V2(0, 0), 0xFF000000u);
    ka::Vector3 const corners[4] = {V3(U(8), U(9), 0), V3(U(12), U(9), 0), V3(U(12), U(11), 0), V3(U(8), U(11), 0)};
    ASSERT_EQ(4u, DebugDrawRecorder::Lines().size());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectRaw(corners[i], DebugDrawRecorder::Lines()[i].from);
        ExpectRaw(corners[(i + 1) % 4], DebugDrawRecorder::Lines()[i].to);
        ExpectRaw(V3(U(1), 0, 0), DebugDrawRecorder::Lines()[i].colour);
    }
}

}  // namespace
