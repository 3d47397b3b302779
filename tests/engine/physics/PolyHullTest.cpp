/*
 * Checks the polygon hull against exact raw 16.16 results: the face normals and distances it
 * derives from its corners, its cached and fresh projections, its ray test and the ray box it
 * builds on first use, its segment crossing helper, its pair tests against polygons, boxes, turned
 * boxes and circles, and its part in an engine step and in debug drawing. Pair tests build every
 * shape fresh for each case through Shapes, so no hull carries state from one case to the next.
 * The two face tests run under the device fixture and read PlatformControl's debug lines to see
 * what construction logged.
 */
#include "engine/physics/PolyHull.h"

#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/RotateRectHull.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace physicstest;

// The square of half size half around the particle, corners in order.
std::vector<ka::Vector2> Square(std::int32_t half)
{
    // Corners run from (-half, -half) to (half, -half), (half, half) and (-half, half); the face
    // tests expect face i to be the edge ending at corner i, so face 0 is the left edge at x -half
    // and face 1 the edge at y -half.
    return {V2(-half, -half), V2(half, -half), V2(half, half), V2(-half, half)};
}

// Every polygon built here is expected by the ray box tests to span z -1 to 1.
ka::PolyHull MakePoly(ka::Particle* particle, std::vector<ka::Vector2> const& vertices)
{
    return ka::PolyHull(particle, vertices, Fixed(), Fixed(1), nullptr, nullptr, Fixed(2));
}

TEST(PolyHull, SquareHasOneUnitFacePerEdgeEndingAtEachCorner)
{
    ka::Particle particle = ParticleAt(U(10), U(5));
    ka::PolyHull square(&particle, Square(U(1)), Fixed(), Fixed(1), nullptr, nullptr, Fixed(2));
    std::vector<ka::Vector2> const normals = {V2(-U(1), 0), V2(0, -U(1)), V2(U(1), 0), V2(0, U(1))};
    ASSERT_EQ(4u, square.GetFaceNormals().size());
    for (std::size_t i = 0; i < normals.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectRaw(normals[i], square.GetFaceNormals()[i]);
        // Distances are measured from the hull's own centre, so each is 1.0 whatever the particle
        // position; only the projections below add the particle's (10, 5).
        EXPECT_EQ(U(1), square.GetFaceDistances()[i].GetRaw());
    }
    // A newly built hull reports its projection dirty.
    EXPECT_TRUE(square.IsProjectionDirty());
    // x spans 10 ± 1 and y spans 5 ± 1; along (-1, 0) every coordinate is negated, so the ends
    // become -11 and -9 with min and max swapped.
    ExtentCase const extents[] = {
        {"x", square.GetProjectionX(), U(9), U(11)},
        {"y", square.GetProjectionY(), U(4), U(6)},
        {"diagonal-free axis (-1, 0)", square.getProjection(V2(-U(1), 0)), -U(11), -U(9)},
    };
    ExpectExtents(extents);
    // Both read 1.0 for this square, whose sides are 2.0 long.
    EXPECT_EQ(U(1), square.GetWidth().GetRaw());
    EXPECT_EQ(U(1), square.GetHeight().GetRaw());
}

// The spans take in the particle's own position as well as the corners: the triangle's corners lie
// 1 to 3 right of x 10, yet its x span starts at 10, not 11, and a hull with no corners spans just
// the particle, 10 to 10.
TEST(PolyHull, ProjectionAlwaysCoversTheParticle)
{
    ka::Particle particle = ParticleAt(U(10), 0);
    ka::PolyHull triangle = MakePoly(&particle, {V2(U(1), 0), V2(U(3), U(1)), V2(U(1), U(2))});
    ka::PolyHull empty = MakePoly(&particle, {});
    ExtentCase const extents[] = {
        {"triangle right of its particle", triangle.GetProjectionX(), U(10), U(13)},
        {"triangle below its particle", triangle.GetProjectionY(), 0, U(2)},
        {"no corners", empty.GetProjectionX(), U(10), U(10)},
    };
    ExpectExtents(extents);
}

TEST(PolyHull, XProjectionIsCachedUntilTheParticleMovesOrItIsDirty)
{
    ka::Particle particle = ParticleAt(U(10), U(5));
    ka::PolyHull square = MakePoly(&particle, Square(U(1)));
    // The first query computes the span, since a new hull starts dirty.
    EXPECT_EQ(U(9), square.GetProjectionX().min.GetRaw());

    // With both flags cleared, moving the particle to x 20 leaves GetProjectionX on its stored
    // span from x 10, while getProjection along (1, 0) works from the current position each time.
    square.SetProjectionDirty(false);
    particle.m_bMoved = false;
    particle.m_vPosition = V3(U(20), U(5), 0);
    EXPECT_EQ(U(9), square.GetProjectionX().min.GetRaw());  // still cached
    EXPECT_EQ(U(19), square.getProjection(V2(U(1), 0)).min.GetRaw());

    // Either flag is enough to recompute: m_bMoved here, and the dirty flag for the move to x 30
    // below.
    particle.m_bMoved = true;
    EXPECT_EQ(U(19), square.GetProjectionX().min.GetRaw());
    particle.m_bMoved = false;
    particle.m_vPosition = V3(U(30), U(5), 0);
    square.SetProjectionDirty(true);
    EXPECT_EQ(U(29), square.GetProjectionX().min.GetRaw());
    EXPECT_TRUE(square.IsProjectionDirty());  // the pool clears it, not the query
}

// Face tests derive from the device fixture of TempDeviceRoot and read PlatformControl's debug
// lines afterward.
class PolyHullFaces : public testsupport::DeviceTest {
};

TEST_F(PolyHullFaces, DistancesAreMeasuredFromTheCentreGiven)
{
    ka::Particle particle;
    ka::PolyHull square = MakePoly(&particle, Square(U(1)));
    std::vector<ka::Vector2> points = Square(U(1));
    // With the centre at (1, 0), the left edge at x -1 is 2 away, the edges at y -1 and y 1 are 1
    // away, and the right edge at x 1 passes through the centre, giving 0.
    square.ConvertPointsToExtents(points, V2(U(1), 0));
    std::vector<std::int32_t> const distances = {U(2), U(1), 0, U(1)};
    ASSERT_EQ(distances.size(), square.GetFaceDistances().size());
    for (std::size_t i = 0; i < distances.size(); ++i) {
        EXPECT_EQ(distances[i], square.GetFaceDistances()[i].GetRaw());
    }

    // An edge of no length gets a zero normal, without a failed check.
    std::vector<ka::Vector2> repeated = {V2(0, 0), V2(U(2), 0), V2(U(2), 0)};
    // The third corner repeats the second, so face 2, the edge ending at it, has no length.
    square.ConvertPointsToExtents(repeated, ka::Vector2());
    ASSERT_EQ(3u, square.GetFaceNormals().size());
    ExpectRaw(V2(0, 0), square.GetFaceNormals()[2]);
    // ConvertPointsToExtents logs nothing here; the dropped-corner line in the next test comes
    // from construction.
    EXPECT_TRUE(PlatformControl::GetDebugLines().empty());
}

TEST_F(PolyHullFaces, RepeatedCornersAreDroppedWithALine)
{
    ka::Particle particle;
    std::vector<ka::Vector2> corners = Square(U(1));
    ka::Vector2 const second = corners[1];
    ka::Vector2 const first = corners[0];
    // Corner 1 is duplicated in place and corner 0 is appended after the last, where it repeats
    // the first across the wrap, giving 6 corners of which 2 are repeats; construction keeps 4 and
    // logs one line naming both counts.
    corners.insert(corners.begin() + 1, second);
    corners.push_back(first);
    ka::PolyHull square = MakePoly(&particle, corners);
    ASSERT_EQ(4u, square.GetVertices().size());
    // Face 1 is still the edge at y -1, so the repeats are gone before the faces are built.
    ExpectRaw(V2(0, -U(1)), square.GetFaceNormals()[1]);
    std::vector<std::string> const lines = PlatformControl::GetDebugLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("2 repeated corners dropped from a polygon of 6"));
}

TEST(PolyHull, RayReportsTheFirstCrossedEdgeInCornerOrder)
{
    ka::Particle particle = ParticleAt(U(10), U(10));
    ka::PolyHull square = MakePoly(&particle, Square(U(2)));  // edges: top, right, bottom, left
    // The square spans 8 to 12 in both axes; the first crossed edge in corner order is reported,
    // not the one nearest the origin, so both horizontal rays answer the right edge at x 12 and
    // the downward one the top edge at y 8.
    RayCase const cases[] = {
        {"left to right: the right edge comes first", V3(0, U(10), 0), V3(U(16), U(10), 0), true,
         V3(U(12), U(10), 0)},
        {"right to left", V3(U(16), U(10), 0), V3(0, U(10), 0), true, V3(U(12), U(10), 0)},
        {"downward: the top edge", V3(U(10), 0, 0), V3(U(10), U(16), 0), true, V3(U(10), U(8), 0)},
        {"z kept out of the depth band", V3(0, U(10), U(5)), V3(U(16), U(10), U(5)), false, V3(0, 0, 0)},
        {"wholly inside crosses no edge", V3(U(9), U(9), 0), V3(U(11), U(11), 0), false, V3(0, 0, 0)},
        {"outside the box", V3(0, U(20), 0), V3(U(20), U(20), 0), false, V3(0, 0, 0)},
        {"stops short", V3(0, U(10), 0), V3(U(7), U(10), 0), false, V3(0, 0, 0)},
    };
    ExpectRays(square, cases);

    ka::Vector3 untouched = V3(7, 7, 7);
    // Unlike LineIntersect below, a miss here does not write the output point.
    EXPECT_FALSE(square.intersectsRay(V3(U(9), U(9), 0), V3(U(11), U(11), 0), untouched));
    ExpectRaw(V3(7, 7, 7), untouched);
}

TEST(PolyHull, RayBoxIsMadeAtTheFirstRayTestAndStays)
{
    ka::Particle particle = ParticleAt(U(10), U(10));
    ka::PolyHull square = MakePoly(&particle, Square(U(2)));
    // Before any ray test the box still holds its initial value.
    ExpectRaw(V3(1, 1, 1), square.GetBoundingMinimum());

    ka::Vector3 hit;
    EXPECT_TRUE(square.intersectsRay(V3(0, U(10), 0), V3(U(16), U(10), 0), hit));
    // The first ray test sets the box to the position 10 ± 2 in x and y, and to -1 to 1 in z.
    ExpectRaw(V3(U(8), U(8), -U(1)), square.GetBoundingMinimum());
    ExpectRaw(V3(U(12), U(12), U(1)), square.GetBoundingMaximum());

    // After the particle moves to x 50 the box is not rebuilt, so a ray through the new position
    // is judged against the old box at 8 to 12 and misses.
    particle.m_vPosition = V3(U(50), U(10), 0);
    EXPECT_FALSE(square.intersectsRay(V3(U(40), U(10), 0), V3(U(60), U(10), 0), hit));
    ExpectRaw(V3(U(8), U(8), -U(1)), square.GetBoundingMinimum());
}

TEST(PolyHull, RayBoxHoldsEveryCorner)
{
    // A corner far from the centre: a ray through it must reach the edges.
    ka::Particle particle = ParticleAt(0, 0);
    // The box spans -3 to 6 in both x and y, taking each corner's extreme; the ray at x 4 from y
    // -5 to -1 crosses the edge at y -3 inside it.
    ka::PolyHull triangle = MakePoly(&particle, {V2(-U(3), -U(3)), V2(U(6), -U(3)), V2(-U(3), U(6))});
    RayCase const cases[] = {
        {"through the corner at (6, -3)", V3(U(4), -U(5), 0), V3(U(4), -U(1), 0), true, V3(U(4), -U(3), 0)},
    };
    ExpectRays(triangle, cases);
    ExpectRaw(V3(-U(3), -U(3), -U(1)), triangle.GetBoundingMinimum());
    ExpectRaw(V3(U(6), U(6), U(1)), triangle.GetBoundingMaximum());
}

TEST(PolyHull, LineIntersectFindsCrossingsOfSegments)
{
    struct LineCase {
        char const* label;
        ka::Vector2 a1, a2, b1, b2;
        bool crosses;
        ka::Vector2 out;
    };
    // Collinear segments count as crossing and report the middle of the first segment: 1 for 0 to
    // 2, and 0.5, raw 0x8000, for 0 to 1, even when the two do not overlap.
    LineCase const cases[] = {
        {"crossing diagonals", V2(0, 0), V2(U(2), U(2)), V2(0, U(2)), V2(U(2), 0), true, V2(U(1), U(1))},
        {"parallel", V2(0, 0), V2(U(1), 0), V2(0, U(1)), V2(U(1), U(1)), false, V2(0, 0)},
        {"one line: middle of the first", V2(0, 0), V2(U(2), 0), V2(U(1), 0), V2(U(3), 0), true, V2(U(1), 0)},
        {"one line, apart: still the middle", V2(0, 0), V2(U(1), 0), V2(U(5), 0), V2(U(6), 0), true,
         V2(0x8000, 0)},
        {"lines cross beyond both ends", V2(0, 0), V2(U(1), U(1)), V2(U(3), 0), V2(U(2), U(1)), false, V2(0, 0)},
        {"crossing at an end", V2(0, 0), V2(U(2), 0), V2(U(2), -U(1)), V2(U(2), U(1)), true, V2(U(2), 0)},
    };
    ka::Particle particle;
    ka::PolyHull hull = MakePoly(&particle, Square(U(1)));
    for (LineCase c : cases) {
        SCOPED_TRACE(c.label);
        // Each case seeds out at raw (7, 7); the expected zero on every false case shows
        // LineIntersect writes the output even when it reports no crossing.
        ka::Vector2 out = V2(7, 7);
        EXPECT_EQ(c.crosses, hull.LineIntersect(c.a1, c.a2, c.b1, c.b2, out));
        ExpectRaw(c.out, out);
    }
}

// Unit shapes (polygon square, 2 x 2 boxes, radius 1 circle) of which the
// first stands at x 0 and the second at a chosen x.
struct Shapes {
    explicit Shapes(std::int32_t secondX)
        : first(ParticleAt(0, 0))
        , second(ParticleAt(secondX, 0))
        , poly0(MakePoly(&first, Square(U(1))))
        , poly1(MakePoly(&second, Square(U(1))))
        , box0(&first, Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(2))
        , box1(&second, Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(2))
        , turned0(&first, Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(2))
        , circle0(&first, Fixed(1), Fixed(), Fixed(), nullptr, nullptr, Fixed(2))
        , circle1(&second, Fixed(1), Fixed(), Fixed(), nullptr, nullptr, Fixed(2))
    {
    }
    // The particles are declared before the hulls, so member order builds them first and every
    // hull's particle pointer is valid when that hull is constructed.
    ka::Particle first;
    ka::Particle second;
    ka::PolyHull poly0;
    ka::PolyHull poly1;
    ka::RectangleHull box0;
    ka::RectangleHull box1;
    ka::RotateRectHull turned0;
    ka::CircleHull circle0;
    ka::CircleHull circle1;
};

TEST(PolyHull, PairTestsSeparateTheHullWhoseCollideRuns)
{
    // The dispatch case calls poly1 with poly0 as an AbstractHull and expects the result of
    // poly0.collide(poly1), so the hull passed in is the one moved out.
    struct PairCase {
        char const* label;
        ka::CollisionInfo (*collide)(Shapes&);
        std::int32_t secondX;
        bool collided;
        std::int32_t normalX;  // normal (normalX, 0, 0) moves the first hull out by depth
        std::int32_t depth;
    };
    // With the second shape at 1.5, raw 0x18000, the 2.0-wide shapes span -1 to 1 and 0.5 to 2.5,
    // overlapping by 0.5; normal times depth is -0.5 in every colliding case, moving the first
    // shape left. At 2 the shapes only touch and at 3 they are apart, and neither counts as a
    // collision.
    PairCase const cases[] = {
        {"polygon, polygon", [](Shapes& s) { return s.poly0.collide(s.poly1); }, 0x18000, true, -U(1), 0x8000},
        {"polygon, circle", [](Shapes& s) { return s.poly0.collide(s.circle1); }, 0x18000, true, U(1), -0x8000},
        {"circle, polygon", [](Shapes& s) { return s.circle0.collide(s.poly1); }, 0x18000, true, -U(1), 0x8000},
        {"polygon, box", [](Shapes& s) { return s.poly0.collide(s.box1); }, 0x18000, true, -U(1), 0x8000},
        {"box, polygon", [](Shapes& s) { return s.box0.collide(s.poly1); }, 0x18000, true, U(1), -0x8000},
        {"turned box, polygon", [](Shapes& s) { return s.turned0.collide(s.poly1); }, 0x18000, true, U(1),
         -0x8000},
        {"polygon, polygon through dispatch",
         [](Shapes& s) { return s.poly1.collide(static_cast<ka::AbstractHull&>(s.poly0)); }, 0x18000, true, -U(1),
         0x8000},
        {"polygon, polygon touching", [](Shapes& s) { return s.poly0.collide(s.poly1); }, U(2), false, 0, 0},
        {"polygon, circle touching", [](Shapes& s) { return s.poly0.collide(s.circle1); }, U(2), false, 0, 0},
        {"box, polygon apart", [](Shapes& s) { return s.box0.collide(s.poly1); }, U(3), false, 0, 0},
        {"turned box, polygon apart", [](Shapes& s) { return s.turned0.collide(s.poly1); }, U(3), false, 0, 0},
    };
    for (PairCase const& c : cases) {
        SCOPED_TRACE(c.label);
        Shapes shapes(c.secondX);
        ka::CollisionInfo const info = c.collide(shapes);
        EXPECT_EQ(c.collided, info.m_bCollided);
        if (c.collided) {
            ExpectRaw(V3(c.normalX, 0, 0), info.m_vNormal);
            EXPECT_EQ(c.depth, info.m_rDepth.GetRaw());
        }
        // Every result is tagged ShapeTest, whether or not the shapes met.
        EXPECT_EQ(ka::InteractionType::ShapeTest, info.m_eType);
    }
}

// A polygon with no corners reports no contact even against a circle and another empty polygon
// sharing its particle, and no ray hit either.
TEST(PolyHull, PolygonWithoutCornersTouchesNothing)
{
    ka::Particle particle;
    ka::PolyHull empty = MakePoly(&particle, {});
    ka::PolyHull alsoEmpty = MakePoly(&particle, {});
    ka::CircleHull circle(&particle, Fixed(1), Fixed(), Fixed(), nullptr, nullptr, Fixed(2));
    EXPECT_FALSE(empty.collide(circle).m_bCollided);
    EXPECT_FALSE(empty.collide(alsoEmpty).m_bCollided);
    ka::Vector3 hit;
    EXPECT_FALSE(empty.intersectsRay(V3(-U(1), 0, 0), V3(U(1), 0, 0), hit));
}

TEST(PolyHull, WallInAPoolPushesAMovingCircleBack)
{
    ka::PhysicsEngine engine(Fixed(1), 4u);
    ka::CollisionPool walls(engine, 0u, false);
    ka::CollisionPool movers(engine, 0u, false);
    engine.AddPool(&walls);
    engine.AddPool(&movers);
    movers.interactsWith(walls, ka::InteractionType::Resolve);

    ka::Particle wallParticle = ParticleAt(0, 0);
    wallParticle.m_bFixed = true;
    ka::PolyHull wall = MakePoly(&wallParticle, Square(U(1)));
    walls.addHull(&wall);
    // The ball starts at x 1.5 moving -1 per step, with its previous position at 2.5.
    ka::Particle ball = MovingParticle(V3(0x18000, 0, 0), V3(-U(1), 0, 0));
    TestOwner ballOwner;
    ka::CircleHull circle(&ball, Fixed(1), R(0x8000), Fixed(), nullptr, &ballOwner, Fixed(2));
    movers.addHull(&circle);
    engine.AddParticle(&ball);

    engine.step(1);  // integrates to x 0.5, 1.5 into the wall
    // The radius 1 circle at x 0.5 reaches -0.5, 1.5 past the wall's face at x 1; it is pushed
    // back to x 2, where it just touches that face.
    ExpectRaw(V3(U(2), 0, 0), ball.m_vPosition);
    ExpectRaw(V3(0x18000, 0, 0), ball.m_vPreviousPosition);  // leaves at half its speed
    ExpectRaw(V3(0, 0, 0), wallParticle.m_vPosition);
    // Detach the pools before they are destroyed; the engine, declared first, outlives them.
    engine.RemovePool(&walls);
    engine.RemovePool(&movers);
}

TEST(PolyHull, DrawsItsOutlineFromTheLastCorner)
{
    ka::Particle particle = ParticleAt(U(10), U(5), U(3));
    ka::PolyHull square = MakePoly(&particle, Square(U(1)));
    DebugDrawRecorder recorder;
    // Lines start at the last corner, (-1, 1) from the particle, and run through corners 0, 1 and
    // 2 back to it, drawn at z 0 even though the particle stands at z 3.
    square.Draw(ka::Vector2(), 0x00FF0000u);
    std::vector<ka::Vector3> const corners = {V3(U(9), U(6), 0), V3(U(9), U(4), 0), V3(U(11), U(4), 0),
                                              V3(U(11), U(6), 0)};
    ASSERT_EQ(4u, DebugDrawRecorder::Lines().size());
    for (std::size_t i = 0; i < 4u; ++i) {
        SCOPED_TRACE(i);
        ExpectRaw(corners[i], DebugDrawRecorder::Lines()[i].from);
        ExpectRaw(corners[(i + 1u) % 4u], DebugDrawRecorder::Lines()[i].to);
        ExpectRaw(V3(0, U(1), 0), DebugDrawRecorder::Lines()[i].colour);
    }
}

}  // namespace
