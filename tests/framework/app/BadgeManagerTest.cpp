/*
 * Tests a singleton badge manager that keeps a pointer to a caller-owned badge table, counts its
 * awarded entries, and forwards awards. Badge awards go to the current player's profile through
 * PlatformControl, while achievements print a debug line and write a learning-log record. The
 * fixture sets player 2 as current and registers the "Award All Badges" setting before the manager
 * is created. It also fills the table with entries 2, 5 and 11 marked as awarded. Indexes outside
 * the table, or awards made before a table is set, trigger assertions, which AssertRecorder
 * captures.
 */
#include "engine/core/Settings.h"
#include "framework/app/BadgeManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Badges = std::vector<std::uint32_t>;
using Badge = kafw::BadgeManager::Badge;

// Twenty badges numbered 0 to 19 with ids 1 to 20, as the game has them;
// entries 2, 5 and 11 already awarded. Player 2 is current.
class BadgeManager : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // Awarded ids are read back from this player with GetPlayerBadges(2).
        PlatformControl::SetCurrentPlayer(2);
        ka::Settings::Create();
        ka::Settings::s_pSettings->RegisterBool("Award All Badges", false, "1.Global");
        for (std::uint32_t i = 0; i < 20; ++i) {
            // Each id is its index plus one, so awarding entry 0 puts id 1 on the profile.
            m_badges[i] = Badge{i, i + 1, i == 2 || i == 5 || i == 11};
        }
        kafw::BadgeManager::Create();
        // The instance pointer is read directly so tests can inspect its fields.
        m_manager = kafw::BadgeManager::sm_pInstance;
    }
    void TearDown() override
    {
        kafw::BadgeManager::Destroy();
        ka::Settings::Destroy();
        DeviceTest::TearDown();
    }

    // This can change after SetBadges. The tests turn it on both before and after setting the
    // table.
    void AwardAll(bool on) { ka::Settings::s_pSettings->SetBoolValue("Award All Badges", on); }

    // The manager stores this array's address rather than a copy, so flags it sets show up here.
    // The array outlives the manager, which TearDown destroys first.
    Badge m_badges[20];
    kafw::BadgeManager* m_manager = nullptr;
};

TEST_F(BadgeManager, StartsEmptyAsOneInstance)
{
    EXPECT_EQ(nullptr, m_manager->m_pBadges);
    EXPECT_EQ(0u, m_manager->m_numBadges);
    EXPECT_EQ(0u, m_manager->m_numAwarded);
    // A second Create keeps the existing instance.
    kafw::BadgeManager::Create();
    EXPECT_EQ(m_manager, kafw::BadgeManager::sm_pInstance);
    // Before a table is set, both index 0 and index 17 give 99.
    EXPECT_EQ(99u, m_manager->GetBadgeAchievementId(0));
    EXPECT_EQ(99u, m_manager->GetBadgeAchievementId(17));
}

TEST_F(BadgeManager, SetBadgesCountsTheAwardedOnesAndAddsUp)
{
    m_manager->SetBadges(m_badges, 20);
    EXPECT_EQ(m_badges, m_manager->m_pBadges);
    EXPECT_EQ(20u, m_manager->m_numBadges);
    EXPECT_EQ(3u, m_manager->m_numAwarded);
    // Counts add up rather than restart: 3 from the first call plus 3 from the second gives 6.
    m_manager->SetBadges(m_badges, 20);
    EXPECT_EQ(6u, m_manager->m_numAwarded);
}

TEST_F(BadgeManager, AwardAllBadgesCountsEveryEntry)
{
    // With the setting on, all 20 entries count, whatever their flags.
    AwardAll(true);
    m_manager->SetBadges(m_badges, 20);
    EXPECT_EQ(20u, m_manager->m_numAwarded);
}

TEST_F(BadgeManager, AwardBadgeReachesTheProfileEveryTime)
{
    m_manager->SetBadges(m_badges, 20);
    // Entry 0 was not awarded, so its flag is set, the count goes from 3 to 4, and id 1 reaches
    // the profile.
    m_manager->AwardBadge(0);
    EXPECT_TRUE(m_badges[0].awarded);
    EXPECT_EQ(4u, m_manager->m_numAwarded);
    EXPECT_EQ(Badges{1}, PlatformControl::GetPlayerBadges(2));

    // Awarded already: the profile still gets it, the count stays.
    PlatformControl::SetPlayerBadges(2, {});
    m_manager->AwardBadge(0);
    m_manager->AwardBadge(5);
    EXPECT_EQ((Badges{1, 6}), PlatformControl::GetPlayerBadges(2));
    EXPECT_EQ(4u, m_manager->m_numAwarded);
    // Badge awards write nothing to the learning log.
    EXPECT_TRUE(PlatformControl::GetLearningLog().empty());
}

TEST_F(BadgeManager, WithAwardAllBadgesAwardingChangesNoFlagOrCount)
{
    m_manager->SetBadges(m_badges, 20);
    AwardAll(true);
    m_manager->AwardBadge(0);
    // Under the setting, the achievement is still logged once, but no flag or count changes.
    m_manager->AwardAchievement(1);
    EXPECT_FALSE(m_badges[0].awarded);
    EXPECT_FALSE(m_badges[1].awarded);
    EXPECT_EQ(3u, m_manager->m_numAwarded);
    EXPECT_EQ(Badges{1}, PlatformControl::GetPlayerBadges(2));
    EXPECT_EQ(1u, PlatformControl::GetLearningLog().size());
}

TEST_F(BadgeManager, AwardAchievementPrintsAndLogsTheEntrysId)
{
    m_badges[4].id = 5;
    m_manager->SetBadges(m_badges, 20);
    m_manager->AwardAchievement(4);
    EXPECT_EQ(std::vector<std::string>{"Awarding Achievement: 5\n"}, PlatformControl::GetDebugLines());
    std::vector<PlatformControl::LogRecord> const log = PlatformControl::GetLearningLog();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("AchievementEarned", log[0].type);
    EXPECT_EQ(std::vector<std::string>{"5"}, log[0].fields);
    EXPECT_TRUE(m_badges[4].awarded);
    EXPECT_EQ(4u, m_manager->m_numAwarded);
    // Achievements never reach the profile's badge list.
    EXPECT_TRUE(PlatformControl::GetPlayerBadges(2).empty());

    // A repeat award logs a second record, but the count stays at 4.
    m_manager->AwardAchievement(4);
    EXPECT_EQ(2u, PlatformControl::GetLearningLog().size());
    EXPECT_EQ(4u, m_manager->m_numAwarded);
}

TEST_F(BadgeManager, AchievementIdIsCutTo16Bits)
{
    // 0x10005 is 65541. The debug line prints all of it, while the log field keeps only the low 16
    // bits, giving 5.
    m_badges[0].id = 0x10005;
    m_manager->SetBadges(m_badges, 20);
    m_manager->AwardAchievement(0);
    EXPECT_EQ(std::vector<std::string>{"Awarding Achievement: 65541\n"}, PlatformControl::GetDebugLines());
    ASSERT_EQ(1u, PlatformControl::GetLearningLog().size());
    EXPECT_EQ(std::vector<std::string>{"5"}, PlatformControl::GetLearningLog()[0].fields);
}

TEST_F(BadgeManager, IndexOutsideTheTableChangesNothing)
{
    testsupport::AssertRecorder asserts;
    // Three assertions fire: this award before a table exists, and index 20 (one past the last
    // entry) for a badge and for an achievement.
    m_manager->AwardBadge(0);  // before SetBadges
    m_manager->SetBadges(m_badges, 20);
    m_manager->AwardBadge(20);
    m_manager->AwardAchievement(20);
    EXPECT_EQ(3u, asserts.Failures().size());
    EXPECT_EQ(3u, m_manager->m_numAwarded);
    EXPECT_TRUE(PlatformControl::GetPlayerBadges(2).empty());
    EXPECT_TRUE(PlatformControl::GetLearningLog().empty());
}

}  // namespace
