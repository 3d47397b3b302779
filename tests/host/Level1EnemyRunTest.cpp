// Level 1 with its guard, end to end in the host from a new save game on the
// generated sample package (deterministic clock, 50 ms a frame): the road
// into level 1, then either a stroke into the guard (tools/runs/
// level1-caught.txt) or strokes past its back to the pennant and into the
// exit door (tools/runs/level1-escape.txt). The debug output, the learning
// log, the save record, the sounds played and the screenshots show each step.
#include "tests/host/PackageRun.h"
#include "tests/support/BinaryWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::uint32_t kShotEvery = 10;
const std::size_t kBadges = 916;  // the save record's badge flags, one byte each
std::vector<std::uint8_t> const kFloor = {0x34, 0x61, 0x35};
std::vector<std::uint8_t> const kPello = {0x2E, 0x7B, 0xA5};
std::vector<std::uint8_t> const kRival = {0xA9, 0x2E, 0x29};
std::vector<std::uint8_t> const kPennant = {0xB9, 0x9A, 0x29};
std::vector<std::uint8_t> const kTentacle = {0x4D, 0x1F, 0x45};
std::vector<std::uint8_t> const kExitRing = {0xE7, 0xE7, 0x60};  // the highlight round the exit door
std::vector<std::uint8_t> const kDialogBox = {0xEE, 0xDD, 0xAA};  // "Congratulations", at full brightness
std::vector<std::uint8_t> const kPlayAgain = {0x44, 0x22, 0x33};
std::vector<std::uint8_t> const kTally = {0x22, 0x44, 0x66};

class Level1EnemyRun : public hosttest::SampleRun {
protected:
    bool Played(std::string const& name) const
    {
        std::vector<std::string> const played = hosttest::PlayedSounds(m_errors);
        return std::find(played.begin(), played.end(), name) != played.end();
    }
    bool Logged(std::string const& line) const
    {
        std::ifstream in(Root() + "/Log/LearningLog.txt", std::ios::binary);
        for (std::string read; std::getline(in, read);) {
            if (read == line) {
                return true;
            }
        }
        return false;
    }
    std::uint8_t Badge(std::size_t index) const
    {
        std::vector<std::uint8_t> const record =
            testsupport::ReadFile(Root() + "/LocalData/0/GAME-0001/SaveGame.bin");
        return kBadges + index < record.size() ? record[kBadges + index] : 0xFF;
    }
    // Everything level 1 reads is in the package.
    void ExpectNoLoadFailure() const
    {
        EXPECT_EQ(std::string::npos, m_errors.find("Failed to find audio")) << "a sound the package lacks";
        EXPECT_EQ(std::string::npos, m_errors.find("not found")) << "an item the package lacks";
        EXPECT_EQ(std::string::npos, m_errors.find("cannot be played")) << "level 1 was refused";
        EXPECT_EQ(std::string::npos, m_errors.find("patrol path")) << "the guard stands";
    }
};

TEST_F(Level1EnemyRun, AStrokeIntoTheGuardEndsOnTheTentacleAndThePlayAgainScreen)
{
    ASSERT_EQ(0, Run(KA_LEVEL1_CAUGHT_SCRIPT, 1300, kShotEvery)) << m_errors;
    ExpectNoLoadFailure();
    ExpectPlayedInOrder({"MUS_Grimbolt_LIB_A", "SFX_TentacleScreenWipe.wav", "GVBR053"});
    EXPECT_TRUE(Logged("AchievementEarned\t28")) << "the capture's achievement";
    EXPECT_EQ(0, Badge(0)) << "no badge for a capture";
    // The guard north of the start; the player walks up, then across at the
    // guard's height into it; the tentacle takes both; the play-again screen.
    ExpectShots({{1000, 185, 150, kRival}, {1000, 100, 232, kPello}, {1040, 150, 140, kFloor},
                 {1060, 150, 100, kTentacle}, {1300, 240, 20, kPlayAgain}});
}

TEST_F(Level1EnemyRun, StrokesPastTheGuardsBackTakeThePennantThroughTheExitToTheTally)
{
    ASSERT_EQ(0, Run(KA_LEVEL1_ESCAPE_SCRIPT, 1400, kShotEvery)) << m_errors;
    ExpectNoLoadFailure();
    ExpectPlayedInOrder({"MUS_Grimbolt_LIB_A", "SFX_SouvenirCollect.wav", "SFX_ExitAttention.wav",
                         "SFX_DoorOpen.wav", "SFX_TriumphantFanfare.wav", "SFX_TallyComplete.wav"});
    EXPECT_FALSE(Played("SFX_TentacleScreenWipe.wav")) << "never caught";
    EXPECT_FALSE(Logged("AchievementEarned\t28"));
    EXPECT_EQ(1, Badge(0)) << "level 1's badge";
    // The pennant until the player takes it, the exit's highlight from then on,
    // the guard where it stood; "Congratulations" over the level; the tally.
    ExpectShots({{1000, 398, 130, kPennant}, {1000, 412, 40, kFloor}, {1160, 398, 130, kFloor},
                 {1160, 412, 40, kExitRing}, {1200, 185, 150, kRival}, {1260, 240, 136, kDialogBox},
                 {1400, 240, 20, kTally}});
}

}  // namespace
