// Runs libApp.so in the host on the generated sample package, headless, on
// the deterministic clock (50-ms frames, 480 x 272), through the front end:
// main menu, Story, the intro skipped, the campus, the activity picker and
// back to the campus. Screenshots show each screen in turn; the save game
// left behind counts the visits; the main menu at rest allocates nothing.
#include "framework/app/SaveGameData.h"
#include "game/shell/GameSaveGameData.h"
#include "tests/host/HostProcess.h"
#include "tests/host/PackageRun.h"
#include "tests/host/RepeatCheck.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

typedef kafw::SaveGameData<70, 20, 70, 1> Generic;
typedef game::GameSaveGameData Data;

const std::uint32_t kFrames = 740;
const std::uint32_t kShotEvery = 5;

// The backgrounds of the screens, as the package description colours them.
struct Look {
    char const* screen;
    std::uint8_t r, g, b;
};
const Look kLooks[] = {
    {"main menu", 0x28, 0x50, 0x6E},
    {"intro", 0x20, 0x40, 0x20},
    {"campus", 0x3C, 0x5A, 0x28},
    {"picker", 0x28, 0x46, 0x6E},
};
// The package's textures keep 4 bits a channel: a drawn channel is its top
// four bits times 17.
bool Near(int drawn, int described)
{
    return std::abs(drawn - (described >> 4) * 17) <= 2;
}

// A spot that no button, icon or label covers on any of these screens.
const int kSpotX = 470;
const int kSpotY = 150;

class HubsRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(hosttest::WriteSamplePackage(Root() + "/Title", error)) << error;
        // Main menu after its locked walk-through (its lines end by frame
        // 270) and five seconds at rest: Story. The intro: A skips it. The
        // campus: the mini-games. The picker, locked by its introduction: the
        // back button, which still answers.
        std::ofstream(Script()) << "# main menu: Story\n"
                                << "400 touch 100 120 170\n402 touch 0 120 170\n"
                                << "# intro: skipped\n"
                                << "480 buttons 0x10\n482 buttons 0\n"
                                << "# campus: mini-games\n"
                                << "550 touch 100 340 110\n552 touch 0 340 110\n"
                                << "# picker: back\n"
                                << "640 touch 100 40 240\n642 touch 0 40 240\n";
    }

    std::string Root() const { return m_device.Root() + "/device"; }
    std::string Script() const { return m_device.Root() + "/input.txt"; }
    std::string Shots() const { return m_device.Root() + "/shots"; }

    // Twice, from the same start: the two runs must repeat frame for frame.
    // The host counts the allocations of the main menu at rest and of its
    // answer to the Story tap.
    int Run()
    {
        return hosttest::RunHostTwice(
            m_device.Root(),
            [&](std::string const& folder) {
                std::vector<std::string> arguments = hosttest::SampleGameArguments(folder, Script(), kFrames, kShotEvery);
                arguments.insert(arguments.end(), {"--measure", "280", "100", "--measure", "400", "20"});
                return arguments;
            },
            m_errors);
    }

    // The screen each screenshot shows at the spot (consecutive repeats and
    // frames of no known screen, such as fades and logos, left out).
    std::vector<std::string> ScreensShown() const
    {
        std::vector<std::string> shown;
        for (std::uint32_t frame = kShotEvery; frame <= kFrames; frame += kShotEvery) {
            std::string error;
            std::vector<std::uint8_t> const pixel = hosttest::ShotPixel(Shots(), frame, kSpotX, kSpotY, error);
            if (pixel.empty()) {
                ADD_FAILURE() << error;
                break;
            }
            for (Look const& look : kLooks) {
                bool const match = Near(pixel[0], look.r) && Near(pixel[1], look.g) && Near(pixel[2], look.b);
                if (match && (shown.empty() || shown.back() != look.screen)) {
                    shown.push_back(look.screen);
                }
            }
        }
        return shown;
    }

    testsupport::TempDeviceRoot m_device;
    std::string m_errors;
};

TEST_F(HubsRun, MainMenuStoryIntroCampusPickerAndBackToTheCampus)
{
    ASSERT_EQ(0, Run()) << m_errors;
    EXPECT_EQ(std::vector<std::string>({"main menu", "intro", "campus", "picker", "campus"}), ScreensShown());

    std::vector<std::uint8_t> const record = testsupport::ReadFile(Root() + "/LocalData/0/GAME-0001/SaveGame.bin");
    ASSERT_EQ(1768u, record.size());
    auto visits = [&record](int scene) { return record[Generic::kSceneCount + 2 * scene]; };
    EXPECT_EQ(1, visits(58)) << "Story chosen";
    EXPECT_EQ(1, visits(64)) << "the mini-games chosen";
    EXPECT_EQ(0, visits(59)) << "left by the back button";
    EXPECT_EQ(1, record[Data::kIntroSkipped]);
    EXPECT_EQ(1, record[Generic::kActivityTutorial + 59]) << "the picker's introduction was given";

    // A title that runs for hours on a small heap allocates nothing in a
    // frame where nothing starts: the main menu at rest, frames 280 to 379.
    // Its answer to the Story tap does allocate, so the count sees the game's
    // allocations.
    std::map<std::uint32_t, std::uint64_t> const allocations = hosttest::MeasuredAllocations(m_errors);
    ASSERT_EQ(2u, allocations.size()) << m_errors;
    EXPECT_EQ(0u, allocations.at(280)) << "the main menu at rest, frames 280 to 379";
    EXPECT_LT(0u, allocations.at(400)) << "the Story tap, frames 400 to 419";
}

}  // namespace
