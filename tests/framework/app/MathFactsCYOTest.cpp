/*
 * Tests of MathFactsCYO, which builds its level list when constructed from curriculum content
 * stored under key 2. Each entry's text is parsed into a level and a sublevel, and the current
 * index is placed after the last mastered entry, which settles a status code. SetLevels writes the
 * content before an object is made, and PlatformStatuses reads back the statuses that LevelUp and
 * SetMasteredUpTo write. The learning log (through LogRows) and the debug lines show what each
 * move recorded.
 */
#include "framework/app/MathFactsCYO.h"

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

class MathFactsCYOTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        kafw::Logger::Create();
    }
    void TearDown() override
    {
        kafw::Logger::Destroy();
        DeviceTest::TearDown();
    }

    // Entries with these texts; statuses as given (0 when missing).
    static void SetLevels(std::vector<std::string> const& texts, std::vector<std::int32_t> statuses = {})
    {
        PlatformControl::CyoContent content;
        // This id is the one that appears as the first field of each CyoExit row.
        content.id = "MATH-1";
        content.completion = 1;
        // Missing statuses are padded with 0, so that statuses[i] exists for every text.
        statuses.resize(texts.size(), 0);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            content.entries.push_back({texts[i], "", statuses[i]});
        }
        ASSERT_TRUE(PlatformControl::SetCyoContent(2, content));
    }
    static std::vector<std::int32_t> PlatformStatuses()
    {
        PlatformControl::CyoContent content;
        EXPECT_TRUE(PlatformControl::GetCyoContent(2, content));
        std::vector<std::int32_t> statuses;
        for (PlatformControl::CyoEntry const& entry : content.entries) {
            statuses.push_back(entry.status);
        }
        return statuses;
    }
};

TEST_F(MathFactsCYOTest, CurrentLevelFollowsTheLastMastered)
{
    SetLevels({"1.1", "1.2", "2.1"}, {1, 0, 0});
    kafw::MathFactsCYO const levels;
    EXPECT_EQ(2u, levels.GetStatus());
    EXPECT_EQ(1u, levels.GetCurrentIndex());
    EXPECT_EQ(1u, levels.GetLevel());
    EXPECT_EQ(2u, levels.GetSublevel());
    EXPECT_EQ("1.2", levels.GetCurrentValue());
    ASSERT_EQ(3u, levels.GetLevelList().size());
    EXPECT_EQ(1u, levels.GetLevelList()[0].m_uMastered);
    EXPECT_EQ(2u, levels.GetLevelList()[2].m_uLevel);
    std::vector<std::string> const lines = PlatformControl::GetDebugLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ("MathFactsCYO_pf::MathFactsCYO_pf ctor()\n", lines[0]);
    EXPECT_EQ("  m_bMathFactsCYOFileAvaialble=1\n", lines[1]);
    EXPECT_EQ("   index:0 level:1.1 exists in cyo, mastered:1\n", lines[3]);
}

TEST_F(MathFactsCYOTest, StatusIsSettledAtConstruction)
{
    {
        kafw::MathFactsCYO const none;
        EXPECT_EQ(1u, none.GetStatus());
        EXPECT_TRUE(none.GetLevelList().empty());
        EXPECT_EQ("  m_bMathFactsCYOFileAvaialble=0\n", PlatformControl::GetDebugLines()[1]);
    }
    SetLevels({"1.1", "1.2"}, {1, 2});  // a status of the content's own counts as done
    // Status 1 means no content. Status 3 comes both when every entry is done (statuses 1 and 2
    // both count) and when the list is empty.
    EXPECT_EQ(3u, kafw::MathFactsCYO().GetStatus());
    SetLevels({});
    EXPECT_EQ(3u, kafw::MathFactsCYO().GetStatus());
}

// Texts are digit, separator, digit; anything else reads 0 where the digit is missing.
TEST_F(MathFactsCYOTest, LevelTextsOfOtherShapes)
{
    struct Case {
        char const* text;
        std::uint32_t level;
        std::uint32_t sublevel;
    } const cases[] = {{"3.2", 3, 2}, {"7.", 7, 0}, {"4", 4, 0}, {"", 0, 0}, {"x.y", 0, 0}, {"9.9.9", 9, 9}};
    std::vector<std::string> texts;
    for (Case const& c : cases) {
        texts.push_back(c.text);
    }
    SetLevels(texts);
    kafw::MathFactsCYO const levels;
    ASSERT_EQ(texts.size(), levels.GetLevelList().size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(cases[i].level, levels.GetLevelList()[i].m_uLevel);
        EXPECT_EQ(cases[i].sublevel, levels.GetLevelList()[i].m_uSublevel);
    }
}

TEST_F(MathFactsCYOTest, LevelUpMarksLogsAndStopsAfterTheLast)
{
    SetLevels({"1.1", "1.2", "2.1"}, {1, 0, 0});
    kafw::MathFactsCYO levels;
    // Going from 1.2 logs a CyoExit for it and a LevelUp to 2.1, and marks index 1 mastered on the
    // platform.
    EXPECT_TRUE(levels.LevelUp());
    EXPECT_EQ(2u, levels.GetCurrentIndex());
    EXPECT_EQ((std::vector<Fields>{{"CyoExit", "MATH-1", "1.2"}, {"LevelUp", "2.1"}}), LogRows());
    EXPECT_EQ((std::vector<std::int32_t>{1, 1, 0}), PlatformStatuses());

    PlatformControl::ClearLearningLog();
    PlatformControl::ClearDebugLines();
    // From the last entry, LevelUp logs only the exit, marks it mastered, returns false and leaves
    // status 3.
    EXPECT_FALSE(levels.LevelUp());
    EXPECT_EQ(3u, levels.GetStatus());
    EXPECT_EQ((std::vector<Fields>{{"CyoExit", "MATH-1", "2.1"}}), LogRows());
    EXPECT_EQ((std::vector<std::int32_t>{1, 1, 1}), PlatformStatuses());
    EXPECT_EQ("MathFactsCYO all complete\n", PlatformControl::GetDebugLines().back());

    // Past the end there is no level to leave: nothing changes.
    PlatformControl::ClearLearningLog();
    EXPECT_FALSE(levels.LevelUp());
    EXPECT_TRUE(LogRows().empty());
    EXPECT_EQ(0u, levels.GetLevel());
}

TEST_F(MathFactsCYOTest, LevelDownStopsAtTheFirst)
{
    // Entries 0 and 1 are mastered, so the index starts at 2. Each LevelDown logs the level it
    // lands on and leaves the platform statuses unchanged.
    SetLevels({"1.1", "1.2", "2.1"}, {1, 1, 0});
    kafw::MathFactsCYO levels;
    EXPECT_TRUE(levels.LevelDown());
    EXPECT_EQ(1u, levels.GetCurrentIndex());
    EXPECT_TRUE(levels.LevelDown());
    EXPECT_EQ((std::vector<Fields>{{"LevelDown", "1.2"}, {"LevelDown", "1.1"}}), LogRows());
    PlatformControl::ClearDebugLines();
    EXPECT_FALSE(levels.LevelDown());
    EXPECT_EQ(0u, levels.GetCurrentIndex());
    EXPECT_EQ(2u, LogRows().size());
    EXPECT_EQ((std::vector<std::int32_t>{1, 1, 0}), PlatformStatuses());
    EXPECT_EQ((std::vector<std::string>{"MathFactsCYO::LevelDown index: 0  not possible\n"}),
              PlatformControl::GetDebugLines());
}

TEST_F(MathFactsCYOTest, SetMasteredUpToMarksThePlatform)
{
    struct Case {
        int upTo;
        std::vector<std::int32_t> statuses;
        std::uint32_t current;
        int masteredUpTo;
    } const cases[] = {
        {1, {1, 1, 0, 0}, 2, 1},
        {3, {1, 1, 1, 1}, 4, 3},
        {-1, {0, 0, 0, 0}, 0, -1},  // the current index is left alone
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.upTo);
        SetLevels({"1.1", "1.2", "2.1", "2.2"}, {0, 0, 1, 0});
        kafw::MathFactsCYO levels;
        ASSERT_EQ(3u, levels.GetCurrentIndex());
        levels.SetMasteredUpTo(c.upTo);
        EXPECT_EQ(c.statuses, PlatformStatuses());
        EXPECT_EQ(c.upTo < 0 ? 3u : c.current, levels.GetCurrentIndex());
        EXPECT_EQ(c.masteredUpTo, levels.GetMasteredUpTo());
        // The list keeps the statuses it was built with.
        EXPECT_EQ(1u, levels.GetLevelList()[2].m_uMastered);
    }
}

}  // namespace
