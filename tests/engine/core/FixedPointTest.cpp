/*
 * Pins the 16.16 fixed-point type ka::Fixed and its math helpers to exact raw results. The tests
 * cover conversions from integers, floats and doubles, 32-bit wrapping sums, products and
 * quotients that round toward minus infinity, division by zero that asserts and saturates, and
 * comparisons of raw words. The trigonometry tests check the quarter-degree sin_table against
 * std::sin, then sin, cos, tan and their reciprocals, taking angles in degrees. sqrt, u64_sqrt,
 * rand_real and atan2, which returns radians, come after. Cases that fire asserts run under an
 * AssertRecorder, which counts the failures.
 */
#include "engine/core/FixedPoint.h"

#include "tests/support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using ka::Fixed;

// Fixed must be exactly one 32-bit raw word and nothing more.
static_assert(sizeof(Fixed) == 4, "16.16 values are the device's 32-bit word");

// Lets cases be written as raw words: 0x10000 is 1.0, 0x8000 is 0.5 and 1 is 2^-16.
Fixed Raw(std::int32_t raw)
{
    return Fixed::FromRaw(raw);
}

// Raw operands and the expected raw result, shared by the product and quotient tables.
struct BinaryCase {
    std::int32_t a;
    std::int32_t b;
    std::int32_t expected;
};

TEST(FixedPoint, ConvertsIntegersFloatsAndIntegerParts)
{
    // An integer becomes its value shifted left by 16: 90 is 0x5a0000.
    EXPECT_EQ(0x5a0000, Fixed(90).GetRaw());
    EXPECT_EQ(-0x10000, Fixed(-1).GetRaw());
    EXPECT_EQ(0, Fixed().GetRaw());
    // Integers beyond the range keep their low 16 bits, as on the device.
    EXPECT_EQ(INT32_MIN, Fixed(32768).GetRaw());

    struct FloatCase {
        float value;
        std::int32_t expected;
    };
    // For example, 0.35 * 65536 is 22937.6 and is kept as 22937. Values past about 32768.0 in
    // either direction clamp to the ends of the range, and NaN gives 0.
    FloatCase const cases[] = {
        {0.35f, 22937},         // truncated, not rounded up
        {-0.35f, -22937},       // truncated toward zero
        {57.29583f, 3754939},   // radians to degrees factor
        {1.0e6f, INT32_MAX},    // saturates
        {-1.0e6f, INT32_MIN},
        {NAN, 0},
    };
    for (FloatCase const& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.expected, Fixed(c.value).GetRaw());
    }
    // The double constructor truncates the same way as the float one.
    EXPECT_EQ(22937, Fixed(0.35).GetRaw());
    // FromScaledDouble takes a value already multiplied by 65536 and only truncates it.
    EXPECT_EQ(22937, Fixed::FromScaledDouble(22937.9).GetRaw());

    // ToInt floors: 0x2ffff is just under 3.0 and gives 2.
    EXPECT_EQ(-1, Raw(-0x8000).ToInt());  // -0.5 rounds toward minus infinity
    EXPECT_EQ(2, Raw(0x2ffff).ToInt());
    // -0x14000 is exactly -1.25, so the float is exact.
    EXPECT_FLOAT_EQ(-1.25f, Raw(-0x14000).ToFloat());
    EXPECT_FLOAT_EQ(1.52587890625e-05f, static_cast<float>(Raw(1)));
}

TEST(FixedPoint, SumsDifferencesAndNegationWrapIn32Bits)
{
    // Raw words wrap: INT32_MAX plus raw 1 is INT32_MIN, and negating INT32_MIN gives INT32_MIN
    // again.
    EXPECT_EQ(INT32_MIN, (Raw(INT32_MAX) + Raw(1)).GetRaw());
    EXPECT_EQ(INT32_MAX, (Raw(INT32_MIN) - Raw(1)).GetRaw());
    EXPECT_EQ(INT32_MIN, (-Raw(INT32_MIN)).GetRaw());
    // 1.0 - 2.5 is -1.5, raw -0x18000.
    EXPECT_EQ(-0x18000, (Fixed(1) - Raw(0x28000)).GetRaw());

    Fixed value(5);
    value += Fixed(2);
    value -= Raw(0x8000);
    // 5 + 2 - 0.5 is 6.5, raw 0x68000.
    EXPECT_EQ(0x68000, value.GetRaw());
}

TEST(FixedPoint, ProductShiftsTheWideProductTowardMinusInfinity)
{
    // Worked example for 200.0 squared: 13107200 * 13107200 shifted right by 16 is 2621440000.
    // That does not fit in a signed 32-bit word and wraps to -1673527296.
    BinaryCase const cases[] = {
        {-1, 0x8000, -1},                  // -1 raw times 0.5 stays -1 raw
        {1, 0x8000, 0},
        {0x18000, 0x20000, 0x30000},       // 1.5 * 2.0
        {-0x18000, 0x20000, -0x30000},
        {-1, 1, -1},
        {0xc80000, 0xc80000, -1673527296}, // 200.0 squared is cut to 32 bits
    };
    for (BinaryCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " * " << c.b);
        EXPECT_EQ(c.expected, (Raw(c.a) * Raw(c.b)).GetRaw());
        // The compound operator must give the same raw word as the binary one.
        Fixed compound = Raw(c.a);
        compound *= Raw(c.b);
        EXPECT_EQ(c.expected, compound.GetRaw());
    }
}

TEST(FixedPoint, QuotientRoundsTowardMinusInfinity)
{
    // 1.0 / 3.0 is 65536 * 65536 / 196608 = 21845.33, giving 0x5555. Its negative, -21845.33,
    // floors to -21846, which is -0x5556. For 0x10000 / 1 the result is 2^32 raw, which keeps only
    // its low 32 bits and so is 0.
    BinaryCase const cases[] = {
        {0x10000, 0x30000, 0x5555},     // 1.0 / 3.0
        {-0x10000, 0x30000, -0x5556},   // -1.0 / 3.0
        {0x10000, -0x30000, -0x5556},
        {-0x10000, -0x30000, 0x5555},
        {0x70000, 0x20000, 0x38000},    // 7.0 / 2.0
        {1, 0x20000, 0},
        {-1, 0x20000, -1},
        {0x10000, 1, 0},                // 2^32 raw is cut to 32 bits
        {INT32_MIN, -1, 0},             // the quotient that overflows 64 bits wraps instead of trapping
    };
    for (BinaryCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(c.expected, (Raw(c.a) / Raw(c.b)).GetRaw());
        Fixed compound = Raw(c.a);
        compound /= Raw(c.b);
        EXPECT_EQ(c.expected, compound.GetRaw());
    }
}

TEST(FixedPoint, DivisionByZeroAssertsAndSaturates)
{
    // The recorder collects each assertion failure raised while it lives, so the three divisions
    // by zero can be counted.
    testsupport::AssertRecorder recorder;
    EXPECT_EQ(INT32_MAX, (Fixed(1) / Fixed()).GetRaw());
    EXPECT_EQ(INT32_MIN, (Fixed(-3) / Fixed()).GetRaw());
    // Zero over zero gives 0. Otherwise the sign of the dividend picks the saturated end.
    EXPECT_EQ(0, (Fixed() / Fixed()).GetRaw());
    EXPECT_EQ(3u, recorder.Failures().size());
}

TEST(FixedPoint, ComparesRawValues)
{
    EXPECT_TRUE(Raw(-1) < Fixed());
    EXPECT_TRUE(Fixed(2) > Raw(0x1ffff));
    EXPECT_TRUE(Fixed(1) == Raw(0x10000));
    EXPECT_TRUE(Fixed(1) != Raw(0x10001));
    // The int operand compares as the value 1.0.
    EXPECT_TRUE(Fixed(1) <= 1);
    // Raw words compare as signed values, so the most negative word is the smallest.
    EXPECT_TRUE(Raw(INT32_MIN) <= Raw(INT32_MAX));
}

TEST(FixedPoint, SineTableHoldsQuarterDegreesRounded)
{
    // Entry i is sin(i/4 degrees) * 65536, rounded half up, so the 360 entries span 0 to 89.75
    // degrees. Entry 1 is sin(0.25 degrees) * 65536 = 285.95, giving 286. Entry 359 is 65535.38,
    // giving 65535.
    for (int i = 0; i < 360; ++i) {
        SCOPED_TRACE(i);
        double const exact = std::sin(i * 0.25 * M_PI / 180.0) * 65536.0;
        EXPECT_EQ(static_cast<long>(std::floor(exact + 0.5)), ka::sin_table[i]);
    }
    EXPECT_EQ(286, ka::sin_table[1]);
    EXPECT_EQ(65535, ka::sin_table[359]);
}

TEST(FixedPoint, SineFollowsTheTableAndItsSymmetries)
{
    struct SineCase {
        char const* label;
        std::int32_t angle;
        std::int32_t expected;
    };
    // 0x1999 is about 0.1 degrees, or 0.4 of the first quarter-degree step, so interpolating from
    // 0 toward 286 gives 114. Angles reduce by whole turns, and 180 to 360 degrees negates 0 to
    // 180. -32768 plus 91 turns is -8 degrees, sin -0.13917, raw -9121; -32408 is one turn above
    // it and gives the same result.
    SineCase const cases[] = {
        {"0", 0, 0},
        {"0.1 interpolated", 0x1999, 114},
        {"0.5", 0x8000, 572},
        {"12.345", 0xc5851, 14011},
        {"30", 0x1e0000, 0x8000},
        {"45", 0x2d0000, 0xb505},
        {"89.9 against 1.0 after the last entry", 0x59e666, 65535},
        {"90", 0x5a0000, 0x10000},
        {"100 mirrors 80", 0x640000, 64540},
        {"150", 0x960000, 0x8000},
        {"180", 0xb40000, 0},
        {"200.25", 0xc84000, -22683},
        {"270", 0x10e0000, -0x10000},
        {"360", 0x1680000, 0},
        {"390", 0x1860000, 0x8000},
        {"720.5", 0x2d08000, 572},
        {"-30", -0x1e0000, -0x8000},
        {"-45", -0x2d0000, -0xb505},
        {"-32768 taken one turn up", INT32_MIN, -9121},
        {"-32408", -0x7e980000, -9121},
    };
    for (SineCase const& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.expected, ka::sin(Raw(c.angle)).GetRaw());
    }
}

TEST(FixedPoint, CosineTangentAndReciprocalsBuildOnSine)
{
    // cos 60 degrees is 0.5, raw 0x8000.
    EXPECT_EQ(0x8000, ka::cos(Fixed(60)).GetRaw());
    EXPECT_EQ(0x10000, ka::cos(Fixed()).GetRaw());
    // The + 90.0 wraps near the top of the range: cos(32767.0) is sin(-32679.0).
    EXPECT_EQ(ka::sin(Fixed(-32679)).GetRaw(), ka::cos(Fixed(32767)).GetRaw());
    // -32679 plus 91 turns is 81 degrees; sin 81 degrees is 0.98769, raw 64729.
    EXPECT_EQ(64729, ka::cos(Fixed(32767)).GetRaw());

    EXPECT_EQ(0x10000, ka::tan(Fixed(45)).GetRaw());
    EXPECT_EQ(-0x10000, ka::tan(Fixed(-45)).GetRaw());
    // sec 60 and csc 30 are both 1 / 0.5, which is 2.0.
    EXPECT_EQ(0x20000, ka::sec(Fixed(60)).GetRaw());
    EXPECT_EQ(0x20000, ka::csc(Fixed(30)).GetRaw());
    EXPECT_EQ(0x10000, ka::cot(Fixed(45)).GetRaw());
}

TEST(FixedPoint, TangentAtNinetyDegreesAsserts)
{
    // Each call asserts once and gives INT32_MAX, the result of a positive division by zero.
    testsupport::AssertRecorder recorder;
    EXPECT_EQ(INT32_MAX, ka::tan(Fixed(90)).GetRaw());
    EXPECT_EQ(INT32_MAX, ka::csc(Fixed(0)).GetRaw());
    EXPECT_EQ(2u, recorder.Failures().size());
}

TEST(FixedPoint, SquareRootRoundsDown)
{
    struct RootCase {
        std::int32_t value;
        std::int32_t expected;
    };
    // Roots are rounded down. The root of 2.0 is 1.41421 * 65536 = 92681.9, giving 92681. Raw 1 is
    // 2^-16, whose root is 2^-8, raw 256.
    RootCase const cases[] = {
        {0, 0},
        {0x10000, 0x10000},
        {0x20000, 92681},       // 1.4141998291015625
        {0x40000, 0x20000},
        {0x8000, 46340},        // 0.70709228515625
        {INT32_MAX, 11863283},  // 181.01933288574219
        {-0x10000, 16777087},   // read as unsigned: the root of 65535.0
        {1, 256},
    };
    for (RootCase const& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.expected, ka::sqrt(Raw(c.value)).GetRaw());
    }
}

TEST(FixedPoint, U64RootIsTheRootOrOneMore)
{
    struct U64Case {
        std::uint64_t value;
        std::uint32_t expected;
    };
    // The result is the floor root or one more, and the cases pin which: 3 gives 2 and 8 gives 3,
    // where the floors are 1 and 2, while 15 gives its floor, 3.
    U64Case const cases[] = {
        {0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {8, 3}, {15, 3}, {250000, 500},
        {(1ull << 33) - 1u, 92681},
        // Beyond what callers pass: still a root, without dividing by zero.
        {1ull << 33, 92681},
        {1ull << 40, 1u << 20},
        {~0ull, 0xffffffffu},
        {1000000000000000000ull, 1000000000u},
    };
    for (U64Case const& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.expected, ka::u64_sqrt(c.value));
    }
}

TEST(FixedPoint, RandRealScalesTheNextRandValueIntoTheRange)
{
    struct RangeCase {
        std::int32_t low;
        std::int32_t high;
    };
    RangeCase const cases[] = {
        {0, 0x10000},
        {0x50000, 0x90000},
        {-0x20000, 0x30000},
        {0x30000, 0x10000},  // a reversed range counts down from low
        {0x8000, 0x8000},
    };
    for (RangeCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " .. " << c.high);
        for (unsigned seed = 1; seed < 40; ++seed) {
            std::srand(seed);
            // The expected value is built from the same first rand() value that rand_real will
            // draw after reseeding below.
            int const next = std::rand();
            // rand() as float, times 2^-15, truncated: 0 to 65536.
            std::int64_t const r = static_cast<std::int64_t>(static_cast<double>(static_cast<float>(next)) / 32768.0);
            // Example: low 5.0, high 9.0 and r 0x8000 (0.5) give 0x50000 + (0x8000 * 0x40000 >>
            // 16) = 7.0. When high is below low the difference is negative, so results count down
            // from low.
            std::int32_t const expected = c.low + static_cast<std::int32_t>((r * (c.high - c.low)) >> 16);
            // Reseeding puts rand back so rand_real draws the same value used for the expected
            // result.
            std::srand(seed);
            EXPECT_EQ(expected, ka::rand_real(Raw(c.low), Raw(c.high)).GetRaw());
        }
    }
}

TEST(FixedPoint, Atan2GivesRadiansTruncatedTowardZero)
{
    struct AngleCase {
        std::int32_t y;
        std::int32_t x;
        std::int32_t expected;
    };
    // Results are truncated toward zero: pi/2 * 65536 is 102943.7, giving 102943, and -3pi/4 is
    // -154415.2, giving -154415.
    AngleCase const cases[] = {
        {0x10000, 0, 102943},         // 1.5707855224609375
        {0, -0x10000, 205887},        // 3.1415863037109375
        {0, 0x10000, 0},
        {-0x10000, 0, -102943},
        {0x10000, 0x10000, 51471},
        {-0x10000, -0x10000, -154415},
        {0x8000, -0x20000, 189832},
    };
    for (AngleCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " x " << c.x);
        EXPECT_EQ(c.expected, ka::atan2(Raw(c.y), Raw(c.x)).GetRaw());
    }
}

}  // namespace
