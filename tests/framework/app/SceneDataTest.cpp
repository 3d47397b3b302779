/*
 * Pins the byte layout of SceneData and the framework's built-in rows, checking each row's id,
 * NUL-padded name, next ids and previous id.
 */
#include "framework/app/SceneData.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

TEST(SceneData, RowLayoutIsTheTables)
{
    // The offsets leave 32 bytes for the name (4 to 36) and 28 bytes, seven 32-bit ids, for next
    // (36 to 64). Previous follows at 64.
    EXPECT_EQ(0u, offsetof(kafw::SceneData, id));
    EXPECT_EQ(4u, offsetof(kafw::SceneData, name));
    EXPECT_EQ(36u, offsetof(kafw::SceneData, next));
    EXPECT_EQ(64u, offsetof(kafw::SceneData, previous));
}

// Rows appear in the order Main, Settings, Panic, with ids 1, 3, 2. Only Main and Panic name 1 in
// next[2], and every row has previous 0.
TEST(SceneData, FrameworkTableHoldsMainSettingsAndPanic)
{
    using Next = std::vector<std::uint32_t>;
    struct {
        std::uint32_t id;
        char const* name;
        Next next;
    } const rows[] = {
        {1, "Main", {0, 0, 1, 0, 0, 0, 0}},
        {3, "Settings", {0, 0, 0, 0, 0, 0, 0}},
        {2, "Panic", {0, 0, 1, 0, 0, 0, 0}},
    };
    ASSERT_EQ(3u, kafw::FrameworkSceneData::kNumRows);
    for (std::uint32_t i = 0; i < kafw::FrameworkSceneData::kNumRows; ++i) {
        SCOPED_TRACE(rows[i].name);
        kafw::SceneData const& row = kafw::FrameworkSceneData::Table[i];
        EXPECT_EQ(rows[i].id, row.id);
        EXPECT_STREQ(rows[i].name, row.name);
        // NUL-padded to the end.
        for (std::size_t c = std::strlen(row.name); c < sizeof row.name; ++c) {
            EXPECT_EQ('\0', row.name[c]);
        }
        // All kNumNextIds entries are compared, not just the one that is set.
        EXPECT_EQ(rows[i].next, Next(row.next, row.next + kafw::SceneData::kNumNextIds));
        EXPECT_EQ(0u, row.previous);
    }
}

}  // namespace
