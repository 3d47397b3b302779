/*
 * Checks that ka::HashString, HashAppend, HashBuffer and HashBufferAppend compute djb2 in 32 bits.
 * The hash starts at 5381 and, for each byte read as unsigned, multiplies by 33 and adds the byte.
 * The append forms continue from an earlier hash, so hashing in pieces equals hashing the whole
 * string. The static_assert shows HashString works in constant expressions.
 */
#include "engine/core/HashString.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

static_assert(ka::HashString("Feet") == 0x7c852d29u, "hashes are usable as compile-time keys");

TEST(HashString, IsDjb2OverUnsignedBytesIn32Bits)
{
    struct HashCase {
        char const* text;
        std::uint32_t expected;
    };
    HashCase const cases[] = {
        {"", 5381u},
        {"a", 5381u * 33u + 97u},
        {"\xE9", 5381u * 33u + 233u},  // bytes above 127 count as unsigned
        {"Feet", 0x7c852d29u},
        {"CurrentSequence", 0xb88b88e1u},
        {"RefPoint", 0x7b57f60cu},
    };
    for (HashCase const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, ka::HashString(c.text));
    }
    // A null string hashes like an empty one: 5381.
    EXPECT_EQ(5381u, ka::HashString(nullptr));
}

TEST(HashString, AppendingContinuesTheHash)
{
    std::uint32_t const start = ka::HashString("Current");
    EXPECT_EQ(ka::HashString("CurrentSequence"), ka::HashAppend(start, "Sequence"));
    EXPECT_EQ(ka::HashString("CurrentS"), ka::HashAppend(start, 'S'));
    // A char above 127 is added as its unsigned value, 0xE9, even where char is signed.
    EXPECT_EQ(start * 33u + 0xE9u, ka::HashAppend(start, '\xE9'));
    EXPECT_EQ(start, ka::HashAppend(start, ""));
}

TEST(HashString, BuffersIncludeEveryByte)
{
    unsigned char const bytes[] = {'a', 'b', '\0', 0xE9};
    // Buffers are hashed by length, not up to a terminator: the zero byte still multiplies by 33
    // and adds 0.
    EXPECT_EQ(5381u, ka::HashBuffer(bytes, 0));
    EXPECT_EQ(ka::HashString("ab"), ka::HashBuffer(bytes, 2));
    EXPECT_EQ(ka::HashString("ab") * 33u, ka::HashBuffer(bytes, 3));
    EXPECT_EQ(ka::HashString("ab") * 33u * 33u + 233u, ka::HashBuffer(bytes, 4));

    std::uint32_t const start = ka::HashString("x");
    EXPECT_EQ(start, ka::HashBufferAppend(start, bytes, 0));
    EXPECT_EQ(ka::HashString("xab"), ka::HashBufferAppend(start, bytes, 2));
}

}  // namespace
