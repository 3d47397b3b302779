/*
 * Exercises the CMilestones singleton, which keeps a list of names as one line each in
 * Milestones.txt under the device root. Add writes to that file and Get reads it back, so the
 * tests check both the returned list and the raw file bytes. They also cover names that would
 * break the line format, a missing device root, and files written by hand with odd line endings.
 */
#include "platform/Milestones.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Milestones = testsupport::DeviceTest;
using Names = std::vector<std::string>;

// Matches a substring, so a check passes when any debug line merely contains the text.
bool HasDebugLine(std::string const& text)
{
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(Milestones, AddedNamesComeBackInOrderFromTheDeviceRoot)
{
    CMilestones& list = *CMilestones::Instance();
    EXPECT_TRUE(list.Get().empty());
    EXPECT_TRUE(list.Add("FirstWord"));
    // Non-ASCII UTF-8 bytes have to be stored and returned unchanged.
    EXPECT_TRUE(list.Add("Level 2 \xc3\xa9"));
    EXPECT_EQ(list.Get(), (Names{"FirstWord", "Level 2 \xc3\xa9"}));

    // Binary mode reads the bytes as written, so the check sees that every name, the last one
    // included, ends with a plain line feed.
    std::ifstream file(m_device.Root() + "/Milestones.txt", std::ios::binary);
    std::string const text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "FirstWord\nLevel 2 \xc3\xa9\n");
}

TEST_F(Milestones, NamesThatWouldBreakTheFileAreRefused)
{
    CMilestones& list = *CMilestones::Instance();
    // An empty name, or one holding a line feed or a carriage return, could not be read back as
    // exactly one line, so Add refuses it and returns false.
    for (char const* name : {"", "two\nlines", "cr\rname"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(list.Add(name));
    }
    EXPECT_TRUE(list.Get().empty());
    EXPECT_TRUE(HasDebugLine("CMilestones: name refused"));
}

TEST_F(Milestones, WithoutDeviceRootNothingIsKept)
{
    // With an empty device root there is no file to write, so Add fails and Get finds nothing.
    PlatformControl::SetDeviceRoot("");
    EXPECT_FALSE(CMilestones::Instance()->Add("Lost"));
    EXPECT_TRUE(CMilestones::Instance()->Get().empty());
    EXPECT_TRUE(HasDebugLine("no device root set"));
}

TEST_F(Milestones, ReadsAHandMadeFileLineByLine)
{
    // Blank lines are skipped, CRLF endings lose their carriage return, an unended last line still
    // counts, and a NUL byte stays inside its name. A lone carriage return at the start of a line
    // is kept, as the last case shows: "\r\n" is a blank line and "\ra" stays whole.
    struct {
        std::string text;
        Names expected;
    } const cases[] = {
        {"", {}},
        {"\n\n", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"last line unended", {"last line unended"}},
        {std::string("nul\0inside\n", 11), {std::string("nul\0inside", 10)}},
        {"\r\n\ra\n", {"\ra"}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        {
            // Truncating gives each case only its own text, and Get has to read the file again on
            // every call for the results to follow it.
            std::ofstream file(m_device.Root() + "/Milestones.txt", std::ios::binary | std::ios::trunc);
            file << c.text;
        }
        EXPECT_EQ(CMilestones::Instance()->Get(), c.expected);
    }
}

TEST_F(Milestones, ANameAddedAfterAnUnendedLineStaysApart)
{
    {
        std::ofstream file(m_device.Root() + "/Milestones.txt", std::ios::binary);
        file << "Reader";
    }
    // Add has to begin a new line when the file does not end in one; otherwise the stored text
    // would be "ReaderCounter" and read back as a single name.
    EXPECT_TRUE(CMilestones::Instance()->Add("Counter"));
    EXPECT_EQ(CMilestones::Instance()->Get(), (Names{"Reader", "Counter"}));
}

}  // namespace
