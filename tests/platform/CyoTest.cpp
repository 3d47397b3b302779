/*
 * Tests RAZ::CCyo, which reads a numbered content type stored through PlatformControl. It is
 * checked for loading, reading entries, and writing status changes back to storage.
 * PlatformControl both sets up the content and reads back what CCyo wrote. Content it refuses to
 * store, and files it cannot parse, must leave CCyo unloaded and produce debug lines.
 */
#include "platform/Cyo.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Cyo = testsupport::DeviceTest;

PlatformControl::CyoContent Words()
{
    // Three entries with statuses 0, 1 and 2. The last has no audio.
    PlatformControl::CyoContent content;
    content.id = "SPELL-1";
    content.completion = 3;
    content.entries = {{"cat", "cat.ogg", 0}, {"dog", "dog.ogg", 1}, {"emu", "", 2}};
    return content;
}

TEST_F(Cyo, ReadsTheContentOfItsTypeOnly)
{
    ASSERT_TRUE(PlatformControl::SetCyoContent(0, Words()));
    RAZ::CCyo const words(0);
    ASSERT_TRUE(words.IsLoaded());
    EXPECT_EQ("SPELL-1", words.GetID());
    EXPECT_EQ(3u, words.GetCompletionParameters());
    ASSERT_EQ(3u, words.size());
    EXPECT_EQ("dog", words.GetValue(1));
    EXPECT_EQ("dog.ogg", words.GetAudio(1));
    EXPECT_EQ(1, words.GetStatus(1));
    EXPECT_EQ(2, words.GetStatus(2));
    // Past the end: empty texts, status 0.
    EXPECT_EQ("", words.GetValue(3));
    EXPECT_EQ(0, words.GetStatus(3));

    // Content was set only for type 0, so type 2 loads nothing and reports zero for every count.
    RAZ::CCyo const facts(2);
    EXPECT_FALSE(facts.IsLoaded());
    EXPECT_EQ(0u, facts.size());
    EXPECT_EQ(0u, facts.GetCompletionParameters());
}

TEST_F(Cyo, SetStatusIsWrittenThrough)
{
    ASSERT_TRUE(PlatformControl::SetCyoContent(2, Words()));
    RAZ::CCyo cyo(2);
    EXPECT_TRUE(cyo.SetStatus(0, 1));
    EXPECT_EQ(1, cyo.GetStatus(0));
    // A new CCyo and GetCyoContent both see status 1, so SetStatus writes to storage and leaves
    // the ID as it was.
    EXPECT_EQ(1, RAZ::CCyo(2).GetStatus(0));
    PlatformControl::CyoContent read;
    ASSERT_TRUE(PlatformControl::GetCyoContent(2, read));
    EXPECT_EQ(1, read.entries[0].status);
    EXPECT_EQ("SPELL-1", read.id);

    PlatformControl::ClearDebugLines();
    EXPECT_FALSE(cyo.SetStatus(3, 1));
    EXPECT_FALSE(cyo.SetStatus(0, -1));
    // An index past the end and a negative status are each refused with one debug line, two in
    // all.
    EXPECT_EQ(2u, PlatformControl::GetDebugLines().size());
}

TEST_F(Cyo, RemovedContentIsNotLoaded)
{
    ASSERT_TRUE(PlatformControl::SetCyoContent(0, Words()));
    PlatformControl::RemoveCyoContent(0);
    EXPECT_FALSE(RAZ::CCyo(0).IsLoaded());
    PlatformControl::CyoContent read;
    EXPECT_FALSE(PlatformControl::GetCyoContent(0, read));
}

TEST_F(Cyo, TextsTheFileCannotHoldAreRefused)
{
    // Texts with a line break, a leading space or a NUL byte are refused. The NUL one is built
    // with an explicit length so the byte is kept.
    for (std::string const& bad : {std::string("two\nlines"), std::string(" lead"), std::string("nul\0", 4)}) {
        SCOPED_TRACE(bad);
        PlatformControl::CyoContent content = Words();
        content.entries[1].value = bad;
        EXPECT_FALSE(PlatformControl::SetCyoContent(0, content));
    }
}

// Files no writer of ours makes: each is no content, with a debug line.
TEST_F(Cyo, MalformedFileIsNoContent)
{
    struct Case {
        char const* what;
        char const* text;
    } const cases[] = {
        {"no count", "ID=x\nCompletion=3\nValue0=a\n"},
        {"count not a number", "Completion=3\nCount=two\n"},
        {"value missing", "Completion=3\nCount=2\nValue0=a\n"},
        {"huge count", "Completion=3\nCount=4294967295\n"},
        {"bad status", "Completion=3\nCount=1\nValue0=a\nStatus0=-4\n"},
        {"line without equals", "Completion=3\nCount=0\njunk\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary ofstream closes at the end of this statement, so the file is complete
        // before CCyo reads it.
        std::ofstream(m_device.MakePath("Curriculum/Cyo0.txt"), std::ios::binary) << c.text;
        PlatformControl::ClearDebugLines();
        RAZ::CCyo const cyo(0);
        EXPECT_FALSE(cyo.IsLoaded());
        EXPECT_EQ(0u, cyo.size());
        // Each malformed file yields exactly one debug line.
        EXPECT_EQ(1u, PlatformControl::GetDebugLines().size());
    }
}

}  // namespace
