/*
 * Tests the game's question manager: it keeps an activity's level, sublevel, round and answer
 * counts in the save game entry chosen by its activity id, prints automation lines to the debug
 * output, and moves through sublevels with learning log rows, reward notices and milestones.
 * TestQuestionManager supplies the id and milestone data, and its grading flag blocks sublevel
 * changes so rounds can complete at a fixed level. The fixture works on the shared save game,
 * writing and reading entries field by field and copying the raw record, so tests can check stored
 * values and check that nothing outside the table is written.
 */
#include "game/shell/GameQuestionManager.h"

#include "game/shell/GameSaveGame.h"
#include "tests/game/shell/GameSceneManagerFixture.h"

#include "platform/Milestones.h"
#include "platform/control/PlatformControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A manager of any activity id; a grading one refuses every sublevel change.
class TestQuestionManager : public game::GameQuestionManager {
public:
    // The id chooses the save game entry: the cases below pair 41 with entry 0, 42 with 1, 43 with
    // 2 and 110 with 69.
    explicit TestQuestionManager(std::uint32_t id) : m_id(id) {}

    std::uint32_t GetActivityId() override { return m_id; }
    std::string GetMilestoneName() override { return m_milestoneName; }
    std::uint32_t GetMilestoneId() override { return m_milestoneId; }
    // While grading, both moves return false without calling the base class, so a completed round
    // can never change the level or sublevel.
    bool SublevelUp() override { return m_bGrading ? false : GameQuestionManager::SublevelUp(); }
    bool SublevelDown() override { return m_bGrading ? false : GameQuestionManager::SublevelDown(); }

    std::uint32_t m_id;
    std::string m_milestoneName;
    // With the default id 0, the milestone test shows that no milestone is added and no
    // achievement row is logged.
    std::uint32_t m_milestoneId = 0;
    bool m_bGrading = false;
};

// The field order matches Store, Stored and the getters used in the tests; operator== and PrintTo
// below let gtest compare and print these.
struct Entry {
    std::uint32_t level, sublevel, round, ca, wa;
};

class GameQuestionManagerTest : public shelltest::GameSceneManagerTest {
protected:
    void SetUp() override
    {
        GameSceneManagerTest::SetUp();
        Start(60);
    }

    static game::GameSaveGame& Save() { return *game::GameSaveGame::s_pSaveGame; }
    // Narrows each field to its stored width: level and sublevel to 8 bits, round, ca and wa to 16
    // bits, so 300 becomes 44 here, as in the width test.
    static void Store(int entry, Entry const& e)
    {
        Save().SetData_ActivityLevel(entry, static_cast<std::uint8_t>(e.level));
        Save().SetData_ActivitySublevel(entry, static_cast<std::uint8_t>(e.sublevel));
        Save().SetData_ActivityRound(entry, static_cast<std::uint16_t>(e.round));
        Save().SetData_ActivityCa(entry, static_cast<std::uint16_t>(e.ca));
        Save().SetData_ActivityWa(entry, static_cast<std::uint16_t>(e.wa));
    }
    static Entry Stored(int entry)
    {
        return {Save().GetData_ActivityLevel(entry), Save().GetData_ActivitySublevel(entry),
                Save().GetData_ActivityRound(entry), Save().GetData_ActivityCa(entry), Save().GetData_ActivityWa(entry)};
    }
    // Copies the whole record of kSize bytes, so a before and after comparison catches a write
    // anywhere in it.
    static std::vector<std::uint8_t> RecordBytes()
    {
        std::uint8_t const* bytes = Save().Record().Bytes();
        return std::vector<std::uint8_t>(bytes, bytes + game::GameSaveGameData::kSize);
    }
    // For every debug line and every marker found in it, keeps the text from that marker onward
    // with trailing newlines removed; for example "x Level=[2],Sublevel=[3]\n" gives
    // "Level=[2],Sublevel=[3]". A line holding several markers yields one entry per marker, in the
    // marker list's order.
    static std::vector<std::string> AutomationLines()
    {
        std::vector<std::string> lines;
        for (std::string const& line : PlatformControl::GetDebugLines()) {
            for (char const* text : {"Name=", "Level=[", "[Correct Answer]", "[Wrong Answer]"}) {
                if (line.find(text) != std::string::npos) {
                    lines.push_back(line.substr(line.find(text)));
                    while (!lines.back().empty() && lines.back().back() == '\n') {
                        lines.back().pop_back();
                    }
                }
            }
        }
        return lines;
    }
    // Level 1 to 3 with 3 sublevels each.
    static void Shape(TestQuestionManager& manager)
    {
        manager.SetMaxLevel(3);
        for (std::uint32_t level = 1; level <= 3; ++level) {
            manager.SetSublevelsPerLevel(level, 3);
        }
    }
};

bool operator==(Entry const& a, Entry const& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void PrintTo(Entry const& e, std::ostream* os)
{
    *os << "{" << e.level << "." << e.sublevel << " rounds " << e.round << " ca " << e.ca << " wa " << e.wa << "}";
}

TEST_F(GameQuestionManagerTest, SetupLoadsTheActivitysEntryAndNamesTheActivity)
{
    struct {
        std::uint32_t id;
        int entry;
        std::vector<std::string> lines;
    } const cases[] = {
        {41, 0, {"Name=A2"}},
        {42, 1, {"Name=A3"}},
        {43, 2, {}},
        {110, 69, {}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.id);
        // The same values go into each case's entry, so setup must load exactly these, and not
        // those of another entry.
        Store(c.entry, {2, 3, 1, 4, 5});
        PlatformControl::ClearDebugLines();
        TestQuestionManager manager(c.id);
        // Set before setup to show that the runs are not overwritten from the save game.
        manager.SetCaRun(7);
        manager.SetState(kafw::QuestionManager::eSetup);
        EXPECT_EQ((Entry{manager.GetLevel(), manager.GetSublevel(), manager.GetRoundCount(), manager.GetCaCount(),
                         manager.GetWaCount()}),
                  (Entry{2, 3, 1, 4, 5}));
        EXPECT_EQ(7u, manager.GetCaRun()) << "the runs are not restored";
        EXPECT_EQ(c.lines, AutomationLines());
    }
}

// Only ids 41 to 110 have an entry; any other id must neither read nor write
// the bytes before or after the table.
TEST_F(GameQuestionManagerTest, AnActivityWithoutEntryKeepsItsProgressInMemory)
{
    // Ids on either side of 41 to 110, and the largest uint32 value.
    for (std::uint32_t id : {13u, 40u, 111u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(id);
        std::vector<std::uint8_t> const before = RecordBytes();
        TestQuestionManager manager(id);
        manager.SetLevel(2);
        manager.SetSublevel(2);
        // Setup keeps the level and sublevel set before it, since there is no entry to load them
        // from.
        manager.SetState(kafw::QuestionManager::eSetup);
        EXPECT_EQ(2u, manager.GetLevel());
        EXPECT_EQ(2u, manager.GetSublevel());
        Shape(manager);
        EXPECT_TRUE(manager.SublevelUp());
        EXPECT_TRUE(manager.SublevelDown());
        manager.SetState(kafw::QuestionManager::eRoundComplete);
        EXPECT_EQ(before, RecordBytes());
    }
    // Id 13 has no entry but still prints a name line.
    PlatformControl::ClearDebugLines();
    TestQuestionManager a1(13);
    a1.SetState(kafw::QuestionManager::eSetup);
    EXPECT_EQ((std::vector<std::string>{"Name=A1"}), AutomationLines());
}

TEST_F(GameQuestionManagerTest, QuestionStatesPrintTheirAutomationLines)
{
    TestQuestionManager manager(41);
    manager.SetLevel(2);
    manager.SetSublevel(3);
    PlatformControl::ClearDebugLines();
    manager.SetState(kafw::QuestionManager::eAskQuestion);
    manager.SetState(kafw::QuestionManager::eFeedbackCa);
    manager.SetState(kafw::QuestionManager::eFeedbackWa);
    EXPECT_EQ((std::vector<std::string>{"Level=[2],Sublevel=[3]", "[Correct Answer]", "[Wrong Answer]"}),
              AutomationLines());
}

// Rounds without a level change keep the counts until the third; each round
// stores them.
TEST_F(GameQuestionManagerTest, CountsStartAgainAfterThreeRoundsWithoutLevelChange)
{
    // Entry 1 of id 42 starts at 1.1 with zero counts; grading keeps the level, so rounds one and
    // two store ca 4 and wa 2, and the third stores zeros and clears both runs and the round
    // count.
    Store(1, {1, 1, 0, 0, 0});
    TestQuestionManager manager(42);
    manager.m_bGrading = true;
    manager.SetState(kafw::QuestionManager::eSetup);
    manager.SetCaCount(4);
    manager.SetWaCount(2);
    manager.SetCaRun(1);
    manager.SetWaRun(3);
    manager.SetState(kafw::QuestionManager::eRoundComplete);
    EXPECT_EQ((Entry{1, 1, 1, 4, 2}), Stored(1));
    manager.SetState(kafw::QuestionManager::eRoundComplete);
    EXPECT_EQ((Entry{1, 1, 2, 4, 2}), Stored(1));
    manager.SetState(kafw::QuestionManager::eRoundComplete);
    EXPECT_EQ((Entry{1, 1, 0, 0, 0}), Stored(1));
    EXPECT_EQ(0u, manager.GetCaRun());
    EXPECT_EQ(0u, manager.GetWaRun());
    EXPECT_EQ(0u, manager.GetRoundCount());
}

// Level 1 to 3, three sublevels each.
TEST_F(GameQuestionManagerTest, SublevelUpAndDownMoveThroughTheLevels)
{
    struct {
        char const* name;
        bool up;
        std::uint32_t level, sublevel;          // before
        std::uint32_t newLevel, newSublevel;    // after
        Rows log;
        bool popUp;
    } const cases[] = {
        {"up into the next level", true, 2, 3, 3, 1, {{"LevelUp", "3.1"}}, false},
        {"up at the top", true, 3, 3, 3, 3, {}, false},
        {"down within a level", false, 2, 3, 2, 2, {{"LevelDown", "2.2"}}, false},
        {"down into the level below", false, 3, 1, 2, 3, {{"LevelDown", "2.3"}}, false},
        {"down at the bottom", false, 1, 1, 1, 1, {}, false},
        {"up within a level", true, 2, 1, 2, 2, {{"LevelUp", "2.2"}}, true},  // last: its notice stays up
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Store(0, {9, 9, 2, 5, 6});
        TestQuestionManager manager(41);
        Shape(manager);
        manager.SetLevel(c.level);
        manager.SetSublevel(c.sublevel);
        manager.SetCaCount(5);
        manager.SetWaRun(2);
        PlatformControl::ClearLearningLog();
        // Each case starts with no notice up; that is why the one case that leaves its notice
        // showing must come last.
        EXPECT_FALSE(m_pManager->GetRewardPopUp().IsNotificationShowing());
        EXPECT_TRUE(c.up ? manager.SublevelUp() : manager.SublevelDown());
        EXPECT_EQ(c.newLevel, manager.GetLevel());
        EXPECT_EQ(c.newSublevel, manager.GetSublevel());
        EXPECT_EQ(0u, manager.GetCaCount());
        EXPECT_EQ(0u, manager.GetWaRun());
        EXPECT_EQ((Entry{c.newLevel, c.newSublevel, 2, 5, 6}), Stored(0)) << "level and sublevel stored, counts not";
        EXPECT_EQ(c.log, LogRows());
        EXPECT_EQ(c.popUp, m_pManager->GetRewardPopUp().IsNotificationShowing());
    }
}

TEST_F(GameQuestionManagerTest, ARoundThatChangesTheSublevelStartsTheRoundsAgain)
{
    // Without grading, completing the round at 1.1 moves to 1.2 and stores round, ca and wa as 0,
    // dropping the stored 1 and 3.
    Store(0, {1, 1, 1, 3, 0});
    TestQuestionManager manager(41);
    manager.SetState(kafw::QuestionManager::eSetup);
    Shape(manager);
    manager.SetState(kafw::QuestionManager::eRoundComplete);
    EXPECT_EQ((Entry{1, 2, 0, 0, 0}), Stored(0));
}

TEST_F(GameQuestionManagerTest, AMilestoneIsAddedAndLoggedOnce)
{
    TestQuestionManager manager(41);
    Shape(manager);
    manager.SetLevel(1);
    manager.SetSublevel(1);
    manager.m_milestoneName = "Reader";
    // Milestone id 0: the move to 1.2 adds nothing to the milestone list.
    manager.SublevelUp();
    EXPECT_TRUE(CMilestones::Instance()->Get().empty()) << "milestone id 0 never touches the list";

    manager.m_milestoneId = 300;
    PlatformControl::ClearLearningLog();
    // The moves 1.2 to 1.3 and 1.3 to 2.1 add the milestone once and log its id 300 once, before
    // the first LevelUp row.
    manager.SublevelUp();
    manager.SublevelUp();
    EXPECT_EQ((std::vector<std::string>{"Reader"}), CMilestones::Instance()->Get());
    EXPECT_EQ((Rows{{"AchievementEarned", "300"}, {"LevelUp", "1.3"}, {"LevelUp", "2.1"}}), LogRows());
}

TEST_F(GameQuestionManagerTest, StoredValuesAreCutToTheirWidthAndAchievementsToAByte)
{
    TestQuestionManager manager(41);
    // Worked through: level 300 is stored as 44, sublevel 258 as 2, ca 70000 as 4464, and wa 65537
    // as 1; the round count goes from 0 to 1, and grading keeps the level and sublevel in place.
    manager.SetLevel(300);
    manager.SetSublevel(258);
    manager.SetMaxLevel(300);  // stores level and sublevel
    manager.SetRoundCount(0);
    manager.SetCaCount(70000);
    manager.SetWaCount(65537);
    manager.m_bGrading = true;
    manager.SetState(kafw::QuestionManager::eRoundComplete);
    EXPECT_EQ((Entry{300 & 0xFF, 258 & 0xFF, 1, 70000 & 0xFFFF, 1}), Stored(0));

    PlatformControl::ClearLearningLog();
    // The cast at the call already makes 300 into 44, so the logged row shows the byte that
    // AwardAchievement receives.
    manager.AwardAchievement(static_cast<std::uint8_t>(300));
    EXPECT_EQ((Rows{{"AchievementEarned", "44"}}), LogRows());
}

}  // namespace
