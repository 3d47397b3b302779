/*
 * Tests ka::Quaternion arithmetic and construction. It covers the Hamilton product, and axis-angle
 * construction, where the angle is in degrees and halved by an arithmetic shift and the axis is
 * used unnormalised. It checks that Transform and ToMatrix agree and how Inverse, Pure, Conjugate,
 * GetAxis and GetAngle behave. It also covers the rotation between two vectors and the zero-length
 * cases, which must fall back to identity or zero without raising engine assertions.
 */
#include "engine/graphics3d/Quaternion.h"

#include "engine/graphics3d/Matrix4.h"
#include "tests/support/AssertRecorder.h"
#include "tests/engine/graphics3d/Near3D.h"

#include <gtest/gtest.h>

namespace {

using g3test::Fixed;
using g3test::V;

// Compares the four components with exact equality, for results that must be bit-identical rather
// than close.
void ExpectEqual(ka::Quaternion const& expected, ka::Quaternion const& actual)
{
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.z, actual.z);
    EXPECT_EQ(expected.w, actual.w);
}

TEST(Quaternion, IdentityProductsAreExact)
{
    // Arbitrary non-unit raw components show that the identity product is exact whatever the
    // input's length.
    ka::Quaternion const q(Fixed::FromRaw(12345), Fixed::FromRaw(-23456), Fixed::FromRaw(34567), Fixed::FromRaw(-45678));
    ExpectEqual(q, ka::Quaternion() * q);
    ExpectEqual(q, q * ka::Quaternion());
    // A default-constructed quaternion is the identity (0, 0, 0, 1).
    ExpectEqual(ka::Quaternion(Fixed(), Fixed(), Fixed(), Fixed(1)), ka::Quaternion());
}

TEST(Quaternion, ProductFollowsHamiltonsRules)
{
    ka::Quaternion const i(Fixed(1), Fixed(), Fixed(), Fixed());
    ka::Quaternion const j(Fixed(), Fixed(1), Fixed(), Fixed());
    // i times j is k, j times i is minus k, and i times i is minus one.
    ExpectEqual(ka::Quaternion(Fixed(), Fixed(), Fixed(1), Fixed()), i * j);
    ExpectEqual(ka::Quaternion(Fixed(), Fixed(), Fixed(-1), Fixed()), j * i);
    ExpectEqual(ka::Quaternion(Fixed(), Fixed(), Fixed(), Fixed(-1)), i * i);
}

TEST(Quaternion, QuarterTurnAboutYTakesZToX)
{
    ka::Quaternion const q(V(0, 1, 0), Fixed(90));
    // A 90 degree turn is stored as the sine and cosine of 45, so the constructor halves the angle
    // before calling ka::sin and ka::cos.
    ExpectEqual(ka::Quaternion(Fixed(), ka::sin(Fixed(45)), Fixed(), ka::cos(Fixed(45))), q);
    EXPECT_TRUE(g3test::NearRaw(V(1, 0, 0), q.Transform(V(0, 0, 1)), 4));
    ka::Matrix4 m;
    q.ToMatrix(m);
    // ToMatrix puts the image of each basis vector in the matching row. Entries 3, 7, 11, 12, 13
    // and 14 must be zero and entry 15 must be one.
    EXPECT_TRUE(g3test::NearRaw(V(1, 0, 0), m.GetRow(2), 4)) << "row 2 is the image of z";
    EXPECT_TRUE(g3test::NearRaw(q.Transform(V(1, 0, 0)), m.GetRow(0), 4));
    EXPECT_TRUE(g3test::NearRaw(q.Transform(V(0, 1, 0)), m.GetRow(1), 4));
    for (int i : {3, 7, 11, 12, 13, 14}) {
        EXPECT_EQ(Fixed(), m.m[i]) << "m" << i;
    }
    EXPECT_EQ(Fixed(1), m.m[15]);
}

TEST(Quaternion, AxisIsNotNormalisedAndTheAngleIsHalvedByAShift)
{
    ka::Quaternion const doubled(V(2, 0, 0), Fixed(180));
    // With axis (2, 0, 0) at 180 degrees, x is 2 times sin 90, which is 2, and w is cos 90, which
    // is 0. Norm therefore gives 2, showing that the axis is not normalised.
    EXPECT_EQ(Fixed(2), doubled.Norm());

    // An odd negative raw angle halves toward minus infinity. Find a raw
    // angle a where sin(a) and sin(a + raw 1) differ so the two halvings show.
    std::int32_t half = -1000;
    // Walks down from raw -1000 until two neighbouring raw angles have different sines. Only then
    // can the test tell floor halving from halving toward zero. Example: if half stays -1000, raw
    // -2001 shifted right gives -1001, whereas dividing by two would give -1000.
    while (ka::sin(Fixed::FromRaw(half - 1)) == ka::sin(Fixed::FromRaw(half))) {
        --half;
    }
    ka::Quaternion const q(V(1, 0, 0), Fixed::FromRaw(2 * half - 1));
    EXPECT_EQ(ka::sin(Fixed::FromRaw(half - 1)), q.x) << "raw " << 2 * half - 1 << " halves to " << half - 1;
    EXPECT_EQ(ka::cos(Fixed::FromRaw(half - 1)), q.w);

    // The starting components are all 9, so matching a freshly constructed quaternion proves that
    // Set overwrites all four.
    ka::Quaternion set(Fixed(9), Fixed(9), Fixed(9), Fixed(9));
    set.Set(V(0, 0, 1), Fixed(90));
    ExpectEqual(ka::Quaternion(V(0, 0, 1), Fixed(90)), set);
}

TEST(Quaternion, InverseDividesTheConjugateByTheLength)
{
    // (0, 0, 0, 2) inverts to w = 1: the conjugate's 2 is divided by the length 2, not by the
    // squared length 4.
    ExpectEqual(ka::Quaternion(Fixed(), Fixed(), Fixed(), Fixed(1)),
                ka::Quaternion(Fixed(), Fixed(), Fixed(), Fixed(2)).Inverse());
    ka::Quaternion const q(V(0, 1, 0), Fixed(60));
    ka::Quaternion const inverse = q.Inverse();
    // For a unit rotation the inverse is the conjugate: y is negated and w is kept, within 2 raw
    // units.
    EXPECT_TRUE(g3test::NearRaw(-q.y, inverse.y, 2));
    EXPECT_TRUE(g3test::NearRaw(q.w, inverse.w, 2));

    ka::Quaternion const p(Fixed(1), Fixed(-2), Fixed(3), Fixed(-4));
    ExpectEqual(ka::Quaternion(Fixed(1), Fixed(-2), Fixed(3), Fixed()), p.Pure());
    ExpectEqual(ka::Quaternion(Fixed(-1), Fixed(2), Fixed(-3), Fixed(-4)), p.Conjugate());
    // For p, whose w is -4, and for the identity, GetAxis gives the zero vector and GetAngle gives
    // zero.
    EXPECT_EQ(ka::Vector3(), p.GetAxis());
    EXPECT_EQ(Fixed(), p.GetAngle());
    EXPECT_EQ(ka::Vector3(), ka::Quaternion().GetAxis());
    EXPECT_EQ(Fixed(), ka::Quaternion().GetAngle());
}

TEST(Quaternion, RotationBetweenTwoVectors)
{
    ka::Quaternion const q(V(1, 0, 0), V(0, 1, 0));
    // Rotating x onto y must carry x to y and give a unit quaternion. Two equal vectors give the
    // exact identity.
    EXPECT_TRUE(g3test::NearRaw(V(0, 1, 0), q.Transform(V(1, 0, 0)), 4));
    EXPECT_TRUE(g3test::NearRaw(Fixed(1), q.Norm(), 2));
    ka::Quaternion const same(V(0, 0, 1), V(0, 0, 1));
    ExpectEqual(ka::Quaternion(), same);
}

TEST(Quaternion, ZeroLengthsNeverDivide)
{
    // The recorder collects engine assertion failures while it lives. The test requires none for
    // opposite vectors, which yield the identity, or for inverting the all-zero quaternion, which
    // stays zero.
    testsupport::AssertRecorder asserts;
    ka::Quaternion const opposite(V(1, 0, 0), V(-1, 0, 0));
    ExpectEqual(ka::Quaternion(), opposite);
    ka::Quaternion const zero{Fixed(), Fixed(), Fixed(), Fixed()};
    ExpectEqual(zero, zero.Inverse());
    EXPECT_TRUE(asserts.Failures().empty());
}

}  // namespace
