/*
 * Tests of the logger's records in the platform learning log, read back with LogRows as rows of a
 * record type followed by its fields. Each test gets a fresh device from DeviceTest and a logger
 * made in SetUp and destroyed in TearDown. LogEnter pushes a context name and LogLeave pops it.
 * The Title and Activity contexts write Start and Exit records: Start records only while a profile
 * is set, Exit records either way. Game, Area and Menu only pair. Answer, hint, tutorial, badge,
 * level and curriculum calls each write one row, and the curriculum calls also print a debug line.
 */
#include "framework/app/Logger.h"
#include "platform/control/PlatformControl.h"
#include "tests/framework/app/LearningLogRows.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using apptest::Fields;
using apptest::LogRows;

class Logger : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        kafw::Logger::Create();
        // Kept so a test can check that a second Create leaves this same instance in place.
        m_logger = kafw::Logger::sm_pInstance;
    }
    void TearDown() override
    {
        kafw::Logger::Destroy();
        DeviceTest::TearDown();
    }

    kafw::Logger* m_logger = nullptr;
};

// 4000000001 is above the largest signed 32-bit value, so the row shows whether the number is
// written unsigned; the two texts become the next two TitleStart fields.
kafw::EnterData TitleData()
{
    kafw::EnterData data;
    data.number = 4000000001u;
    data.SetFlag(1);
    data.firstText = "PartNumber";
    data.secondText = "PackageVersion";
    return data;
}

// "41" becomes the first ActivityStart field, and the empty firstText still takes a field of its
// own, as "".
kafw::EnterData ActivityData()
{
    kafw::EnterData data;
    data.SetText("41");
    data.firstText = "";
    data.secondText = "2.1";
    return data;
}

TEST_F(Logger, CreateKeepsOneAndDestroyClears)
{
    kafw::Logger::Create();
    EXPECT_EQ(m_logger, kafw::Logger::sm_pInstance);
    kafw::Logger::Destroy();
    EXPECT_EQ(nullptr, kafw::Logger::sm_pInstance);
    // A second Destroy with no instance left must not fail.
    kafw::Logger::Destroy();
}

TEST_F(Logger, StartRecordsOnlyWithAProfile)
{
    kafw::EnterData title = TitleData();
    kafw::EnterData activity = ActivityData();
    kafw::LeaveData leave;

    // With no profile, the two enters still stack their contexts but write no rows. The leaves
    // write Exit rows all the same: Activity with reason 7 gives the value 250 and then code 5,
    // and Title with reason 0 gives code 1.
    PlatformControl::SetProfileSet(false);
    m_logger->LogEnter("Title", title);
    m_logger->LogEnter("Activity", activity);
    EXPECT_EQ((std::list<std::string>{"Title", "Activity"}), m_logger->GetContexts());
    EXPECT_TRUE(LogRows().empty());
    leave.exitReason = 7;
    leave.value = 250;
    m_logger->LogLeave("Activity", leave);
    leave.exitReason = 0;
    m_logger->LogLeave("Title", leave);
    EXPECT_EQ((std::vector<Fields>{{"ActivityExit", "250", "5"}, {"TitleExit", "1"}}), LogRows());
    EXPECT_TRUE(m_logger->GetContexts().empty());

    PlatformControl::ClearLearningLog();
    PlatformControl::SetProfileSet(true);
    title.second = 0x1FF;  // only the low byte is the flag
    m_logger->LogEnter("Title", title);
    m_logger->LogEnter("Activity", activity);
    // With a profile, TitleStart carries the number, both texts and the flag byte (0x1FF gives
    // 255); ActivityStart carries the text and both texts.
    EXPECT_EQ((std::vector<Fields>{{"TitleStart", "4000000001", "PartNumber", "PackageVersion", "255"},
                                   {"ActivityStart", "41", "", "2.1"}}),
              LogRows());
}

// Title maps reason 0 to 1, reason 4 to 2, and the other reasons tried to 3. Activity writes the
// value first, then maps 2 and 3 to 1, 4 to 4, 7 to 5, and the rest tried to 3.
TEST_F(Logger, ExitCodesFollowTheReason)
{
    struct {
        char const* context;
        std::uint32_t reason;
        Fields expected;
    } const cases[] = {
        {"Title", 0, {"TitleExit", "1"}},
        {"Title", 4, {"TitleExit", "2"}},
        {"Title", 1, {"TitleExit", "3"}},
        {"Title", 7, {"TitleExit", "3"}},
        {"Activity", 2, {"ActivityExit", "-3", "1"}},
        {"Activity", 3, {"ActivityExit", "-3", "1"}},
        {"Activity", 4, {"ActivityExit", "-3", "4"}},
        {"Activity", 7, {"ActivityExit", "-3", "5"}},
        {"Activity", 0, {"ActivityExit", "-3", "3"}},
        {"Activity", 1, {"ActivityExit", "-3", "3"}},
        {"Activity", 5, {"ActivityExit", "-3", "3"}},
        {"Activity", 6, {"ActivityExit", "-3", "3"}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.context) + " reason " + std::to_string(c.reason));
        kafw::EnterData enter;
        // The enter makes the leave a matched pair, and clearing the log after it leaves only the
        // Exit row to compare.
        m_logger->LogEnter(c.context, enter);
        PlatformControl::ClearLearningLog();
        kafw::LeaveData leave;
        leave.exitReason = c.reason;
        leave.value = -3;
        m_logger->LogLeave(c.context, leave);
        EXPECT_EQ(std::vector<Fields>{c.expected}, LogRows());
    }
}

// Each of these contexts stacks behind Title and pops off again without adding any row.
TEST_F(Logger, OtherContextsWriteNothingButPair)
{
    kafw::EnterData title = TitleData();
    kafw::EnterData none;
    kafw::LeaveData leave;
    m_logger->LogEnter("Title", title);
    PlatformControl::ClearLearningLog();
    for (char const* name : {"Game", "Area", "Menu"}) {
        SCOPED_TRACE(name);
        m_logger->LogEnter(name, none);
        EXPECT_EQ((std::list<std::string>{"Title", name}), m_logger->GetContexts());
        m_logger->LogLeave(name, leave);
        EXPECT_EQ(std::list<std::string>{"Title"}, m_logger->GetContexts());
    }
    EXPECT_TRUE(LogRows().empty());
}

// A leave with no matching enter leaves the context list empty and still writes the Exit record.
TEST_F(Logger, UnmatchedLeaveStillWritesItsRecord)
{
    kafw::LeaveData leave;
    m_logger->LogLeave("Title", leave);
    EXPECT_TRUE(m_logger->GetContexts().empty());
    EXPECT_EQ((std::vector<Fields>{{"TitleExit", "1"}}), LogRows());
}

// The level and sublevel are joined with a dot. A sublevel of 0 or "0" is dropped, while "00" and
// "b" are kept as written.
TEST_F(Logger, LevelTextsOfAnySize)
{
    std::string const longSublevel = "a-sublevel-of-thirty-characters";
    struct {
        char const* name;
        void (*log)(kafw::Logger&, std::string const&);
        std::string sublevel;
        Fields expected;
    } const cases[] = {
        {"up 3, 0", [](kafw::Logger& l, std::string const&) { l.LogLevelUp(3, 0); }, "", {"LevelUp", "3"}},
        {"up 3, 2", [](kafw::Logger& l, std::string const&) { l.LogLevelUp(3, 2); }, "", {"LevelUp", "3.2"}},
        {"down 12, 10", [](kafw::Logger& l, std::string const&) { l.LogLevelDown(12, 10); }, "",
         {"LevelDown", "12.10"}},
        // Wider than the 7 bytes a fixed buffer would give it.
        {"up 255, 255", [](kafw::Logger& l, std::string const&) { l.LogLevelUp(255, 255); }, "",
         {"LevelUp", "255.255"}},
        {"down 3, \"0\"", [](kafw::Logger& l, std::string const& s) { l.LogLevelDown(3, s); }, "0",
         {"LevelDown", "3"}},
        {"down 3, \"b\"", [](kafw::Logger& l, std::string const& s) { l.LogLevelDown(3, s); }, "b",
         {"LevelDown", "3.b"}},
        {"up 3, \"00\"", [](kafw::Logger& l, std::string const& s) { l.LogLevelUp(3, s); }, "00",
         {"LevelUp", "3.00"}},
        // Wider than the 11 bytes a fixed buffer would give it.
        {"up 200, long", [](kafw::Logger& l, std::string const& s) { l.LogLevelUp(200, s); }, longSublevel,
         {"LevelUp", "200." + longSublevel}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformControl::ClearLearningLog();
        c.log(*m_logger, c.sublevel);
        EXPECT_EQ(std::vector<Fields>{c.expected}, LogRows());
    }
}

// Each answer writes its id, question and answer, with the type chosen by the last argument. Badge
// 65537 is written as 1. Pause, resume, power status, debug and error add no rows.
TEST_F(Logger, EventRecordsCarryTheirValues)
{
    m_logger->LogAnswer(7, "2+2", "4", true);
    m_logger->LogAnswer(8, "3+3", "5", false);
    m_logger->LogHint(9, "cat");
    m_logger->LogTutorialStart("T1");
    m_logger->LogBadge(65537);
    m_logger->LogBadge(21);
    m_logger->LogPause();
    m_logger->LogResume();
    m_logger->LogPowerStatus("low");
    m_logger->LogDebug(kafw::DebugData());
    m_logger->LogError(kafw::ErrorData());
    EXPECT_EQ((std::vector<Fields>{{"CorrectAnswer", "7", "2+2", "4"},
                                   {"WrongAnswer", "8", "3+3", "5"},
                                   {"HintRequest", "9", "cat"},
                                   {"TutorialStart", "T1"},
                                   {"AchievementEarned", "1"},
                                   {"AchievementEarned", "21"}}),
              LogRows());
}

TEST_F(Logger, CurriculumRecordsArePrintedToo)
{
    // Each curriculum record writes its id and level as fields, and also prints a debug line with
    // a text of its own.
    m_logger->LogCYOStart("W1", "2");
    m_logger->LogCYOExit("W1", "3");
    EXPECT_EQ((std::vector<Fields>{{"CyoStart", "W1", "2"}, {"CyoExit", "W1", "3"}}), LogRows());
    EXPECT_EQ((std::vector<std::string>{"Logging CCyoStart ID:W1 Level:2\n", "Logging LogCYOExit ID:W1 Level:3\n"}),
              PlatformControl::GetDebugLines());
}

}  // namespace
