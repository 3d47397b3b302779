/*
 * Pins the exact 16.16 fixed-point results of 2D vector operations as raw integers, so rounding,
 * truncation and wraparound are checked bit for bit. magnitude switches method at 127 units,
 * preciseMagnitude works in single precision, and division by zero divides by one raw step.
 * normalize multiplies by the reciprocal length and raises an assertion on a zero vector, while
 * safeNormalize refuses one. Sums and products wrap in 32 bits.
 */
#include "engine/core/Vector2.h"

#include "tests/support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using ka::Fixed;

Fixed Raw(std::int32_t raw)
{
    return Fixed::FromRaw(raw);
}

ka::Vector2 RawVector(std::int32_t x, std::int32_t y)
{
    return ka::Vector2(Raw(x), Raw(y));
}

void ExpectRaw(std::int32_t x, std::int32_t y, ka::Vector2 const& v)
{
    EXPECT_EQ(x, v.x.GetRaw());
    EXPECT_EQ(y, v.y.GetRaw());
}

TEST(Vector2, MagnitudeUsesTheRootOfSquaresBelow127AndWholeUnitsAbove)
{
    struct LengthCase {
        char const* label;
        std::int32_t x;
        std::int32_t y;
        std::int32_t expected;
    };
    // Below 127, 126.9 (raw 8316518) comes out one step low at 8316517; from 127 up only whole
    // units count, so 127.5 gives 127, 200.7 gives 200, and -200.5, whose integer part is -201,
    // gives 201.
    LengthCase const cases[] = {
        {"(3, 4)", 0x30000, 0x40000, 0x50000},
        {"(0.5, 0)", 0x8000, 0, 0x8000},
        {"(126.9, 0) small", 8316518, 0, 8316517},
        {"(0, -126.5) small", 0, -0x7e8000, 0x7e8000},
        {"(127.0, 0) whole", 0x7f0000, 0, 0x7f0000},
        {"(127.5, 0) whole", 0x7f8000, 0, 0x7f0000},
        {"(200.7, 0)", 13152665, 0, 0xc80000},
        {"(-200.5, 0) integer part -201", -0xc88000, 0, 0xc90000},
        {"(300.5, 400.5)", 0x12c8000, 0x1908000, 0x1f40000},
    };
    for (LengthCase const& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.expected, RawVector(c.x, c.y).magnitude().GetRaw());
    }
}

TEST(Vector2, PreciseMagnitudeWorksInSinglePrecision)
{
    EXPECT_EQ(0x50000, RawVector(0x30000, 0x40000).preciseMagnitude().GetRaw());
    // The square root of 2 is about 1.414214, and 1.414214 * 65536 = 92681.9, cut to 92681.
    EXPECT_EQ(92681, RawVector(0x10000, 0x10000).preciseMagnitude().GetRaw());
    EXPECT_EQ(32813875, RawVector(0x12c8000, 0x1908000).preciseMagnitude().GetRaw());
}

TEST(Vector2, DivisionByZeroDividesBySmallestStep)
{
    ka::Vector2 v(Fixed(1), Fixed(2));
    v /= Fixed();
    ExpectRaw(0, 0, v);  // 65536.0 and 131072.0 wrap to 0 in 32 bits
    // (3, -4.5) / 1.5 = (2, -3).
    ExpectRaw(0x20000, -0x30000, ka::Vector2(Fixed(3), Raw(-0x48000)) / Raw(0x18000));
}

TEST(Vector2, NormalizeMultipliesByTheReciprocalLength)
{
    // (3, 4) / 5: 0.6 * 65536 = 39321.6 and 0.8 * 65536 = 52428.8, both cut down.
    ExpectRaw(39321, 52428, ka::Vector2(Fixed(3), Fixed(4)).normalize());
    ExpectRaw(0x10000, 0, RawVector(0x8000, 0).normalize());

    ka::Vector2 out(Fixed(7), Fixed(8));
    EXPECT_TRUE(ka::Vector2(Fixed(0), Fixed(-2)).safeNormalize(out));
    ExpectRaw(0, -0x10000, out);
}

TEST(Vector2, SafeNormalizeRefusesZeroLengthAndLeavesOutput)
{
    ka::Vector2 const untouched(Fixed(7), Fixed(8));
    // A one-step vector counts as zero length, since its squared length rounds down to 0 in 16.16.
    ka::Vector2 const zeroLength[] = {ka::Vector2(), RawVector(1, 0)};
    for (ka::Vector2 const& v : zeroLength) {
        SCOPED_TRACE(v.x.GetRaw());
        ka::Vector2 out = untouched;
        EXPECT_FALSE(v.safeNormalize(out));
        EXPECT_EQ(untouched, out);
    }

    // The recorder collects the single assertion failure raised by normalizing a zero vector.
    testsupport::AssertRecorder recorder;
    ka::Vector2().normalize();
    EXPECT_EQ(1u, recorder.Failures().size());
}

TEST(Vector2, ProductsSumsAndDerivedVectors)
{
    ka::Vector2 const a(Fixed(1), Fixed(2));
    ka::Vector2 const b(Fixed(3), Fixed(4));
    // 1 * 3 + 2 * 4 = 11, and the cross product is 1 * 4 - 2 * 3 = -2.
    EXPECT_EQ(0xb0000, a.dot(b).GetRaw());
    EXPECT_EQ(-0x20000, a.cross(b).GetRaw());
    // (1, 2) has squared length 5; for the wrapping case below, 200 * 200 = 40000.0, whose raw
    // 2621440000 wraps to -1673527296.
    EXPECT_EQ(0x50000, a.magnitudeSquared().GetRaw());
    // Each product is cut by itself before the wrapping sum.
    EXPECT_EQ(-1673527296, RawVector(0xc80000, 0).dot(RawVector(0xc80000, 0)).GetRaw());

    // The perpendicular of (1, 0) is (0, -1).
    ExpectRaw(0, -0x10000, ka::Vector2(Fixed(1), Fixed()).perpendicular());
    // project does not divide by the length of b: dot 6.0 times (0, 2.0).
    ExpectRaw(0, 0xc0000, ka::Vector2(Fixed(2), Fixed(3)).project(ka::Vector2(Fixed(), Fixed(2))));

    ka::Vector2 const unitX(Fixed(1), Fixed());
    EXPECT_EQ(0x20000, unitX.distance(unitX).GetRaw());  // the length of the sum
    EXPECT_EQ(0, unitX.separation(unitX).GetRaw());
    // The separation from the origin to (3, 4) is 5.
    EXPECT_EQ(0x50000, ka::Vector2().separation(b).GetRaw());

    ExpectRaw(0x40000, 0x60000, a + b);
    ExpectRaw(-0x20000, -0x20000, a - b);
    // Scaling by 1.5 works from either side.
    ExpectRaw(0x18000, 0x30000, a * Raw(0x18000));
    ExpectRaw(0x18000, 0x30000, Raw(0x18000) * a);
    ExpectRaw(-0x10000, -0x20000, -a);
    ka::Vector2 componentwise = a;
    // Multiplying by a vector works component by component: (1 * 3, 2 * 4).
    componentwise *= b;
    ExpectRaw(0x30000, 0x80000, componentwise);
    // INT32_MAX plus one raw step wraps to INT32_MIN.
    ExpectRaw(INT32_MIN, 0, RawVector(INT32_MAX, 0) + RawVector(1, 0));
    EXPECT_NE(a, b);
}

}  // namespace
