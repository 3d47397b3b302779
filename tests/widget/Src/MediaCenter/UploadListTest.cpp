/*
 * Tests UploadList's two text helpers. Both treat the text as lines ending in "\n" or "\r\n",
 * where the last line may have no ending. Contains looks for a line equal to the path, and Without
 * returns the text minus every equal line.
 */
#include "widget/Src/MediaCenter/UploadList.h"

#include <gtest/gtest.h>

namespace {

TEST(UploadList, ContainsComparesWholeLines)
{
    struct Case {
        char const* text;
        char const* path;
        bool contains;
    };
    // Only an exact line matches; prefixes, longer names such as "/m/a.wav.old" and shorter ones
    // never do.
    Case const cases[] = {
        {"", "/m/a.wav", false},
        {"/m/a.wav\n", "/m/a.wav", true},
        {"/m/a.wav", "/m/a.wav", true},  // last line without its end
        {"/m/x.wav\r\n/m/a.wav\r\n", "/m/a.wav", true},
        {"/m/a.wav.old\n", "/m/a.wav", false},
        {"x/m/a.wav\n", "/m/a.wav", false},
        {"/m/a.wa\n", "/m/a.wav", false},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(test.contains, UploadList::Contains(test.text, test.path));
    }
}

TEST(UploadList, WithoutRemovesOnlyEqualLines)
{
    struct Case {
        char const* text;
        char const* path;
        char const* kept;
    };
    // Kept lines keep their own ending, "\r\n" included, while a kept last line with no ending
    // gains "\n". Every duplicate of the path is removed.
    Case const cases[] = {
        {"", "/m/a.wav", ""},
        {"/m/1.wav\n/m/2.wav\n/m/3.wav\n", "/m/2.wav", "/m/1.wav\n/m/3.wav\n"},
        {"/m/1.wav\n/m/1.wav.old\n/m/12.wav\n", "/m/1.wav", "/m/1.wav.old\n/m/12.wav\n"},
        {"/m/1.wav\r\n/m/2.wav\r\n", "/m/2.wav", "/m/1.wav\r\n"},
        {"/m/1.wav\n/m/2.wav", "/m/2.wav", "/m/1.wav\n"},
        {"/m/1.wav\n/m/3.wav", "/m/2.wav", "/m/1.wav\n/m/3.wav\n"},  // every kept line ends in "\n"
        {"/m/2.wav\n/m/2.wav\n", "/m/2.wav", ""},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(test.kept, UploadList::Without(test.text, test.path));
    }
}

}  // namespace
