/*
 * Tests RectAnimation's default state, its point test and its drawing. ContainsPoint, GetLeft and
 * GetTop treat the position as the centre of the box, using the size that is current when they are
 * called. The drawing tests clear the screen to blue, set a screen projection with source-alpha
 * blending, and read pixels to see what each draw covered.
 */
#include "engine/graphics2d/RectAnimation.h"

#include "tests/engine/graphics2d/ScreenGLTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using ka::Fixed;

TEST(RectAnimation, StartsBlackOpaqueFilledAndVisible)
{
    ka::RectAnimation rect(Fixed(10), Fixed(4));
    EXPECT_EQ(ka::Vector3(), rect.GetColor());
    EXPECT_EQ(Fixed(1), rect.GetAlpha());
    EXPECT_EQ(Fixed(10), rect.GetWidth());
    EXPECT_EQ(Fixed(4), rect.GetHeight());
    EXPECT_FALSE(rect.IsOutline());
    EXPECT_TRUE(rect.IsVisible());
    EXPECT_EQ(ka::Vector3(), rect.GetPosition());
}

TEST(RectAnimation, ContainsPointIncludesTheEdges)
{
    // A 10 x 10 box centred at the origin reaches 5 on each side, edges included; one raw unit
    // beyond an edge falls outside.
    ka::RectAnimation rect(Fixed(10), Fixed(10));
    struct {
        Fixed x, y;
        bool inside;
    } const cases[] = {
        {Fixed(5), Fixed(5), true},
        {Fixed(-5), Fixed(-5), true},
        {Fixed(0), Fixed(0), true},
        {Fixed(5) + Fixed::FromRaw(1), Fixed(0), false},
        {Fixed(0), Fixed(-5) - Fixed::FromRaw(1), false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x.ToFloat() << ", " << c.y.ToFloat());
        EXPECT_EQ(c.inside, rect.ContainsPoint(ka::Vector2(c.x, c.y)));
    }

    // The box follows the position and size as they are when asked.
    rect.SetPosition(ka::Vector3(Fixed(100), Fixed(50), Fixed(3)));
    // Half of 21 is 10.5, so the left edge is 100 - 10.5 = 89.5, written as 89 plus raw 0x8000;
    // the top edge is 50 - 5 = 45.
    rect.SetWidth(Fixed(21));  // half 10.5
    EXPECT_TRUE(rect.ContainsPoint(ka::Vector2(Fixed(110) + Fixed::FromRaw(0x8000), Fixed(55))));
    EXPECT_FALSE(rect.ContainsPoint(ka::Vector2(Fixed(5), Fixed(5))));
    EXPECT_EQ(Fixed(89) + Fixed::FromRaw(0x8000), rect.GetLeft());
    EXPECT_EQ(Fixed(45), rect.GetTop());
}

class RectAnimationDrawTest : public gltest::ScreenGLTest {
protected:
    void SetUp() override
    {
        ScreenGLTest::SetUp();
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ApplyScreenProjection();
        // Texturing and depth testing are off so that the rectangle's colour alone decides each
        // pixel.
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
};

TEST_F(RectAnimationDrawTest, FilledRectangleCoversItsBoxInItsColourAndAlpha)
{
    // A 40 x 20 box centred at (100, 60) spans x 80 to 120 and y 50 to 70, so (81, 51) lies inside
    // while (79, 60) and (100, 71) lie outside.
    ka::RectAnimation rect(Fixed(40), Fixed(20));
    rect.SetPosition(ka::Vector3(Fixed(100), Fixed(60), Fixed()));
    rect.SetColor(ka::Vector3(Fixed(1), Fixed(), Fixed()));
    rect.Draw();
    EXPECT_EQ((testsupport::Rgba{255, 0, 0, 255}), ReadPixel(100, 60));
    EXPECT_EQ((testsupport::Rgba{255, 0, 0, 255}), ReadPixel(81, 51));
    EXPECT_EQ((testsupport::Rgba{0, 0, 255, 255}), ReadPixel(79, 60));
    EXPECT_EQ((testsupport::Rgba{0, 0, 255, 255}), ReadPixel(100, 71));

    // Green at half alpha over red blends to about 127 in both channels.
    rect.SetAlpha(Fixed::FromRaw(0x8000));
    rect.SetColor(ka::Vector3(Fixed(), Fixed(1), Fixed()));
    rect.Draw();
    testsupport::Rgba const mixed = ReadPixel(100, 60);
    EXPECT_NEAR(127, mixed.r, 1);
    EXPECT_NEAR(127, mixed.g, 1);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(RectAnimationDrawTest, OutlineDrawsOnlyTheBorderAndHiddenDrawsNothing)
{
    ka::RectAnimation rect(Fixed(40), Fixed(20));
    rect.SetPosition(ka::Vector3(Fixed(100), Fixed(60), Fixed()));
    rect.SetColor(ka::Vector3(Fixed(1), Fixed(1), Fixed(1)));
    rect.SetOutline(true);
    // The border runs along x 80 and 120 and y 50 and 70.
    rect.SetLineWidth(Fixed(1));
    rect.Draw();
    testsupport::Rgba const white{255, 255, 255, 255};
    EXPECT_EQ((testsupport::Rgba{0, 0, 255, 255}), ReadPixel(100, 60)) << "the inside stays";
    // A line on a pixel boundary lights the row (column) on either side of it.
    EXPECT_TRUE(ReadPixel(100, 49) == white || ReadPixel(100, 50) == white) << "top edge";
    EXPECT_TRUE(ReadPixel(79, 60) == white || ReadPixel(80, 60) == white) << "left edge";
    EXPECT_TRUE(ReadPixel(100, 69) == white || ReadPixel(100, 70) == white) << "bottom edge";

    glClear(GL_COLOR_BUFFER_BIT);
    rect.SetOutline(false);
    // Both switches are changed so that a hidden filled rectangle is shown to draw nothing.
    rect.SetVisible(false);
    rect.Draw();
    EXPECT_EQ((testsupport::Rgba{0, 0, 255, 255}), ReadPixel(100, 60));
}

}  // namespace
