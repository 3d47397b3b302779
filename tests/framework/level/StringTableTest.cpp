/*
 * Checks how kafw::StringTable reads a text chunk: a header line whose third field is a line
 * count, followed by that many lines. It also checks how the table reports problems through the
 * platform's recorded debug lines. The fixture keeps one table across a test, parses text into it
 * through an istringstream, lists its strings by index and searches the debug output. Cases cover
 * line endings, bad or oversized counts, a second chunk placed in front of the first, and
 * out-of-range lookups.
 */
#include "framework/level/StringTable.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class StringTableTest : public testsupport::DeviceTest {
protected:
    // Copies the strings at indices 0 to GetCount() - 1, so a comparison checks both their order
    // and their count.
    std::vector<std::string> Strings() const
    {
        std::vector<std::string> strings;
        for (std::uint32_t i = 0; i < m_table.GetCount(); ++i) {
            strings.push_back(m_table.GetString(i));
        }
        return strings;
    }
    // Parses into the same table each time, so calls add up unless the test resets m_table first.
    void Read(std::string const& text)
    {
        std::istringstream in(text);
        m_table.Initialize(in);
    }
    // True when any recorded debug line contains text anywhere in it, so a message is matched by a
    // fragment rather than as a whole line.
    bool Printed(std::string const& text) const
    {
        for (std::string const& line : PlatformControl::GetDebugLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    kafw::StringTable m_table;
};

TEST_F(StringTableTest, BodiesAreReadLineByLine)
{
    struct Case {
        char const* what;
        std::string text;
        std::vector<std::string> strings;
    };
    // Expected results: a trailing carriage return is dropped while inner spaces stay, and a last
    // line without a newline still counts. A negative count, a count above the lines present, a
    // cut-off header or a non-numeric count each leave the table empty.
    Case const cases[] = {
        {"three lines", "Strings 0 3\nSFX_One\nSFX_Two\nSFX_Three\n", {"SFX_One", "SFX_Two", "SFX_Three"}},
        {"carriage returns and spaces", "S 7 2\nline one\r\n\r\n", {"line one", ""}},
        {"last line without a feed", "S 0 2\na b\nc", {"a b", "c"}},
        {"no lines", "S 0 0\n", {}},
        {"negative count", "S 0 -1\nx\n", {}},
        {"count beyond the text", "S 0 2147483647\nonly\n", {}},
        {"truncated header", "S 0", {}},
        {"count not a number", "S 0 many\nx\n", {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty table, since a later chunk would otherwise go in front of
        // the earlier case's strings.
        m_table = kafw::StringTable();
        Read(c.text);
        EXPECT_EQ(c.strings, Strings());
    }
    // The debug lines from the loop are still recorded afterwards, so both messages are checked
    // once here.
    EXPECT_TRUE(Printed("negative line count"));
    EXPECT_TRUE(Printed("holds 1 of 2147483647 lines"));
}

TEST_F(StringTableTest, ASecondChunkGoesInFront)
{
    Read("A 0 3\na0\na1\na2\n");
    Read("B 0 2\nb0\nb1\n");
    EXPECT_EQ((std::vector<std::string>{"b0", "b1", "a0", "a1", "a2"}), Strings());
    // A refused chunk leaves the table as it was.
    Read("C 0 4\nc0\n");
    // The count stays 5 because the chunk declares 4 lines but holds only 1.
    EXPECT_EQ(5u, m_table.GetCount());
}

TEST_F(StringTableTest, AnIndexPastTheTableGivesAnEmptyString)
{
    Read("A 0 1\nonly\n");
    EXPECT_EQ("only", m_table.GetString(0));
    // The largest 32-bit index is included to check that a far-out index also gives an empty
    // string.
    for (std::uint32_t index : {1u, 0xFFFFFFFFu}) {
        EXPECT_EQ("", m_table.GetString(index));
    }
    // The message names both the requested index and the table's size.
    EXPECT_TRUE(Printed("no string 4294967295 in a table of 1"));
}

}  // namespace
