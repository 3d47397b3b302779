/*
 * Checks ka::Vector3's 16.16 fixed-point arithmetic by comparing raw component words, so each
 * expectation pins the exact truncation rather than an approximate float. Two helpers build values
 * from raw words and compare all three components at once. The tests cover length, construction
 * from a Vector2, cross and dot products, projection, division, normalisation, distances and the
 * arithmetic operators.
 */
#include "engine/core/Vector3.h"

#include "tests/support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using ka::Fixed;

// One whole unit is 0x10000, so Raw(0x8000) is 0.5 and Raw(-5) is a tiny negative fraction.
Fixed Raw(std::int32_t raw)
{
    return Fixed::FromRaw(raw);
}

void ExpectRaw(std::int32_t x, std::int32_t y, std::int32_t z, ka::Vector3 const& v)
{
    EXPECT_EQ(x, v.x.GetRaw());
    EXPECT_EQ(y, v.y.GetRaw());
    EXPECT_EQ(z, v.z.GetRaw());
}

TEST(Vector3, MagnitudeUsesTheRootOfSquaresBelow40AndWholeUnitsAbove)
{
    struct LengthCase {
        char const* label;
        ka::Vector3 v;
        std::int32_t expected;
    };
    // While every component stays below 40 in size, the length is the fixed-point root of the
    // summed squares, so the root of 2700 is about 51.96 (raw 3405350). Past that only integer
    // parts count: 40.5 gives 40, and -40.5, whose integer part rounds down to -41, gives 41.
    LengthCase const cases[] = {
        {"(30, 30, 30) small", ka::Vector3(Fixed(30), Fixed(30), Fixed(30)), 3405350},
        {"(39.5, 0, 0) small", ka::Vector3(Raw(0x278000), Fixed(), Fixed()), 0x278000},
        {"(40.5, 0, 0) whole", ka::Vector3(Raw(0x288000), Fixed(), Fixed()), 0x280000},
        {"(41, 0, 0) whole", ka::Vector3(Fixed(41), Fixed(), Fixed()), 0x290000},
        {"(0, 0, -40.5) integer part -41", ka::Vector3(Fixed(), Fixed(), Raw(-0x288000)), 0x290000},
        {"(1, 2, 2)", ka::Vector3(Fixed(1), Fixed(2), Fixed(2)), 0x30000},
        {"(100, 200, 200)", ka::Vector3(Fixed(100), Fixed(200), Fixed(200)), 0x12c0000},
    };
    for (LengthCase const& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.expected, c.v.magnitude().GetRaw());
    }
    // On an exact case the precise form agrees with magnitude: 1 + 4 + 4 = 9, whose root is 3.
    EXPECT_EQ(0x30000, ka::Vector3(Fixed(1), Fixed(2), Fixed(2)).preciseMagnitude().GetRaw());
}

TEST(Vector3, BuildsFromAVector2)
{
    ka::Vector2 const flat(Fixed(3), Raw(-5));
    ExpectRaw(0x30000, -5, 0, ka::Vector3(flat));
    ExpectRaw(0x30000, -5, 0x70000, ka::Vector3(flat, Fixed(7)));
}

TEST(Vector3, CrossDotAndProjection)
{
    ExpectRaw(0, 0, 0x10000, ka::Vector3(Fixed(1), Fixed(), Fixed()).cross(ka::Vector3(Fixed(), Fixed(1), Fixed())));
    ka::Vector3 const a(Fixed(2), Fixed(3), Fixed(4));
    ka::Vector3 const b(Fixed(5), Fixed(6), Fixed(7));
    // (3·7 − 4·6, 4·5 − 2·7, 2·6 − 3·5) = (−3, 6, −3), and the dot product is 10 + 18 + 28 = 56.
    ExpectRaw(-0x30000, 0x60000, -0x30000, a.cross(b));
    EXPECT_EQ(0x380000, a.dot(b).GetRaw());
    EXPECT_EQ(0x1c0000, a.dot(ka::Vector2(Fixed(5), Fixed(6))).GetRaw());  // z ignored
    EXPECT_EQ(0x1d0000, a.magnitudeSquared().GetRaw());
    // Projection scales the argument by the dot product without dividing by its squared length:
    // a·b = 6, so the result is 6 × (0, 2, 0) = (0, 12, 0).
    ExpectRaw(0, 0xc0000, 0, a.project(ka::Vector3(Fixed(), Fixed(2), Fixed())));
}

TEST(Vector3, DivisionNormalizationAndDistances)
{
    ka::Vector3 v(Fixed(1), Fixed(2), Fixed(-1));
    // Dividing by zero yields the zero vector rather than trapping.
    v /= Fixed();
    ExpectRaw(0, 0, 0, v);
    ExpectRaw(0x10000, -0x20000, 0x8000, ka::Vector3(Fixed(2), Fixed(-4), Fixed(1)) / Fixed(2));

    // The length is 3 and each component is divided with truncation: 1/3 is raw 21845 and 2/3 is
    // raw 43690.
    ExpectRaw(21845, 43690, 43690, ka::Vector3(Fixed(1), Fixed(2), Fixed(2)).normalize());
    ka::Vector3 out(Fixed(9), Fixed(9), Fixed(9));
    // A zero vector reports false and leaves out exactly as it was.
    EXPECT_FALSE(ka::Vector3().safeNormalize(out));
    ExpectRaw(0x90000, 0x90000, 0x90000, out);
    EXPECT_TRUE(ka::Vector3(Fixed(), Fixed(), Fixed(5)).safeNormalize(out));
    ExpectRaw(0, 0, 0xffff, out);  // 5.0 times the truncated 1/5

    ka::Vector3 const unitZ(Fixed(), Fixed(), Fixed(1));
    // A unit vector's distance to itself is 2 while its separation is 0, so the two calls measure
    // different things.
    EXPECT_EQ(0x20000, unitZ.distance(unitZ).GetRaw());
    EXPECT_EQ(0, unitZ.separation(unitZ).GetRaw());

    ka::Vector3 sum = unitZ + ka::Vector3(Fixed(1), Fixed(), Fixed()) - unitZ * Fixed(3);
    // (0,0,1) + (1,0,0) − (0,0,3) = (1,0,−2); multiplying by a vector then works per component,
    // giving (2,0,−4).
    ExpectRaw(0x10000, 0, -0x20000, sum);
    sum *= ka::Vector3(Fixed(2), Fixed(2), Fixed(2));
    ExpectRaw(0x20000, 0, -0x40000, -(-sum));
    EXPECT_EQ(sum, Fixed(2) * ka::Vector3(Fixed(1), Fixed(), Fixed(-2)));
}

}  // namespace
