/*
 * Exercises KvLogging's nested levels (title, game, game area, activity and CYO) and where their
 * records go. Each test runs its calls through Printed, which captures stdout. It then compares
 * the printed lines, indented one tab per level, with the records PlatformControl keeps in the
 * learning log and the app manager log. SetUp writes a Title package folder whose meta information
 * (product 4242, PN-7, 1.2.3) appears in every TitleStart record. Levels open only in order;
 * restarts and a title exit close the open levels innermost first.
 */
#include "widget/Src/Logging/QM/KvLogging.h"

#include "platform/MetaInfo.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/PackageFolder.h"
#include "tests/widget/WidgetTest.h"

#include <gtest/gtest.h>

namespace {

using widgettest::StdoutCapture;

typedef std::vector<std::string> Lines;

// "Type field field ..." per record, to compare whole logs at a glance.
Lines Records(std::vector<PlatformControl::LogRecord> const& log)
{
    Lines records;
    for (PlatformControl::LogRecord const& record : log) {
        std::string line = record.type;
        for (std::string const& field : record.fields) {
            line += " " + field;
        }
        records.push_back(line);
    }
    return records;
}

class KvLoggingTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // logTitleStart reads this folder's meta information; overwriting meta.inf in a test stops
        // the title from starting.
        std::string const title = PlatformControl::GetDeviceRoot() + "/Title";
        ASSERT_TRUE(testsupport::WritePackageFolder(title, "TITLE-PKG-0001", "Title", false));
        RAZ::CMetaInfo meta(title);
        ASSERT_TRUE(meta.SetProductId(4242));
        ASSERT_TRUE(meta.SetTagString("PartNumber", "PN-7"));
        ASSERT_TRUE(meta.SetTagString("PackageVersion", "1.2.3"));
    }

    // Runs what and gives the lines it printed.
    template <typename F>
    Lines Printed(F what)
    {
        // Only output from what() is captured, so lines printed during SetUp do not appear.
        StdoutCapture capture;
        what();
        return capture.Lines();
    }
    Lines TitleLog() { return Records(PlatformControl::GetLearningLog()); }
    Lines ManagerLog() { return Records(PlatformControl::GetAppManagerLog()); }
    // Opens each level in the order the levels require.
    void OpenToActivity()
    {
        m_log.logTitleStart();
        m_log.logGameStart("g1");
        m_log.logGameAreaStart("a1");
        m_log.logActivityStart("act", "mode", "L1");
    }

    KvLogging m_log;
};

TEST_F(KvLoggingTest, StartsOutsideTheirLevelWriteNothing)
{
    Lines const printed = Printed([this] {
        m_log.logGameStart("g1");
        m_log.logGameAreaStart("a1");
        m_log.logActivityStart("act", "m", "l");
        m_log.logCyoStart("c", "s");
        m_log.logAchievementEarned(3);
        m_log.logTitleExit(0);
        m_log.logGameExit();
        m_log.logCyoExit("c", "s");
    });
    // None of these calls is in its level, so none of them prints, records anything, or gives the
    // achievement as a badge.
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(TitleLog().empty());
    EXPECT_TRUE(ManagerLog().empty());
    EXPECT_FALSE(m_log.IsGameStarted());
    EXPECT_TRUE(PlatformControl::GetPlayerBadges(PlatformControl::GetCurrentPlayer()).empty());

    // A game area needs its game, too.
    Printed([this] {
        m_log.logTitleStart();
        m_log.logGameAreaStart("a1");
    });
    EXPECT_FALSE(m_log.IsGameAreaStarted());
}

TEST_F(KvLoggingTest, TitleExitClosesTheOpenLevelsInnermostFirst)
{
    Lines const printed = Printed([this] {
        OpenToActivity();
        m_log.logTitleExit(0);
    });
    // The title record carries product id, part number and package version from SetUp. The
    // activity closed by the title exit records score 0 and reason 5.
    EXPECT_EQ((Lines{"TitleStart 4242 PN-7 1.2.3 1", "GameStart g1", "GameAreaStart a1", "ActivityStart act mode L1",
                     "ActivityExit 0 5", "GameAreaExit", "GameExit", "TitleExit 0"}),
              TitleLog());
    EXPECT_TRUE(ManagerLog().empty());  // no CYO was open
    EXPECT_EQ((Lines{"TitleStart", "\tGameStart id: g1", "\t\tGameAreaStart id: a1",
                     "\t\t\tActivityStart activity: act mode: mode level: L1", "\t\t\tActivityExit score: 0 reason: 5",
                     "\t\tGameAreaExit", "\tGameExit", "TitleExit reason: 0"}),
              printed);
    EXPECT_FALSE(m_log.IsTitleStarted());
    EXPECT_FALSE(m_log.IsActivityStarted());
}

TEST_F(KvLoggingTest, RestartsCloseTheLevelFirst)
{
    Printed([this] {
        OpenToActivity();
        // A second CyoStart while c1 is open first closes c1 with Unknown fields.
        m_log.logCyoStart("c1", "s1");
        m_log.logCyoStart("c2", "s2");
        m_log.logGameAreaExit();
        // This start comes while the title is still open, so the game and title close with
        // TitleExit 3 before the new TitleStart. The area exit above has already closed the
        // activity and the area.
        m_log.logTitleStart();
    });
    EXPECT_EQ((Lines{"CyoStart c1 s1", "CyoExit Unknown Unknown", "CyoStart c2 s2", "CyoExit Unknown Unknown"}),
              ManagerLog());
    Lines const title = TitleLog();
    Lines const tail(title.end() - 5, title.end());
    EXPECT_EQ((Lines{"ActivityExit 0 5", "GameAreaExit", "GameExit", "TitleExit 3", "TitleStart 4242 PN-7 1.2.3 1"}),
              tail);
    EXPECT_TRUE(m_log.IsTitleStarted());
    EXPECT_FALSE(m_log.IsGameStarted());
}

TEST_F(KvLoggingTest, WithoutTitleMetaInformationNoTitleStarts)
{
    // A meta.inf line without '=' leaves the title without readable meta information.
    ASSERT_TRUE(testsupport::WriteTextFile(PlatformControl::GetDeviceRoot() + "/Title/meta.inf", "no equals sign\n"));
    Lines const printed = Printed([this] { m_log.logTitleStart(); });
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(TitleLog().empty());
    EXPECT_FALSE(m_log.IsTitleStarted());
}

TEST_F(KvLoggingTest, ProgressRecordsGoToTheManagersLog)
{
    struct Case {
        char const* name;
        void (*call)(KvLogging&);
        std::string record;
        std::string line;
    };
    // These records are written with no level open. For the wrong timed answer, the record holds
    // 4464, that is 70000 - 65536, while the printed line and the correct timed record keep 70000.
    // A null text becomes an empty field.
    Case const cases[] = {
        {"level up", [](KvLogging& l) { l.logLevelUp("3"); }, "LevelUp 3", "\t\t\t\tLevelUp newLevel: 3"},
        {"level down", [](KvLogging& l) { l.logLevelDown("1"); }, "LevelDown 1", "\t\t\t\tLevelDown newLevel: 1"},
        {"tutorial", [](KvLogging& l) { l.logTutorialStart("t9"); }, "TutorialStart t9", "\t\t\t\tTutorialStart id: t9"},
        {"tutorial exit", [](KvLogging& l) { l.logTutorialExit(); }, "TutorialExit", "\t\t\t\tTutorialExit"},
        {"hint", [](KvLogging& l) { l.logHintRequest(12, "p=1"); }, "HintRequest 12 p=1",
         "\t\t\t\tHintRequest questionID: 12 params: p=1"},
        {"correct", [](KvLogging& l) { l.logQuestion(eAT_Correct, 5, "q", "a", 70); }, "CorrectAnswer 5 q a",
         "\t\t\t\tCorrectAnswer questionID: 5 params: q answer: a"},
        {"correct timed", [](KvLogging& l) { l.logQuestion(eAT_CorrectTimed, 5, "q", "a", 70000); },
         "CorrectAnswerTimed 5 q a 70000", "\t\t\t\tCorrectAnswerTimed questionID: 5 params: q answer: a time: 70000"},
        {"wrong", [](KvLogging& l) { l.logQuestion(eAT_Wrong, 6, "q", "b", 70); }, "WrongAnswer 6 q b",
         "\t\t\t\tWrongAnswer questionID: 6 params: q answer: b"},
        {"wrong timed", [](KvLogging& l) { l.logQuestion(eAT_WrongTimed, 6, "q", "b", 70000); },
         "WrongAnswerTimed 6 q b 4464", "\t\t\t\tWrongAnswerTimed questionID: 6 params: q answer: b time: 70000"},
        {"semi", [](KvLogging& l) { l.logQuestion(eAT_SemiCorrect, 7, "q", "c", 1); }, "SemiCorrectAnswer 7 q c",
         "\t\t\t\tSemiCorrectAnswer questionID: 7 params: q answer: c"},
        {"semi timed", [](KvLogging& l) { l.logQuestion(eAT_SemiCorrectTimed, 7, "q", "c", 9); },
         "SemiCorrectAnswerTimed 7 q c 9", "\t\t\t\tSemiCorrectAnswerTimed questionID: 7 params: q answer: c time: 9"},
        {"null texts", [](KvLogging& l) { l.logHintRequest(1, nullptr); }, "HintRequest 1 ",
         "\t\t\t\tHintRequest questionID: 1 params: "},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the manager log per case leaves only that case's record to compare.
        PlatformControl::ClearAppManagerLog();
        Lines const printed = Printed([&] { c.call(m_log); });
        EXPECT_EQ(Lines{c.record}, ManagerLog());
        EXPECT_EQ(Lines{c.line}, printed);
    }
    PlatformControl::ClearAppManagerLog();
    // An answer type outside the handled ones prints and records nothing.
    Lines const printed = Printed([this] { m_log.logQuestion(static_cast<AnswerType>(7), 1, "q", "a", 0); });
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(ManagerLog().empty());
    EXPECT_TRUE(TitleLog().empty());
}

TEST_F(KvLoggingTest, AchievementsBecomeBadgesOfTheCurrentPlayer)
{
    // Badges go to whichever player is current when the achievement is earned.
    PlatformControl::SetCurrentPlayer(2);
    Lines const printed = Printed([this] {
        m_log.logTitleStart();
        m_log.logAchievementEarned(17);
    });
    EXPECT_EQ(std::vector<std::uint32_t>{17}, PlatformControl::GetPlayerBadges(2));
    EXPECT_EQ((Lines{"TitleStart", "\tAchievementEarned id: 17"}), printed);
    EXPECT_EQ(Lines{"TitleStart 4242 PN-7 1.2.3 1"}, TitleLog());  // no record of its own
}

}  // namespace
