/*
 * Checks the colour conversions between HSV and RGB in 16.16 fixed point, and the float form of
 * RGB to HSV. Hue is in degrees, and saturation and value run from 0 to 1.
 */
#include "framework/app/Color.h"

#include <gtest/gtest.h>

namespace {

using ka::Fixed;

ka::Vector3 V(double a, double b, double c)
{
    return ka::Vector3(Fixed(a), Fixed(b), Fixed(c));
}

void ExpectNear(ka::Vector3 const& expected, ka::Vector3 const& actual)
{
    // Two steps of 1/65536, the 16.16 resolution, allow for rounding in the conversion.
    double const tolerance = 2.0 / 65536;
    EXPECT_NEAR(expected.x.ToFloat(), actual.x.ToFloat(), tolerance);
    EXPECT_NEAR(expected.y.ToFloat(), actual.y.ToFloat(), tolerance);
    EXPECT_NEAR(expected.z.ToFloat(), actual.z.ToFloat(), tolerance);
}

TEST(Color, HsvToRgbNormalisesTheHueInPlace)
{
    // hsv_to_rgb also rewrites the hue it was given into 0 to 360: 480 becomes 120, -60 becomes
    // 300 and 720 becomes 0. At zero saturation any hue gives grey at the value.
    struct {
        ka::Vector3 hsv;
        ka::Vector3 rgb;
        double hue;
    } const cases[] = {
        {V(480, 1, 1), V(0, 1, 0), 120},  {V(-60, 1, 1), V(1, 0, 1), 300}, {V(0, 1, 1), V(1, 0, 0), 0},
        {V(30, 1, 1), V(1, 0.5, 0), 30},  {V(240, 1, 0.5), V(0, 0, 0.5), 240},
        {V(720, 0, 0.25), V(0.25, 0.25, 0.25), 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.hsv.x.ToFloat());
        ka::Vector3 hsv = c.hsv;
        ka::Vector3 rgb;
        kafw::color::hsv_to_rgb(hsv, rgb);
        ExpectNear(c.rgb, rgb);
        EXPECT_EQ(Fixed(c.hue), hsv.x);
    }
}

TEST(Color, RgbToHsvInFixedPoint)
{
    struct {
        ka::Vector3 rgb;
        ka::Vector3 hsv;
    } const cases[] = {
        {V(1, 0.5, 0), V(30, 1, 1)},   {V(0, 0, 0), V(0, 0, 0)},      {V(0.5, 0.5, 0.5), V(0, 0, 0.5)},
        {V(0, 0.5, 0), V(120, 1, 0.5)}, {V(0, 0, 1), V(240, 1, 1)},   {V(1, 0, 0.5), V(330, 1, 1)},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rgb.x.ToFloat() << ", " << c.rgb.y.ToFloat() << ", "
                                          << c.rgb.z.ToFloat());
        ka::Vector3 rgb = c.rgb;
        ka::Vector3 hsv;
        kafw::color::rgb_to_hsv(rgb, hsv);
        ExpectNear(c.hsv, hsv);
    }
}

TEST(Color, RgbToHsvInFloatGivesNoHueForGrey)
{
    struct {
        // Grey, black included, has no hue: the float form reports -1 for it.
        float r, g, b, h, s, v;
    } const cases[] = {
        {1, 0, 0, 0, 1, 1}, {0, 0, 1, 240, 1, 1}, {1, 0, 0.5f, 330, 1, 1}, {0.5f, 0.5f, 0.5f, -1, 0, 0.5f},
        {0, 0, 0, -1, 0, 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.r << ", " << c.g << ", " << c.b);
        float h = 0;
        float s = 0;
        float v = 0;
        kafw::color::rgb_to_hsv(c.r, c.g, c.b, &h, &s, &v);
        EXPECT_FLOAT_EQ(c.h, h);
        EXPECT_FLOAT_EQ(c.s, s);
        EXPECT_FLOAT_EQ(c.v, v);
    }
}

}  // namespace
