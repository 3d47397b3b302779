/*
 * Tests RAZ::CPlayerProfile, which reads a player's grade and badge list when it is built and
 * writes them to Profiles/Player<id>.txt under the device root. PlatformControl sets and reads the
 * same stored values directly, so tests can mix it with profile objects. A malformed file is
 * discarded as a whole with one debug line, while harmless oddities are accepted silently.
 */
#include "platform/PlayerProfile.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using PlayerProfile = testsupport::DeviceTest;
using Badges = std::vector<std::uint32_t>;

TEST_F(PlayerProfile, FreshProfileHasGradeZeroAndNoBadges)
{
    RAZ::CPlayerProfile const profile(2);
    EXPECT_EQ(0u, profile.GetGrade());
    EXPECT_TRUE(profile.GetBadges().empty());
    // A missing profile file is not an error and logs nothing.
    EXPECT_TRUE(PlatformControl::GetDebugLines().empty());
}

TEST_F(PlayerProfile, GradeIsTheOneTheControlSet)
{
    PlatformControl::SetPlayerGrade(2, 3);
    PlatformControl::SetPlayerGrade(4, 255);
    EXPECT_EQ(3u, RAZ::CPlayerProfile(2).GetGrade());
    EXPECT_EQ(255u, RAZ::CPlayerProfile(4).GetGrade());
    // A player whose grade was never set reads as grade 0.
    EXPECT_EQ(0u, RAZ::CPlayerProfile(1).GetGrade());
}

TEST_F(PlayerProfile, AddBadgeIsWrittenAtOnceOncePerId)
{
    PlatformControl::SetPlayerGrade(1, 2);
    // Each call uses a new temporary profile, so every AddBadge must write the file at once. A
    // badge id already held is not added a second time.
    RAZ::CPlayerProfile(1).AddBadge(5);
    RAZ::CPlayerProfile(1).AddBadge(7);
    RAZ::CPlayerProfile(1).AddBadge(5);
    EXPECT_EQ((Badges{5, 7}), PlatformControl::GetPlayerBadges(1));
    EXPECT_EQ(2u, PlatformControl::GetPlayerGrade(1));
    EXPECT_TRUE(PlatformControl::GetPlayerBadges(0).empty());

    std::ifstream file(m_device.Root() + "/Profiles/Player1.txt");
    std::string const text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The file holds space-separated badges on one line and the grade on another, each line ended
    // with a line feed.
    EXPECT_EQ("Badges=5 7\nGrade=2\n", text);
}

TEST_F(PlayerProfile, SaveKeepsWhatTheProfileHolds)
{
    PlatformControl::SetPlayerBadges(3, {1, 2});
    RAZ::CPlayerProfile profile(3);
    EXPECT_EQ((Badges{1, 2}), profile.GetBadges());
    // The profile read its badges when it was built, so clearing them in storage afterwards does
    // not change what Save writes.
    PlatformControl::SetPlayerBadges(3, {});
    EXPECT_TRUE(profile.Save());
    EXPECT_EQ((Badges{1, 2}), PlatformControl::GetPlayerBadges(3));
}

TEST_F(PlayerProfile, NoPlayerHasNoProfileFile)
{
    // Player -1 has no profile file, so Save fails and logs a debug line.
    RAZ::CPlayerProfile profile(-1);
    profile.AddBadge(4);
    EXPECT_FALSE(profile.Save());
    EXPECT_FALSE(PlatformControl::GetDebugLines().empty());
}

TEST_F(PlayerProfile, MalformedFileReadsAsAFreshProfile)
{
    struct {
        char const* name;
        std::string text;
    } const cases[] = {
        {"grade not a number", "Grade=3x\nBadges=1\n"},
        {"grade too large", "Grade=4294967296\n"},
        {"badge not a number", "Grade=3\nBadges=1 two\n"},
        {"double space", "Grade=3\nBadges=1  2\n"},
        {"line without equals", "Grade=3\nBadges\n"},
        {"NUL byte", std::string("Grade=3\0\n", 9)},
        {"too large", "Grade=3\n" + std::string(70000, '#')},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first lets each case count only its own debug line.
        PlatformControl::ClearDebugLines();
        // The temporary stream is destroyed at the end of this statement, so the file is complete
        // before the profile reads it.
        std::ofstream(m_device.MakePath("Profiles/Player6.txt"), std::ios::binary) << c.text;
        RAZ::CPlayerProfile const profile(6);
        EXPECT_EQ(0u, profile.GetGrade());
        EXPECT_TRUE(profile.GetBadges().empty());
        EXPECT_EQ(1u, PlatformControl::GetDebugLines().size());
    }
}

TEST_F(PlayerProfile, UnknownKeysAndRepeatsAreTolerated)
{
    std::ofstream(m_device.MakePath("Profiles/Player6.txt"), std::ios::binary)
        << "# a comment\r\nName = Ann\r\n\r\nGrade = 4\r\nBadges = 3 3 9\r\n";
    RAZ::CPlayerProfile const profile(6);
    EXPECT_EQ(4u, profile.GetGrade());
    EXPECT_EQ((Badges{3, 9}), profile.GetBadges());
    EXPECT_TRUE(PlatformControl::GetDebugLines().empty());
}

}  // namespace
