// Runs the game's library in the host end to end from a new save game on the
// generated sample package, headless, on the deterministic clock: a scripted
// player goes from the main menu through the story's intro to the campus,
// into the level select (its first-visit prompt), opens level 1's difficulty
// popup, closes it with the popup's back button and goes back to the campus.
// Screenshots are kept along the way.
#include "tests/host/PackageRun.h"
#include "tests/support/BinaryWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::uint32_t kFrames = 940;
const std::uint32_t kShotEvery = 20;
const std::size_t kFirstDifficultyPopup = 977;  // save-record byte

class LevelSelectRun : public hosttest::SampleRun {};

TEST_F(LevelSelectRun, CampusLevelSelectLevelOnesPopupItsBackButtonAndBack)
{
    ASSERT_EQ(0, RunTwice(KA_LEVEL_SELECT_SCRIPT, kFrames, kShotEvery)) << m_errors;

    ExpectPlayedInOrder({
        "GVNA070",                 // the campus's Grimbolt
        "GVNA106",                 // the newest level, prompted on the first visit
        "h_OROM_MenuSelectSfx_6",  // level 1
        "GVNA082",                 // its own line
        "GVNA364", "GVNA365",      // the popup: Easy only, level 1 never cleared
        "GVNA329",                 // the popup's back button
        "h_OROM_BackSfx_6",        // closing the popup
        "h_OROM_BackSfx_6",        // back to the campus
    });
    std::vector<std::string> const played = hosttest::PlayedSounds(m_errors);
    EXPECT_EQ(played.end(), std::find(played.begin(), played.end(), "GVNA366")) << "no Hard prompt";

    std::vector<std::uint8_t> const record =
        testsupport::ReadFile(Root() + "/LocalData/0/GAME-0001/SaveGame.bin");
    ASSERT_EQ(1768u, record.size());
    EXPECT_EQ(0, record[kFirstDifficultyPopup]) << "the first popup is spent";

    // The screenshots: the level select's page (between its buttons and the
    // look named along its bottom), the popup's panel, the campus again.
    ExpectShots({{740, 300, 232, {0x5A, 0x3C, 0x28}}, {800, 240, 180, {0x3C, 0x3C, 0x64}},
                 {kFrames, 460, 150, {0x3C, 0x5A, 0x28}}});
}

}  // namespace
