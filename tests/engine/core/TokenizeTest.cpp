/*
 * Checks that Tokenize splits text at each occurrence of a separator of any length, keeping empty
 * pieces at the start, at the end and between adjacent separators, and returns the whole text as
 * one piece when the separator is empty.
 */
#include "engine/core/Tokenize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Tokenize, SplitsAtEverySeparatorKeepingEmptyPieces)
{
    struct Case {
        char const* text;
        char const* separator;
        std::vector<std::string> expected;
    };
    Case const cases[] = {
        {"a,b,,c", ",", {"a", "b", "", "c"}},
        {"a,b,", ",", {"a", "b", ""}},
        {",a", ",", {"", "a"}},
        {"abc", ",", {"abc"}},
        {"", ",", {""}},
        {",", ",", {"", ""}},
        {"a::b::c", "::", {"a", "b", "c"}},
        {"a:::b", "::", {"a", ":b"}},
        {"a,b", "", {"a,b"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at '" + c.separator + "'");
        EXPECT_EQ(c.expected, ka::Tokenize(c.text, c.separator));
    }
}

}  // namespace
