/*
 * Checks ka::Matrix4, a 4 x 4 matrix of 16.16 fixed-point values stored column by column, so m[12]
 * to m[14] hold the translation and m[0], m[5], m[10] the scale diagonal. The tests cover
 * construction, products that compose right to left as column-vector transforms, the rounding and
 * wrap-around of the fixed-point sums and products, the row, column and portion accessors,
 * transpose, orthogonal inverse, rotation extraction and point and normal transforms. Distinct
 * gives every slot its own value, so an element read from or written to the wrong index changes a
 * result.
 */
#include "engine/graphics3d/Matrix4.h"

#include "tests/engine/graphics3d/Near3D.h"

#include <gtest/gtest.h>

namespace {

using g3test::Fixed;
using g3test::V;

// Sixteen different values with fractions and both signs.
ka::Matrix4 Distinct()
{
    ka::Matrix4 m;
    for (int i = 0; i < 16; ++i) {
        // Raw values alternate sign with the index (even positive, odd negative) and grow by
        // 0x3579 per slot, so no two slots are equal and a swap between any two indices is
        // visible.
        m.m[i] = Fixed::FromRaw((i % 2 == 0 ? 1 : -1) * (0x12345 + i * 0x3579));
    }
    return m;
}

TEST(Matrix4, ConstructsZeroOrCopiesAndSetsTheIdentityDiagonal)
{
    // The nullptr constructor must zero all 16 values, while the array constructor below copies 16
    // values from the given array.
    ka::Matrix4 zero(nullptr);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Fixed(), zero.m[i]) << "m" << i;
    }
    ka::Matrix4 const source = Distinct();
    ka::Matrix4 const copy(source.m);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(source.m[i], copy.m[i]) << "m" << i;
    }
    // The identity diagonal is every fifth index: 0, 5, 10 and 15.
    zero.SetIdentity();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(i % 5 == 0 ? Fixed(1) : Fixed(), zero.m[i]) << "m" << i;
    }
}

TEST(Matrix4, IdentityProductsAreExact)
{
    ka::Matrix4 const m = Distinct();
    ka::Matrix4 const identity = g3test::Identity();
    // A tolerance of 0 raw units demands exact results: multiplying by 1.0 must not round any of
    // the Distinct fractions.
    EXPECT_TRUE(g3test::NearRaw(m, identity * m, 0));
    EXPECT_TRUE(g3test::NearRaw(m, m * identity, 0));
}

TEST(Matrix4, ProductsComposeColumnVectorTransformsRightToLeft)
{
    ka::Matrix4 translate;
    translate.CreateTranslation(V(1, 2, 3));
    ka::Matrix4 scale;
    scale.CreateScale(V(2, 3, 4));

    // Scale first, then translate: the translation stays as it is.
    ka::Matrix4 const scaleThenMove = translate * scale;
    EXPECT_EQ(V(2, 3, 4), scaleThenMove.GetScalePortion());
    EXPECT_EQ(V(1, 2, 3), scaleThenMove.GetTranslationPortion());
    // Translate first, then scale: the translation is scaled.
    EXPECT_EQ(V(2, 6, 12), (scale * translate).GetTranslationPortion());
    // Worked through: scale gives (2, 6, 12), then the translation adds (1, 2, 3), giving (3, 8,
    // 15).
    EXPECT_EQ(V(3, 8, 15), scaleThenMove.FastTransformPoint(V(1, 2, 3)));
}

TEST(Matrix4, ProductsRoundTowardMinusInfinityAndSumsWrap)
{
    struct {
        char const* what;
        Fixed m0;
        Fixed x;
        std::int32_t expectedRaw;
    } const cases[] = {
        {"0.5 x raw 1", Fixed(0.5), Fixed::FromRaw(1), 0},
        {"-0.5 x raw 1", Fixed(-0.5), Fixed::FromRaw(1), -1},
        {"-0.5 x raw 3", Fixed(-0.5), Fixed::FromRaw(3), -2},
        {"2.0 x raw -3", Fixed(2), Fixed::FromRaw(-3), -6},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        ka::Matrix4 m;
        m.m[0] = c.m0;
        // Only m[0] is set, so x' = m0 * x. For -0.5 times raw 3 the exact result is raw -1.5,
        // which rounds down to -2, not toward zero to -1.
        EXPECT_EQ(c.expectedRaw, m.FastTransformPoint(ka::Vector3(c.x, Fixed(), Fixed())).x.GetRaw());
        EXPECT_EQ(c.expectedRaw, m.FastTransformNormal(ka::Vector3(c.x, Fixed(), Fixed())).x.GetRaw());
        ka::Matrix4 column;
        column.m[0] = c.x;
        // The same rounding must hold in a matrix product, where m.m[0] times column.m[0] gives
        // element 0.
        EXPECT_EQ(c.expectedRaw, (m * column).m[0].GetRaw());
    }

    // m[4] adds y into x. 20000 + 20000 = 40000 overflows the signed 16-bit integer part and wraps
    // to 40000 - 65536 = -25536.
    ka::Matrix4 shear = g3test::Identity();
    shear.m[4] = Fixed(1);
    EXPECT_EQ(Fixed(-25536), shear.FastTransformPoint(V(20000, 20000, 0)).x) << "20000.0 + 20000.0 wraps";
    ka::Matrix4 big;
    big.m[7] = Fixed(30000);
    // 30000 + 30000 = 60000 wraps to -5536, and 0 - 30000 - 30000 = -60000 wraps to +5536.
    EXPECT_EQ(Fixed(-5536), (big + big).m[7]);
    EXPECT_EQ(Fixed(5536), (ka::Matrix4() - big - big).m[7]);
}

TEST(Matrix4, RowsTakeWInTheTranslationColumnAndColumnsInTheBottomRow)
{
    ka::Matrix4 m;
    // Row r fills m[r], m[r + 4] and m[r + 8], and w goes into the translation column at m[r +
    // 12].
    m.SetRow(1, V(1, 2, 3), Fixed(9));
    EXPECT_EQ(Fixed(1), m.m[1]);
    EXPECT_EQ(Fixed(2), m.m[5]);
    EXPECT_EQ(Fixed(3), m.m[9]);
    EXPECT_EQ(Fixed(9), m.m[13]);
    EXPECT_EQ(V(1, 2, 3), m.GetRow(1));

    ka::Matrix4 n;
    // Column c fills m[4c] to m[4c + 2], and w goes into the bottom row at m[4c + 3].
    n.SetColumn(2, V(4, 5, 6), Fixed(7));
    EXPECT_EQ(Fixed(4), n.m[8]);
    EXPECT_EQ(Fixed(5), n.m[9]);
    EXPECT_EQ(Fixed(6), n.m[10]);
    EXPECT_EQ(Fixed(7), n.m[11]);
    EXPECT_EQ(V(4, 5, 6), n.GetColumn(2));
}

TEST(Matrix4, PortionsChangeOnlyTheirOwnValues)
{
    ka::Matrix4 m = Distinct();
    ka::Matrix4 const before = m;
    m.SetTranslationPortion(V(1, 2, 3));
    m.SetScalePortion(V(4, 5, 6));
    EXPECT_EQ(V(1, 2, 3), m.GetTranslationPortion());
    EXPECT_EQ(V(4, 5, 6), m.GetScalePortion());
    // Only the scale slots 0, 5, 10 and the translation slots 12, 13, 14 may change. Every other
    // Distinct value must survive both setters.
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 11, 15}) {
        EXPECT_EQ(before.m[i], m.m[i]) << "m" << i;
    }

    // The Create calls overwrite all 16 values, including the Distinct values still left in m.
    m.CreateTranslation(V(1, 2, 3));
    ka::Matrix4 expected = g3test::Identity();
    expected.m[12] = Fixed(1);
    expected.m[13] = Fixed(2);
    expected.m[14] = Fixed(3);
    EXPECT_TRUE(g3test::NearRaw(expected, m, 0));
    m.CreateScale(V(4, 5, 6));
    expected = g3test::Identity();
    expected.m[0] = Fixed(4);
    expected.m[5] = Fixed(5);
    expected.m[10] = Fixed(6);
    EXPECT_TRUE(g3test::NearRaw(expected, m, 0));
}

TEST(Matrix4, TransposeAndOrthogonalInverse)
{
    ka::Matrix4 const m = Distinct();
    ka::Matrix4 t;
    m.Transpose(t);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(m.m[r * 4 + c], t.m[c * 4 + r]);
        }
    }
    ka::Matrix4 inPlace = m;
    // Transposing into itself must match the separate output, so no element may be overwritten
    // before its mirror has been read.
    inPlace.Transpose(inPlace);
    EXPECT_TRUE(g3test::NearRaw(t, inPlace, 0));

    ka::Matrix4 move;
    move.CreateTranslation(V(1.5, -2, 3));
    ka::Matrix4 back;
    move.OrthogonalInverse(back);
    ka::Matrix4 expected;
    expected.CreateTranslation(V(-1.5, 2, -3));
    EXPECT_TRUE(g3test::NearRaw(expected, back, 0));

    // A quarter turn about z with a translation: the rotation is transposed,
    // the translation only negated, not turned.
    ka::Matrix4 turn = g3test::Identity();
    // A quarter turn about z: column 0 becomes (0, 1, 0) and column 1 becomes (-1, 0, 0).
    turn.m[0] = Fixed();
    turn.m[1] = Fixed(1);
    turn.m[4] = Fixed(-1);
    turn.m[5] = Fixed();
    turn.SetTranslationPortion(V(1, 2, 3));
    turn.m[3] = Fixed(5);  // a bottom row that the inverse does not keep
    ka::Matrix4 inverse;
    turn.OrthogonalInverse(inverse);
    // Transposing the rotation swaps m[1] and m[4], which flips their signs here.
    EXPECT_EQ(Fixed(-1), inverse.m[1]);
    EXPECT_EQ(Fixed(1), inverse.m[4]);
    EXPECT_EQ(V(-1, -2, -3), inverse.GetTranslationPortion());
    EXPECT_EQ(Fixed(), inverse.m[3]);
    EXPECT_EQ(Fixed(1), inverse.m[15]);
}

TEST(Matrix4, RotationPortionHasNoTranslationAndAUnitCorner)
{
    ka::Matrix4 const m = Distinct();
    ka::Matrix4 const r = m.GetRotation();
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row) {
            // The upper 3 x 3 block is copied unchanged. The translation and the bottom row are
            // reset to zero, with 1.0 in the corner.
            EXPECT_EQ(m.m[c * 4 + row], r.m[c * 4 + row]);
        }
    }
    for (int i : {3, 7, 11, 12, 13, 14}) {
        EXPECT_EQ(Fixed(), r.m[i]) << "m" << i;
    }
    EXPECT_EQ(Fixed(1), r.m[15]);
}

TEST(Matrix4, TransformsPointsFromBytesAndNormalsWithoutTranslation)
{
    std::uint8_t const bytes[3] = {255, 255, 255};
    ka::Vector3 out;
    // Bytes are read as unsigned, so 255 stays 255 and does not become -1.
    g3test::Identity().FastTransformPoint(bytes, out);
    EXPECT_EQ(V(255, 255, 255), out);

    ka::Matrix4 m;
    m.CreateScale(V(2, 2, 2));
    m.SetTranslationPortion(V(10, 20, 30));
    std::uint8_t const small[3] = {1, 2, 3};
    // Each byte is scaled by 2, then the translation is added: (1, 2, 3) becomes (12, 24, 36).
    m.FastTransformPoint(small, out);
    EXPECT_EQ(V(12, 24, 36), out);
    // Normals skip the translation and are only scaled: (2, 4, 6).
    EXPECT_EQ(V(2, 4, 6), m.FastTransformNormal(V(1, 2, 3)));
    m.m[3] = m.m[7] = m.m[11] = Fixed(100);  // the bottom row is never read
    m.m[15] = Fixed();
    EXPECT_EQ(V(12, 24, 36), m.FastTransformPoint(V(1, 2, 3)));
}

}  // namespace
