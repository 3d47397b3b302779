// Runs the game's library in the host, headless on the deterministic clock,
// on a fixture title: from start-up the logos (9, 10), the title card (12)
// and the main menu (58) follow each other, each built once, and the third
// logo (11) is never shown.
#include "framework/app/SaveGameData.h"
#include "platform/control/PlatformControl.h"
#include "tests/host/HostProcess.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/AnimWriter.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/OggWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

typedef kafw::SaveGameData<70, 20, 70, 1> Generic;

const std::uint32_t kFrames = 400;
const std::uint32_t kFrameMs = 50;

class AppSceneFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string const title = Root() + "/Title";
        ASSERT_TRUE(testsupport::MakeFolders(title + "/Audio"));
        ASSERT_TRUE(testsupport::MakeFolders(title + "/AnimData"));
        testsupport::AnimDescription const clips = animfolder::Description({animfolder::Sequence("Idle", 6)});
        for (char const* clipSet : {"UlmaraLogo", "TirrowLogo", "BrannocLogo", "GameTitleCard", "GameIntro"}) {
            ASSERT_TRUE(testsupport::WriteAnimFiles(title + "/AnimData", clipSet, clips));
        }
        // The title card waits for its narration.
        ASSERT_TRUE(testsupport::WriteOggTone(title + "/Audio/GVNA001.ogg", 800));
    }

    std::string Root() const { return m_device.Root() + "/device"; }

    // The names of the animations the run loaded, in order.
    std::vector<std::string> Loaded() const
    {
        std::vector<std::string> names;
        std::istringstream lines(m_errors);
        std::string line;
        std::string const prefix = "Load animation: ";
        while (std::getline(lines, line)) {
            if (line.compare(0, prefix.size(), prefix) == 0) {
                names.push_back(line.substr(prefix.size()));
            }
        }
        return names;
    }

    testsupport::TempDeviceRoot m_device;
    std::string m_errors;
};

TEST_F(AppSceneFlow, LogosTitleCardThenTheMainMenuEachOnce)
{
    ASSERT_EQ(0, hosttest::RunHost({"--app", KA_APP_PATH, "--root", Root(), "--frames", std::to_string(kFrames),
                                    "--frame-ms", std::to_string(kFrameMs)},
                                   m_device.Root() + "/host-stderr.txt", m_errors))
        << m_errors;

    // Each scene's own animation, loaded when the factory built it.
    std::vector<std::string> built;
    for (std::string const& name : Loaded()) {
        if (name == "UlmaraLogo" || name == "TirrowLogo" || name == "BrannocLogo" || name == "GameTitleCard" ||
            name == "M1_Background") {
            built.push_back(name);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"UlmaraLogo", "TirrowLogo", "GameTitleCard", "M1_Background"}), built)
        << m_errors;

    // Every cut-scene ended once (a visit counted on its end); the main menu
    // is still on when the run stops.
    std::vector<std::uint8_t> const record =
        testsupport::ReadFile(Root() + "/LocalData/0/GAME-0001/SaveGame.bin");
    ASSERT_EQ(1768u, record.size());
    auto const visits = [&record](int id) { return record[Generic::kSceneCount + 2 * id]; };
    EXPECT_EQ(1, visits(9));
    EXPECT_EQ(1, visits(10));
    EXPECT_EQ(0, visits(11));
    EXPECT_EQ(1, visits(12));
    EXPECT_EQ(0, visits(58));
}

}  // namespace
