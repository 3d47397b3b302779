/*
 * Tests the point-outline shape. AddPoint drops near duplicates, caps the outline at 500 points
 * and grows a bounding box as it goes. The tests also cover the even-odd inside test, moving,
 * union of two outlines, and drawing through OpenGL ES. V scales doubles by 65536 into the shape's
 * Fixed, so every coordinate written here is in whole units. Points are read back by index, and
 * the box through its four getters.
 */
#include "engine/core/Shape.h"

#include "tests/engine/core/PixelGLTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

typedef ka::Shape::Fixed Fixed;

ka::Vector2 V(double x, double y)
{
    // FromScaledDouble takes the already scaled value, so V(1.5, 0) has an x raw value of 98304.
    return ka::Vector2(Fixed::FromScaledDouble(x * 65536.0), Fixed::FromScaledDouble(y * 65536.0));
}

// Shapes are large (500 points); tests keep them on the heap.
std::unique_ptr<ka::Shape> MakeShape(std::vector<ka::Vector2> const& points)
{
    std::unique_ptr<ka::Shape> shape(new ka::Shape());
    for (ka::Vector2 const& point : points) {
        shape->AddPoint(point);
    }
    return shape;
}

std::vector<ka::Vector2> Square(double left, double top, double size)
{
    return {V(left, top), V(left + size, top), V(left + size, top + size), V(left, top + size)};
}

// Compares the box against the Fixed values that V gives for the same doubles, so rounding matches
// on both sides.
void ExpectBox(ka::Shape const& shape, double minX, double minY, double maxX, double maxY)
{
    EXPECT_EQ(shape.GetMinX(), V(minX, 0).x);
    EXPECT_EQ(shape.GetMinY(), V(0, minY).y);
    EXPECT_EQ(shape.GetMaxX(), V(maxX, 0).x);
    EXPECT_EQ(shape.GetMaxY(), V(0, maxY).y);
}

TEST(Shape, DropsPointsWithinTheSeparationOfTheLastInBothAxes)
{
    struct Case {
        double x, y;
        int count;  // after adding
    };
    // A point is dropped only when both axis differences from the last kept point are under 3.0.
    // After (3, 2.9) is dropped, the last kept point is still (3, 0), so (3, 5.9) differs by 5.9
    // in y and is kept.
    Case const steps[] = {
        {0, 0, 1},
        {2, 2, 1},      // both differences under 3.0
        {3, 0, 2},      // |x difference| exactly 3.0 is kept
        {3, 2.9, 2},
        {3, 5.9, 3},
        {0.1, 8.8, 3},  // 2.9 both ways
        {-10, -10, 4},
    };
    ka::Shape shape;
    for (Case const& step : steps) {
        SCOPED_TRACE(testing::Message() << "(" << step.x << ", " << step.y << ")");
        shape.AddPoint(V(step.x, step.y));
        EXPECT_EQ(shape.GetCount(), step.count);
    }
    // Dropped points do not widen the box, so the y maximum is 5.9, not 8.8.
    ExpectBox(shape, -10, -10, 3, 5.9);
}

TEST(Shape, HoldsAtMostFiveHundredPoints)
{
    std::unique_ptr<ka::Shape> shape(new ka::Shape());
    for (int i = 0; i < ka::Shape::kMaxPoints; ++i) {
        // A 50 by 10 grid with spacing 10, so the separation rule drops none of the points.
        shape->AddPoint(V(10.0 * (i % 50), 10.0 * (i / 50)));
    }
    ASSERT_EQ(shape->GetCount(), 500);
    // The 501st point is ignored and leaves the box unchanged.
    shape->AddPoint(V(1000, 1000));
    EXPECT_EQ(shape->GetCount(), 500);
    ExpectBox(*shape, 0, 0, 490, 90);
}

TEST(Shape, TestsPointsByTheEvenOddRuleInsideItsBox)
{
    std::unique_ptr<ka::Shape> square = MakeShape(Square(0, 0, 10));
    // A C open to the right: the notch between x 5 and 20, y 5 and 15 is outside.
    std::unique_ptr<ka::Shape> notched = MakeShape(
        {V(0, 0), V(20, 0), V(20, 5), V(5, 5), V(5, 15), V(20, 15), V(20, 20), V(0, 20)});
    struct Case {
        ka::Shape const* shape;
        double x, y;
        bool inside;
    };
    Case const cases[] = {
        {square.get(), 5, 5, true},
        {square.get(), 15, 5, false},  // outside the box
        {square.get(), 10, 5, true},   // right edge: the crossing lies left of it
        {square.get(), 0, 5, false},   // left edge: the crossing is not strictly left
        {square.get(), 5, 10, true},
        {square.get(), 5, 0, false},
        {notched.get(), 2, 10, true},
        {notched.get(), 10, 10, false},
        {notched.get(), 10, 2, true},
        {notched.get(), 10, 18, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(c.shape->IsPointInShape(V(c.x, c.y)), c.inside);
    }
    // A shape with no points contains nothing.
    EXPECT_FALSE(ka::Shape().IsPointInShape(V(0, 0)));
}

TEST(Shape, MoveShiftsThePointsAndOnlyGrowsTheBox)
{
    std::unique_ptr<ka::Shape> square = MakeShape(Square(0, 0, 10));
    // Move shifts every point by the second argument minus the first. Here that is +5 in x; the
    // next call moves by (1,2)-(3,8) = (-2,-6), turning (5,0) into (3,-6).
    square->Move(V(0, 0), V(5, 0));
    EXPECT_EQ(square->GetPoint(0), V(5, 0));
    EXPECT_EQ(square->GetPoint(2), V(15, 10));
    ExpectBox(*square, 0, 0, 15, 10);
    square->Move(V(3, 8), V(1, 2));
    EXPECT_EQ(square->GetPoint(0), V(3, -6));
    // The box keeps its old minimum x of 0 and maximum x of 15, although the points now span 3 to
    // 13.
    ExpectBox(*square, 0, -6, 15, 10);
}

TEST(Shape, UnionKeepsThePointsOutsideTheOtherShapeThisShapeFirst)
{
    std::unique_ptr<ka::Shape> a = MakeShape(Square(0, 0, 10));
    std::unique_ptr<ka::Shape> disjoint = MakeShape(Square(20, 20, 10));
    // No corner of either square lies inside the other, so all eight are kept, with this shape's
    // four first.
    a->Union(*disjoint);
    ASSERT_EQ(a->GetCount(), 8);
    EXPECT_EQ(a->GetPoint(0), V(0, 0));
    EXPECT_EQ(a->GetPoint(4), V(20, 20));
    ExpectBox(*a, 0, 0, 30, 30);

    std::unique_ptr<ka::Shape> b = MakeShape(Square(0, 0, 10));
    std::unique_ptr<ka::Shape> overlapping = MakeShape(Square(5, 5, 10));
    b->Union(*overlapping);
    // Corners inside the other shape are dropped: (10,10) lies inside the second square and (5,5)
    // inside the first. The rest keep their order, with this shape's points first.
    std::vector<ka::Vector2> const expected = {V(0, 0), V(10, 0), V(0, 10), V(15, 5), V(15, 15), V(5, 15)};
    ASSERT_EQ(b->GetCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(b->GetPoint(static_cast<int>(i)), expected[i]) << "point " << i;
    }
}

TEST(Shape, UnionBeyondFiveHundredPointsKeepsTheFirstFiveHundred)
{
    std::unique_ptr<ka::Shape> left(new ka::Shape());
    std::unique_ptr<ka::Shape> right(new ka::Shape());
    for (int i = 0; i < 300; ++i) {
        left->AddPoint(V(5.0 * i, 0));  // a flat outline holds nothing inside
        right->AddPoint(V(5.0 * i, 100));
    }
    left->Union(*right);
    // Only 200 of the other shape's 300 points fit. They keep their order, so index 499 is that
    // shape's point 199, at x 995.
    ASSERT_EQ(left->GetCount(), 500);
    EXPECT_EQ(left->GetPoint(299), V(1495, 0));
    EXPECT_EQ(left->GetPoint(300), V(0, 100));
    EXPECT_EQ(left->GetPoint(499), V(995, 100));
}

class ShapeDraw : public testsupport::PixelGLTest {};

TEST_F(ShapeDraw, DrawsTheOutlineAsALineLoopAndNothingForOnePoint)
{
    // Full white in 16.16 fixed point, so the drawn lines read back as 255.
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    testsupport::Rgba const white = {255, 255, 255, 255};
    testsupport::Rgba const black = {0, 0, 0, 255};

    std::unique_ptr<ka::Shape> single = MakeShape({V(100.5, 100.5)});
    // A single point draws nothing, so the pixel stays black.
    single->Draw();
    EXPECT_EQ(m_pGL->ReadPixel(100, 100), black);

    // Half-pixel corners put the lines on pixel centres.
    std::unique_ptr<ka::Shape> square = MakeShape(Square(50.5, 50.5, 100));
    square->Draw();
    EXPECT_EQ(m_pGL->ReadPixel(100, 50), white);
    EXPECT_EQ(m_pGL->ReadPixel(150, 100), white);
    EXPECT_EQ(m_pGL->ReadPixel(100, 150), white);
    EXPECT_EQ(m_pGL->ReadPixel(50, 100), white) << "the loop closes back to the first point";
    // The interior stays black, since only the outline is drawn.
    EXPECT_EQ(m_pGL->ReadPixel(100, 100), black);
}

}  // namespace
