// Level 1 with its guard, end to end in the host from a new save game on the
// generated sample package (deterministic clock, 50 ms a frame): the road
// into level 1, where the guard walks up to its beat along the top and
// patrols it; then either a stroke up under the beat, where the guard sees
// the player and lunges, and level 1 once more from the play-again screen
// (tools/runs/level1-caught.txt), or strokes along the floor out of its sight
// to the pennant and into the exit door (tools/runs/level1-escape.txt). The
// debug output, the learning log, the save record, the sounds played and the
// screenshots show each step; the host counts the heap allocations of the
// player's walk under the guard's beat.
#include "tests/host/HostProcess.h"
#include "tests/host/PackageRun.h"
#include "tests/support/BinaryWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const std::uint32_t kShotEvery = 10;
const std::size_t kBadges = 916;  // the save record's badge flags, one byte each
std::vector<std::uint8_t> const kFloor = {0x34, 0x61, 0x35};
std::vector<std::uint8_t> const kPello = {0x2E, 0x7B, 0xA5};
std::vector<std::uint8_t> const kRival = {0xA9, 0x2E, 0x29};
std::vector<std::uint8_t> const kRivalLit = {0xBB, 0x33, 0x33};  // in the candle's light
std::vector<std::uint8_t> const kSecondRival = {0x1F, 0x9A, 0x6E};
std::vector<std::uint8_t> const kPennant = {0xB9, 0x9A, 0x29};
std::vector<std::uint8_t> const kTentacle = {0x4D, 0x1F, 0x45};
std::vector<std::uint8_t> const kExitRing = {0xE7, 0xE7, 0x60};  // the highlight round the exit door
std::vector<std::uint8_t> const kDialogBox = {0xEE, 0xDD, 0xAA};  // "Congratulations", at full brightness
std::vector<std::uint8_t> const kPlayAgain = {0x44, 0x22, 0x33};
std::vector<std::uint8_t> const kTally = {0xCC, 0xDD, 0xFF};  // light, under the black time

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
    // Everything level 1 reads is in the package, and the guard has its beat.
    void ExpectNoLoadFailure() const
    {
        EXPECT_EQ("", hosttest::MissingItemLines(m_errors)) << "items the package lacks";
        EXPECT_EQ(std::string::npos, m_errors.find("cannot be played")) << "level 1 was refused";
        EXPECT_EQ(std::string::npos, m_errors.find("patrol path")) << "the guard stands";
        EXPECT_EQ(std::string::npos, m_errors.find("LevelPath")) << "the guard's beat is missing";
    }
};

TEST_F(Level1EnemyRun, UnderTheGuardsBeatTheTentacleTakesThePlayerAndTheReplayShowsTheNextGuard)
{
    ASSERT_EQ(0, RunTwice([](std::string const& folder) {
                  std::vector<std::string> arguments =
                      hosttest::SampleGameArguments(folder, KA_LEVEL1_CAUGHT_SCRIPT, 1350, kShotEvery);
                  arguments.insert(arguments.end(), {"--measure", "930", "20", "--measure", "1040", "100"});
                  return arguments;
              }))
        << m_errors;
    ExpectNoLoadFailure();
    // The chase's stinger: the guard saw the player; the level's music again on the replay.
    ExpectPlayedInOrder({"MUS_Grimbolt_LIB_A", "SFX_Grimbolt_LIB_T.wav", "SFX_TentacleScreenWipe.wav", "GVBR053",
                         "MUS_Grimbolt_LIB_A"});
    EXPECT_TRUE(Logged("AchievementEarned\t28")) << "the capture's achievement";
    EXPECT_EQ(0, Badge(0)) << "no badge for a capture";
    // The guard has left its post north of the start on its way up to its
    // beat; the tentacle takes the player under the beat; the play-again
    // screen; the replayed level's guard, at its post, in the next look.
    ExpectShots({{1000, 185, 85, kRival}, {1000, 185, 150, kFloor}, {1000, 100, 232, kPello},
                 {1170, 205, 90, kTentacle}, {1300, 240, 20, kPlayAgain}, {1340, 185, 120, kSecondRival}});

    // A title that runs for hours on a small heap allocates nothing in a
    // frame where nothing starts: the player walking the stroke, the guard
    // on its beat and the candle's light, frames 1040 to 1139, before the
    // guard sees the player. Entering the level does allocate, so the count
    // sees the game's allocations.
    std::map<std::uint32_t, std::uint64_t> const allocations = hosttest::MeasuredAllocations(m_errors);
    ASSERT_EQ(2u, allocations.size()) << m_errors;
    EXPECT_LT(0u, allocations.at(930)) << "into level 1, frames 930 to 949";
    EXPECT_EQ(0u, allocations.at(1040)) << "level 1, frames 1040 to 1139";
}

TEST_F(Level1EnemyRun, StrokesOutOfTheGuardsSightTakeThePennantThroughTheExitToTheTally)
{
    ASSERT_EQ(0, RunTwice(KA_LEVEL1_ESCAPE_SCRIPT, 1400, kShotEvery)) << m_errors;
    ExpectNoLoadFailure();
    ExpectPlayedInOrder({"MUS_Grimbolt_LIB_A", "SFX_SouvenirCollect.wav", "SFX_ExitAttention.wav",
                         "SFX_DoorOpen.wav", "SFX_TriumphantFanfare.wav", "SFX_TallyComplete.wav"});
    EXPECT_FALSE(Played("SFX_TentacleScreenWipe.wav")) << "never caught";
    EXPECT_FALSE(Played("SFX_Grimbolt_LIB_T.wav")) << "never seen";
    EXPECT_TRUE(Played("GVBR041") || Played("GVBR042") || Played("GVBR043")) << "the partner's closing comment";
    EXPECT_FALSE(Logged("AchievementEarned\t28"));
    EXPECT_EQ(1, Badge(0)) << "level 1's badge";
    // The pennant until the player takes it, then the floor where it was (its
    // sparkle rests on an empty frame), the exit's highlight from then on, the
    // guard on its beat; "Congratulations" over the level; the tally.
    ExpectShots({{1000, 398, 130, kPennant}, {1000, 412, 40, kFloor}, {1160, 398, 130, kFloor},
                 {1160, 412, 140, kFloor},
                 {1160, 412, 40, kExitRing}, {1200, 240, 40, kRivalLit}, {1260, 240, 136, kDialogBox},
                 {1400, 240, 20, kTally}});
}

}  // namespace
