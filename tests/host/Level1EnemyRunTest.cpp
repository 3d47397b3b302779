// Level 1 with its guard, end to end in the host from a new save game on the
// generated sample package (deterministic clock, 50 ms a frame): the road
// into level 1, then either a stroke into the guard (tools/runs/
// level1-caught.txt) or strokes past its back to the pennant and the exit
// door (tools/runs/level1-escape.txt). The debug output, the sounds played
// and the screenshots show each step.
#include "tests/host/PackageRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::uint32_t kShotEvery = 20;
std::vector<std::uint8_t> const kFloor = {0x34, 0x61, 0x35};
std::vector<std::uint8_t> const kPello = {0x2E, 0x7B, 0xA5};
std::vector<std::uint8_t> const kRival = {0xA9, 0x2E, 0x29};
std::vector<std::uint8_t> const kPennant = {0xB9, 0x9A, 0x29};

class Level1EnemyRun : public hosttest::SampleRun {
protected:
    bool Played(std::string const& name) const
    {
        std::vector<std::string> const played = hosttest::PlayedSounds(m_errors);
        return std::find(played.begin(), played.end(), name) != played.end();
    }
    void ExpectLevelRead() const
    {
        EXPECT_EQ(std::string::npos, m_errors.find("Failed to find audio")) << "a sound the package lacks";
        EXPECT_EQ(std::string::npos, m_errors.find("cannot be played")) << "level 1 was refused";
        EXPECT_EQ(std::string::npos, m_errors.find("A1_Rival1.anim not found")) << "the guard's look";
        EXPECT_EQ(std::string::npos, m_errors.find("patrol path")) << "the guard stands";
    }
};

TEST_F(Level1EnemyRun, AStrokeIntoTheGuardGetsThePlayerCaught)
{
    ASSERT_EQ(0, Run(KA_LEVEL1_CAUGHT_SCRIPT, 1400, kShotEvery)) << m_errors;
    ExpectLevelRead();
    ExpectPlayedInOrder({"MUS_Grimbolt_LIB_A", "SFX_TentacleScreenWipe.wav"});
    // The guard north of the start; the player walks up, then across at the
    // guard's height into it.
    ExpectShots({{1000, 185, 150, kRival}, {1000, 100, 232, kPello}, {1040, 185, 150, kRival},
                 {1040, 150, 140, kFloor}});
}

TEST_F(Level1EnemyRun, StrokesPastTheGuardsBackTakeThePennantToTheExit)
{
    ASSERT_EQ(0, Run(KA_LEVEL1_ESCAPE_SCRIPT, 1500, kShotEvery)) << m_errors;
    ExpectLevelRead();
    ExpectPlayedInOrder({"MUS_Grimbolt_LIB_A", "SFX_SouvenirCollect.wav"});
    EXPECT_FALSE(Played("SFX_TentacleScreenWipe.wav")) << "never caught";
    // The pennant until the player takes it; the player at the exit door.
    ExpectShots({{1000, 398, 130, kPennant}, {1000, 185, 150, kRival}, {1160, 398, 130, kFloor},
                 {1300, 430, 85, kPello}, {1300, 185, 150, kRival}});
}

}  // namespace
