/*
 * Tests learning-log records and the files they are written to. Each LogData::Velmar record keeps
 * a type name and its arguments as strings. CLogFile::Instance appends records as tab-separated
 * lines to Log/LearningLog.txt, and the application manager's own log writes to
 * Log/AppManagerLog.txt. PlatformControl reads either file back, clears it, and collects debug
 * lines for failures and skipped lines. Tabs, newlines, backslashes and carriage returns in fields
 * are escaped on write and restored on read.
 */
#include "platform/AppManager.h"
#include "platform/LogDataVelmar.h"
#include "platform/LogFile.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using LogFile = testsupport::DeviceTest;
using Fields = std::vector<std::string>;

// Reads the whole file as raw bytes; a missing file gives an empty string, because the stream
// fails at once.
std::string ReadFile(std::string const& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Puts the record's type first and its fields after it, so one vector comparison checks both.
Fields Got(CLogData const& record)
{
    Fields got{record.GetType()};
    got.insert(got.end(), record.GetFields().begin(), record.GetFields().end());
    return got;
}

TEST_F(LogFile, EachRecordKeepsItsArgumentsInOrder)
{
    namespace V = LogData::Velmar;
    // Integers print in decimal with their sign, 4000000000 included, a null text becomes an empty
    // field, and records without arguments hold only their type.
    struct {
        Fields got;  // the record's type, then its fields
        Fields expected;
    } const cases[] = {
        {Got(V::CTitleStart(4000000000u, "PN-1", "2.4.1", 1)), {"TitleStart", "4000000000", "PN-1", "2.4.1", "1"}},
        {Got(V::CTitleExit(3)), {"TitleExit", "3"}},
        {Got(V::CActivityStart("41", "", "2.1")), {"ActivityStart", "41", "", "2.1"}},
        {Got(V::CActivityExit(-250, 5)), {"ActivityExit", "-250", "5"}},
        {Got(V::CCorrectAnswer(7, "2+2", "4")), {"CorrectAnswer", "7", "2+2", "4"}},
        {Got(V::CWrongAnswer(7, "2+2", "5")), {"WrongAnswer", "7", "2+2", "5"}},
        {Got(V::CHintRequest(9, "cat")), {"HintRequest", "9", "cat"}},
        {Got(V::CTutorialStart("T1")), {"TutorialStart", "T1"}},
        {Got(V::CAchievementEarned(65535)), {"AchievementEarned", "65535"}},
        {Got(V::CLevelUp("3.2")), {"LevelUp", "3.2"}},
        {Got(V::CLevelDown("3")), {"LevelDown", "3"}},
        {Got(V::CCyoStart("W1", "1")), {"CyoStart", "W1", "1"}},
        {Got(V::CCyoExit("W1", "2")), {"CyoExit", "W1", "2"}},
        {Got(V::CTutorialStart(nullptr)), {"TutorialStart", ""}},
        {Got(V::CGameStart("g1")), {"GameStart", "g1"}},
        {Got(V::CGameExit()), {"GameExit"}},
        {Got(V::CGameAreaStart("a1")), {"GameAreaStart", "a1"}},
        {Got(V::CGameAreaExit()), {"GameAreaExit"}},
        {Got(V::CTutorialExit()), {"TutorialExit"}},
        {Got(V::CCorrectAnswerTimed(7, "2+2", "4", -70000)), {"CorrectAnswerTimed", "7", "2+2", "4", "-70000"}},
        {Got(V::CWrongAnswerTimed(7, "2+2", "5", 65535)), {"WrongAnswerTimed", "7", "2+2", "5", "65535"}},
        {Got(V::CSemiCorrectAnswer(8, "q", "a")), {"SemiCorrectAnswer", "8", "q", "a"}},
        {Got(V::CSemiCorrectAnswerTimed(8, "q", "a", 12)), {"SemiCorrectAnswerTimed", "8", "q", "a", "12"}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.expected.front());
        EXPECT_EQ(c.expected, c.got);
    }
}

TEST_F(LogFile, RecordsCopyTheirTexts)
{
    std::string text = "question";
    // The record is built from a raw pointer into text, and changing text afterwards must not
    // change the stored field.
    LogData::Velmar::CHintRequest const record(1, &text[0]);
    text.assign("changed!");
    EXPECT_EQ((Fields{"1", "question"}), record.GetFields());
}

TEST_F(LogFile, AppendedRecordsReadBackInOrder)
{
    CLogFile* const log = CLogFile::Instance();
    EXPECT_EQ(log, CLogFile::Instance());
    EXPECT_TRUE(log->Append(LogData::Velmar::CTitleExit(1)));
    EXPECT_TRUE(log->Append(LogData::Velmar::CLevelUp("3.b")));

    std::vector<PlatformControl::LogRecord> const records = PlatformControl::GetLearningLog();
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ("TitleExit", records[0].type);
    EXPECT_EQ(Fields{"1"}, records[0].fields);
    EXPECT_EQ("LevelUp", records[1].type);
    EXPECT_EQ(Fields{"3.b"}, records[1].fields);
    // Each record is one line: the type, then each field after a tab.
    EXPECT_EQ("TitleExit\t1\nLevelUp\t3.b\n", ReadFile(m_device.Root() + "/Log/LearningLog.txt"));

    PlatformControl::ClearLearningLog();
    EXPECT_TRUE(PlatformControl::GetLearningLog().empty());
}

TEST_F(LogFile, TheApplicationManagerKeepsALogOfItsOwn)
{
    CLogFile* const log = CAppManager::Instance()->GetLogFile();
    // The application manager's log is a separate object, and writing to it must leave the
    // learning log empty.
    EXPECT_NE(CLogFile::Instance(), log);
    EXPECT_TRUE(log->Append(LogData::Velmar::CTutorialExit()));
    EXPECT_EQ("TutorialExit\n", ReadFile(m_device.Root() + "/Log/AppManagerLog.txt"));
    EXPECT_TRUE(PlatformControl::GetLearningLog().empty());
    std::vector<PlatformControl::LogRecord> const records = PlatformControl::GetAppManagerLog();
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("TutorialExit", records[0].type);
    PlatformControl::ClearAppManagerLog();
    EXPECT_TRUE(PlatformControl::GetAppManagerLog().empty());
}

TEST_F(LogFile, TextsWithSeparatorsSurviveTheLine)
{
    std::string const awkward = "a\tb\nc\\d\re";
    CLogFile::Instance()->Append(LogData::Velmar::CCorrectAnswer(2, awkward.c_str(), ""));
    // Tab, newline, backslash and carriage return each become a backslash escape, and the empty
    // third field still leaves its tab before the newline.
    EXPECT_EQ("CorrectAnswer\t2\ta\\tb\\nc\\\\d\\re\t\n", ReadFile(m_device.Root() + "/Log/LearningLog.txt"));
    std::vector<PlatformControl::LogRecord> const records = PlatformControl::GetLearningLog();
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ((Fields{"2", awkward, ""}), records[0].fields);
}

TEST_F(LogFile, UnreadableLinesAreSkippedWithAMessage)
{
    // Of these five lines, the blank one, the one with an unknown escape and the one ending in a
    // lone backslash are skipped, each with a debug line; the last line counts even without a
    // closing newline.
    std::ofstream(m_device.MakePath("Log/LearningLog.txt"), std::ios::binary)
        << "TitleExit\t1\n"
        << "\n"
        << "Bad\\qescape\n"
        << "Cut\\\n"
        << "TitleExit\t2";
    std::vector<PlatformControl::LogRecord> const records = PlatformControl::GetLearningLog();
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(Fields{"1"}, records[0].fields);
    EXPECT_EQ(Fields{"2"}, records[1].fields);
    EXPECT_EQ(3u, PlatformControl::GetDebugLines().size());
}

TEST_F(LogFile, ProfileFlagIsTheControlsAndResets)
{
    // The profile flag starts set, follows SetProfileSet, and is set again by Reset.
    EXPECT_TRUE(CLogFile::Instance()->IsProfileSet());
    PlatformControl::SetProfileSet(false);
    EXPECT_FALSE(CLogFile::Instance()->IsProfileSet());
    // Appending does not depend on it.
    EXPECT_TRUE(CLogFile::Instance()->Append(LogData::Velmar::CTitleExit(1)));
    EXPECT_EQ(1u, PlatformControl::GetLearningLog().size());
    PlatformControl::Reset();
    EXPECT_TRUE(CLogFile::Instance()->IsProfileSet());
}

TEST_F(LogFile, WithoutADeviceRootNothingIsWritten)
{
    // With an empty device root, Append must fail and produce one debug line, and no device
    // folders may appear under /.
    PlatformControl::SetDeviceRoot("");
    struct stat info;
    EXPECT_NE(0, ::stat("/LocalData", &info)) << "an empty root made the device folders in /";
    EXPECT_FALSE(CLogFile::Instance()->Append(LogData::Velmar::CTitleExit(1)));
    EXPECT_EQ(1u, PlatformControl::GetDebugLines().size());
    EXPECT_TRUE(PlatformControl::GetLearningLog().empty());
}

}  // namespace
