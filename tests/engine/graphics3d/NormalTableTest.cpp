/*
 * Checks the engine's table of unit normals, ka::g_NormalTable, and the functions built on it.
 * Rows pinned by the model format must hold exact raw values. Every entry must be a distinct unit
 * vector, and the remaining rows must follow a fixed ordering. VectorToIndex must map every entry
 * back to its own index. Normal bytes past the table must give the zero vector, both through
 * TableNormal and through Matrix4::FastTransformNormal.
 */
#include "engine/graphics3d/NormalTable.h"

#include "engine/graphics3d/Matrix4.h"
#include "tests/engine/graphics3d/Near3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using g3test::Fixed;

// Builds vectors straight from raw 16.16 integers, where 65536 is 1.0, so the expected rows
// compare bit for bit.
ka::Vector3 Raw(std::int32_t x, std::int32_t y, std::int32_t z)
{
    return ka::Vector3(Fixed::FromRaw(x), Fixed::FromRaw(y), Fixed::FromRaw(z));
}

TEST(NormalTable, RowsOfTheModelFormatSitAtTheirIndicesTruncated)
{
    struct {
        int index;
        ka::Vector3 normal;
    } const rows[] = {{0, Raw(-34454, 0, 55748)},     {1, Raw(-29023, 15653, 56635)}, {2, Raw(-19348, 0, 62614)},
                      {3, Raw(-20251, 32768, 53019)}, {5, Raw(0, 0, 65536)},          {161, Raw(-45101, -38521, -27874)}};
    for (auto const& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << row.index);
        EXPECT_EQ(row.normal, ka::g_NormalTable[row.index]);
    }
    // Pins the raw x of entry 1 on its own, so a table regenerated with different rounding fails
    // with this specific message.
    EXPECT_EQ(-29023, ka::g_NormalTable[1].x.GetRaw()) << "0.442863 truncates to 29023, not 29024";
}

TEST(NormalTable, EntriesAreDistinctUnitVectorsInTheDocumentedOrder)
{
    // Only indices 0 to 3 and 5 are true. Index 4 and every later index default to false through
    // aggregate initialisation. Entry 161 is excluded separately in the loop.
    bool const fixedRow[ka::kNormalTableSize] = {true, true, true, true, false, true};
    ka::Vector3 const* previous = nullptr;
    for (int i = 0; i < ka::kNormalTableSize; ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        ka::Vector3 const& n = ka::g_NormalTable[i];
        double const x = n.x.GetRaw(), y = n.y.GetRaw(), z = n.z.GetRaw();
        // The length is measured on raw integers, so a unit vector has length 65536. The tolerance
        // of 1 raw unit absorbs the truncation of each component.
        EXPECT_NEAR(65536.0, std::sqrt(x * x + y * y + z * z), 1.0);
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(ka::g_NormalTable[j], n) << "same as entry " << j;
        }
        // Fixed rows skip the order check and never become previous. The ordering is therefore
        // checked only between consecutive rows that are not fixed.
        if (i == 161 || fixedRow[i]) {
            continue;
        }
        // The rows not fixed by the format run by descending z, then y, then x.
        if (previous != nullptr) {
            // z descends first, with ties broken by descending y and then descending x. Two fully
            // equal vectors would give false here, but the distinct check above already rejects
            // them.
            bool const after = previous->z != n.z ? previous->z > n.z
                               : previous->y != n.y ? previous->y > n.y
                                                    : previous->x > n.x;
            EXPECT_TRUE(after) << testing::PrintToString(*previous) << " before " << testing::PrintToString(n);
        }
        previous = &n;
    }
}

TEST(NormalTable, VectorToIndexFindsTheClosestEntry)
{
    for (int i = 0; i < ka::kNormalTableSize; ++i) {
        EXPECT_EQ(i, ka::VectorToIndex(ka::g_NormalTable[i])) << "entry " << i;
    }
    struct {
        ka::Vector3 direction;
        int index;
    } const cases[] = {{g3test::V(0, 0, 1), 5}, {g3test::V(0, 0, 2), 5}, {ka::Vector3(), 0}};
    for (auto const& c : cases) {
        EXPECT_EQ(c.index, ka::VectorToIndex(c.direction)) << testing::PrintToString(c.direction);
    }
}

TEST(NormalTable, NormalBytesPastTheTableGiveTheZeroVector)
{
    // Byte 161 is still an entry; bytes 162 to 255 give the zero vector.
    EXPECT_EQ(ka::g_NormalTable[161], ka::TableNormal(161));
    EXPECT_EQ(ka::Vector3(), ka::TableNormal(162));
    EXPECT_EQ(ka::Vector3(), ka::TableNormal(255));
}

TEST(NormalTable, MatrixNormalByIndexIgnoresTheMatrix)
{
    ka::Matrix4 turn;
    turn.CreateScale(g3test::V(-3, 2, 0.5));
    turn.SetTranslationPortion(g3test::V(7, 8, 9));
    ka::Vector3 out;
    // Scale and translation are set on the matrix, yet the output is the plain table entry. An
    // out-of-range byte such as 200 gives the zero vector.
    turn.FastTransformNormal(3, out);
    EXPECT_EQ(ka::g_NormalTable[3], out);
    turn.FastTransformNormal(200, out);
    EXPECT_EQ(ka::Vector3(), out);
}

}  // namespace
