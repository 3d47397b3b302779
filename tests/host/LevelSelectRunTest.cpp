// Runs the game's library in the host end to end from a new save game on the
// generated sample package, headless, on the deterministic clock: a scripted
// player goes from the main menu through the story's intro to the campus,
// into the level select (its first-visit prompt), opens level 1's difficulty
// popup, closes it with the popup's back button and goes back to the campus.
// Screenshots are kept along the way.
#include "tests/host/HostProcess.h"
#include "tests/host/PackageRun.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::uint32_t kFrames = 940;
const std::uint32_t kShotEvery = 20;
const std::size_t kFirstDifficultyPopup = 977;  // save-record byte

class LevelSelectRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(hosttest::WriteSamplePackage(Root() + "/Title", error)) << error;
        std::ifstream in(KA_LEVEL_SELECT_SCRIPT, std::ios::binary);
        ASSERT_TRUE(in.good()) << KA_LEVEL_SELECT_SCRIPT;
    }

    std::string Root() const { return m_device.Root() + "/device"; }
    std::string Shots() const { return m_device.Root() + "/shots"; }

    int Run()
    {
        return hosttest::RunHost({"--app", KA_APP_PATH, "--root", Root(), "--screen", "480x272", "--capability",
                                  "2", "--frames", std::to_string(kFrames), "--frame-ms", "50", "--input",
                                  KA_LEVEL_SELECT_SCRIPT, "--screenshot-every", std::to_string(kShotEvery), Shots()},
                                 m_device.Root() + "/host-stderr.txt", m_errors);
    }

    testsupport::TempDeviceRoot m_device;
    std::string m_errors;
};

TEST_F(LevelSelectRun, CampusLevelSelectLevelOnesPopupItsBackButtonAndBack)
{
    ASSERT_EQ(0, Run()) << m_errors;

    std::vector<std::string> const expected = {
        "GVNA070",                 // the campus's Grimbolt
        "GVNA106",                 // the newest level, prompted on the first visit
        "h_OROM_MenuSelectSfx_6",  // level 1
        "GVNA082",                 // its own line
        "GVNA364", "GVNA365",      // the popup: Easy only, level 1 never cleared
        "GVNA329",                 // the popup's back button
        "h_OROM_BackSfx_6",        // closing the popup
        "h_OROM_BackSfx_6",        // back to the campus
    };
    std::vector<std::string> const played = hosttest::PlayedSounds(m_errors);
    std::size_t const next = hosttest::CountInOrder(played, expected);
    EXPECT_EQ(expected.size(), next) << "missing from " << next << ": " << expected[std::min(next, expected.size() - 1)];
    EXPECT_EQ(played.end(), std::find(played.begin(), played.end(), "GVNA366")) << "no Hard prompt";

    std::vector<std::uint8_t> const record =
        testsupport::ReadFile(Root() + "/LocalData/0/GAME-0001/SaveGame.bin");
    ASSERT_EQ(1768u, record.size());
    EXPECT_EQ(0, record[kFirstDifficultyPopup]) << "the first popup is spent";

    // The screenshots: the level select's page, the popup's panel, the campus again.
    struct Shot {
        std::uint32_t frame;
        int x;
        int y;
        std::vector<std::uint8_t> colour;
    };
    for (Shot const& shot : {Shot{740, 300, 250, {0x5A, 0x3C, 0x28}}, Shot{800, 240, 180, {0x3C, 0x3C, 0x64}},
                             Shot{kFrames, 460, 150, {0x3C, 0x5A, 0x28}}}) {
        SCOPED_TRACE(shot.frame);
        std::vector<std::uint8_t> const colour = hosttest::ShotPixel(Shots(), shot.frame, shot.x, shot.y);
        ASSERT_EQ(3u, colour.size());
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(shot.colour[c], colour[c], 24) << "channel " << c;
        }
    }
}

}  // namespace
