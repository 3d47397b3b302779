// Runs the game's library in the host end to end from a new save game on the
// generated sample package, headless, on the deterministic clock, with the
// input script tools/runs/level1.txt: through the front end and the library's
// intro into level 1, then a stroke, the hint button, the pause button twice
// and the home button's exit prompt, answered No. The learning log, the debug
// output, the sounds played and the screenshots show each step.
#include "tests/host/HostProcess.h"
#include "tests/host/PackageRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::uint32_t kFrames = 1240;
const std::uint32_t kShotEvery = 20;

bool Contains(std::vector<std::string> const& lines, std::string const& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class Level1Run : public hosttest::SampleRun {
protected:
    // The pixels of the frame's screenshot at points, each within 3 a channel
    // of the first, and the first within 24 of colour: a box of one colour.
    void ExpectUniform(std::uint32_t frame, std::vector<std::pair<int, int>> const& points,
                       std::vector<std::uint8_t> const& colour) const
    {
        std::vector<std::uint8_t> const first = hosttest::ShotPixel(Shots(), frame, points[0].first, points[0].second);
        ASSERT_EQ(3u, first.size());
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(colour[c], first[c], 24) << "channel " << c;
        }
        for (std::pair<int, int> const& point : points) {
            std::vector<std::uint8_t> const pixel = hosttest::ShotPixel(Shots(), frame, point.first, point.second);
            ASSERT_EQ(3u, pixel.size());
            for (std::size_t c = 0; c < 3; ++c) {
                EXPECT_NEAR(first[c], pixel[c], 3) << "(" << point.first << ", " << point.second << ") channel " << c;
            }
        }
    }
};

TEST_F(Level1Run, FrontEndIntoLevelOneThenStrokeHintPauseAndExitPrompt)
{
    ASSERT_EQ(0, RunTwice(KA_LEVEL1_SCRIPT, kFrames, kShotEvery)) << m_errors;
    EXPECT_EQ(std::string::npos, m_errors.find("Failed to find audio")) << "a sound the package lacks";
    EXPECT_EQ(std::string::npos, m_errors.find("cannot be played")) << "level 1 was refused";

    // Level 1 read whole: its arena's bounds are the world's.
    EXPECT_NE(std::string::npos, m_errors.find("Setting world boundaries (0,0) (480,288)"));

    std::vector<std::string> const log = hosttest::Lines(hosttest::ReadText(Root() + "/Log/LearningLog.txt"));
    EXPECT_TRUE(Contains(log, "ActivityStart\t1\t\t1.1")) << "the stealth activity's start";
    EXPECT_TRUE(Contains(log, "HintRequest\t1\t")) << "the hint button";

    ExpectPlayedInOrder({
        "GVNA367",                 // Easy chosen
        "GVPL050",                 // the library's intro, skipped
        "MUS_Grimbolt_LIB_A",      // level 1's music
        "h_OROM_HintButtonSfx_6",  // the hint button, then a hint line
        "h_OROM_PromptSfx_6",      // pause
        "h_OROM_PromptSfx_6",      // and resume
        "h_OROM_PromptSfx_6",      // the exit prompt
        "GVNA313",
        "h_OROM_MenuSelectSfx_6",  // No
    });
    std::vector<std::string> const played = hosttest::PlayedSounds(m_errors);
    auto const hint = std::find(played.begin(), played.end(), "h_OROM_HintButtonSfx_6");
    ASSERT_NE(played.end(), hint);
    ASSERT_NE(played.end(), hint + 1);
    EXPECT_TRUE(hint[1] == "GVNA150A" || hint[1] == "GVNA153A") << hint[1];

    // The screenshots, under the level's light map: Pello at the spawn point
    // on level 1's floor; after the stroke at its end; the floor again once
    // the "Paused" box is gone.
    std::vector<std::uint8_t> const floor = {0x34, 0x61, 0x35};
    std::vector<std::uint8_t> const pello = {0x2E, 0x7B, 0xA5};
    ExpectShots({{1000, 100, 232, pello}, {1000, 226, 232, floor}, {1000, 240, 150, floor},
                 {1100, 100, 232, floor}, {1100, 226, 232, pello}, {1200, 240, 150, floor}});
    // The "Paused" box (224 x 96 at the screen's centre, a 6-pixel border)
    // over the light map, one colour from corner to corner around its text.
    ExpectUniform(1140, {{138, 98}, {342, 98}, {138, 174}, {342, 174}, {240, 174}, {240, 98}},
                  {0xEE, 0xDD, 0xAA});
    // The exit prompt centred on the screen: its caption, YES and NO where
    // the layout's points put them, inside its card.
    ExpectShots({{1220, 130, 170, {0x33, 0x88, 0x33}},  // YES (170, 176)
                 {1220, 270, 170, {0x88, 0x33, 0x33}},  // NO (310, 176)
                 {1220, 110, 106, {0x55, 0x77, 0xAA}},  // the caption (240, 106)
                 {1220, 90, 66, {0x33, 0x44, 0x77}},     // the card (80..400 x 56..216)
                 {1220, 390, 206, {0x33, 0x44, 0x77}}});
}

}  // namespace
