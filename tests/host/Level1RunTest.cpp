// Runs the game's library in the host end to end from a new save game on the
// generated sample package, headless, on the deterministic clock, with the
// input script tools/runs/level1.txt: through the front end and the library's
// intro into level 1, then a stroke, the hint button and the pause button
// twice, and a few more seconds of play. The learning log, the debug output,
// the sounds played and the screenshots show each step; the host counts the
// heap allocations of level 1 at rest.
#include "tests/host/PackageRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const std::uint32_t kFrames = 1290;
const std::uint32_t kShotEvery = 20;

std::vector<std::string> Lines(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool Contains(std::vector<std::string> const& lines, std::string const& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class Level1Run : public hosttest::SampleRun {};

TEST_F(Level1Run, FrontEndIntoLevelOneThenStrokeHintPauseAndResume)
{
    ASSERT_EQ(0, RunTwice([](std::string const& folder) {
                  std::vector<std::string> arguments =
                      hosttest::SampleGameArguments(folder, KA_LEVEL1_SCRIPT, kFrames, kShotEvery);
                  arguments.insert(arguments.end(), {"--measure", "930", "20", "--measure", "1190", "100"});
                  return arguments;
              }))
        << m_errors;
    EXPECT_EQ(std::string::npos, m_errors.find("Failed to find audio")) << "a sound the package lacks";
    EXPECT_EQ(std::string::npos, m_errors.find("cannot be played")) << "level 1 was refused";

    // Level 1 read whole: its arena's bounds are the world's.
    EXPECT_NE(std::string::npos, m_errors.find("Setting world boundaries (0,0) (480,288)"));

    std::vector<std::string> const log = Lines(Root() + "/Log/LearningLog.txt");
    EXPECT_TRUE(Contains(log, "ActivityStart\t1\t\t1.1")) << "the stealth activity's start";
    EXPECT_TRUE(Contains(log, "HintRequest\t1\t")) << "the hint button";

    ExpectPlayedInOrder({
        "GVNA367",                 // Easy chosen
        "GVPL050",                 // the library's intro, skipped
        "MUS_Grimbolt_LIB_A",      // level 1's music
        "h_OROM_HintButtonSfx_6",  // the hint button, then a hint line
        "h_OROM_PromptSfx_6",      // pause
        "h_OROM_PromptSfx_6",      // and resume
    });
    std::vector<std::string> const played = hosttest::PlayedSounds(m_errors);
    auto const hint = std::find(played.begin(), played.end(), "h_OROM_HintButtonSfx_6");
    ASSERT_NE(played.end(), hint);
    ASSERT_NE(played.end(), hint + 1);
    EXPECT_TRUE(hint[1] == "GVNA150A" || hint[1] == "GVNA153A") << hint[1];

    // The screenshots, under the level's light map: Pello at the spawn point
    // on level 1's floor; after the stroke at its end; the "Paused" box over
    // the level; the box gone again.
    std::vector<std::uint8_t> const floor = {0x34, 0x61, 0x35};
    std::vector<std::uint8_t> const pello = {0x2E, 0x7B, 0xA5};
    ExpectShots({{1000, 100, 232, pello}, {1000, 226, 232, floor}, {1000, 240, 150, floor},
                 {1100, 100, 232, floor}, {1100, 226, 232, pello},
                 {1140, 240, 150, {0xD8, 0xC8, 0x89}}, {1200, 240, 150, floor}});

    // A title that runs for hours on a small heap allocates nothing in a
    // frame where nothing starts: level 1 after the pause, its guard on its
    // round, until the first idle sound (frame 1295). Entering the level
    // does allocate, so the count sees the game's allocations.
    std::map<std::uint32_t, std::uint64_t> const allocations = hosttest::MeasuredAllocations(m_errors);
    ASSERT_EQ(2u, allocations.size()) << m_errors;
    EXPECT_LT(0u, allocations.at(930)) << "into level 1, frames 930 to 949";
    EXPECT_EQ(0u, allocations.at(1190)) << "level 1, frames 1190 to 1289";
}

}  // namespace
