/*
 * Checks the two stealth unit helpers against exact 16.16 results. DegreesOfRadians multiplies the
 * raw radians by the degree factor, and SquaredPixelDistance cuts each axis difference to whole
 * pixels before squaring and summing.
 */
#include "game/stealth/StealthUnits.h"

#include <gtest/gtest.h>

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

Fixed Raw(std::int32_t raw)
{
    return Fixed::FromRaw(raw);
}

TEST(StealthUnits, DegreesAreTheRawProductWith57_2958)
{
    struct Case {
        std::int32_t radians, degrees;  // raw 16.16
    };
    // Rows are raw 16.16 pairs, so 0x10000 is 1 radian, and its result is the raw degree factor
    // itself.
    Case const cases[] = {
        {0, 0},
        {0x10000, 0x394BBB},    // 1 rad: 57.2958
        {0x8000, 1877469},      // 0.5 rad: 28.6479
        {0x3243F, 11796464},    // pi as 16.16: 179.99976
        {-0x1921F, -5898204},   // -pi/2: -89.99945, rounded down
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.radians);
        // The -pi/2 row shows that a negative product lands on the lower raw value rather than
        // rounding toward zero.
        EXPECT_EQ(c.degrees, game::DegreesOfRadians(Raw(c.radians)).GetRaw());
    }
}

TEST(StealthUnits, SquaredPixelDistanceShiftsEachDifferenceThenSquares)
{
    struct Case {
        double ax, ay, bx, by;
        std::uint32_t squared;
    };
    Case const cases[] = {
        {0, 0, 3, 4, 25},
        {10.9, 0, 0, 0, 100},        // fractions cut: 10 pixels
        {0, 0, 0.5, 0, 1},           // -0.5 shifts to -1
        {100, 200, 100, 200, 0},
        {0, 0, 30000, 30000, 1800000000u},
        {-15000, 0, 15000, 0, 900000000u},
        {-16000, -16000, 16000, 16000, 2048000000u},  // near the top of the range
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ax << "," << c.ay << " " << c.bx << "," << c.by);
        // Each double is scaled by 65536 to raw 16.16 before FromScaledDouble.
        ka::Vector2 const a(Fixed::FromScaledDouble(c.ax * 65536.0), Fixed::FromScaledDouble(c.ay * 65536.0));
        ka::Vector2 const b(Fixed::FromScaledDouble(c.bx * 65536.0), Fixed::FromScaledDouble(c.by * 65536.0));
        // The widest row has differences of 32000 on both axes: 2 x 1024000000 = 2048000000, still
        // below 2^31.
        EXPECT_EQ(c.squared, game::SquaredPixelDistance(a, b));
    }
}

}  // namespace
