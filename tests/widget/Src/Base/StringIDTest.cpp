/*
 * Tests StringID's string hash, its bucketed table of interned strings, and its comparisons.
 * AddString keeps one copy per distinct text and returns it for every equal input. StringIDs built
 * from equal texts compare equal. Destroy empties each bucket but leaves the table usable. The
 * table belongs to the whole process, so entries from earlier tests stay until Destroy runs.
 */
#include "widget/Src/Base/StringID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(StringID, HashesBytesInOrderFromZero)
{
    struct Case {
        char const* text;
        std::uint32_t hash;
    };
    // h = 399283 * (h + 193951 * c), 32-bit.
    std::uint32_t const a = 399283u * (193951u * 'a');
    Case const cases[] = {
        {"", 0u},
        {"a", a},
        {"ab", 399283u * (a + 193951u * 'b')},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.hash, StringID::HashString(c.text));
    }
}

TEST(StringID, EqualTextsShareOneInternedCopy)
{
    std::string const first = "ArchiveDataFileName";
    std::string const second = "ArchiveDataFileName";
    char const* interned = StringID::AddString(first.c_str());
    EXPECT_EQ(interned, StringID::AddString(second.c_str()));
    // The returned pointer is not the caller's buffer, so the table holds its own copy of the
    // text.
    EXPECT_NE(first.c_str(), interned);
    EXPECT_STREQ("ArchiveDataFileName", interned);
    EXPECT_EQ(StringID("ArchiveDataFileName"), StringID(second.c_str()));
    // A prefix of an interned text is a different StringID.
    EXPECT_NE(StringID("Archive"), StringID("ArchiveDataFileName"));

    // The empty text is interned in bucket 0, apart from s_EmptyString.
    char const* empty = StringID::AddString("");
    EXPECT_STREQ("", empty);
    EXPECT_NE(StringID::s_EmptyString, empty);
    auto const& bucket = StringID::GetStringTable()[0];
    EXPECT_NE(bucket.end(), std::find(bucket.begin(), bucket.end(), empty));

    // A null text is not interned: null goes in and null comes back.
    EXPECT_EQ(nullptr, StringID::AddString(nullptr));
}

TEST(StringID, ComparesWithPlainText)
{
    StringID const id("name");
    std::string const same = "name";
    EXPECT_TRUE(id == same.c_str());
    EXPECT_FALSE(id == "other");
    // A StringID made from text never equals null, while a default-constructed StringID does.
    EXPECT_FALSE(id == nullptr);
    EXPECT_TRUE(StringID() == nullptr);
}

TEST(StringID, DestroyEmptiesEveryBucket)
{
    StringID::AddString("one");
    StringID::AddString("two");
    StringID::Destroy();
    // Destroy clears the buckets but does not shrink the table; kBucketCount buckets remain.
    ASSERT_EQ(StringID::kBucketCount, StringID::GetStringTable().size());
    for (auto const& bucket : StringID::GetStringTable()) {
        EXPECT_TRUE(bucket.empty());
    }
    // After Destroy, AddString interns the text again.
    EXPECT_STREQ("one", StringID::AddString("one"));
}

}  // namespace
