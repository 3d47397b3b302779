// The staged package (tools/widgetres) run by the host: libPavlet.so with its
// resources on the title path, headless on the deterministic clock.
#include "host/HostRun.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/PngReader.h"
#include "tests/widget/WidgetTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using widgettest::InOrder;
using widgettest::StdoutCapture;

const std::uint32_t kFrameMs = 50;

class PavletPackage : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        widgettest::CopyPackageResources(KA_PAVLET_PACKAGE, m_device.TitlePath());
    }

    // Runs the staged library until it ends itself (at most 200 frames); the
    // frames it ran.
    std::uint32_t Run(std::string const& script, std::vector<std::string>& lines)
    {
        std::string const scriptPath = m_device.Root() + "/input.txt";
        EXPECT_TRUE(testsupport::WriteTextFile(scriptPath, script));
        host::HostOptions options;
        options.appPath = KA_PAVLET_PACKAGE "/libPavlet.so";
        options.rootPath = m_device.Root();
        options.screenWidth = 480;
        options.screenHeight = 272;
        options.frames = 200;
        options.frameMs = kFrameMs;
        options.inputScript = scriptPath;
        options.screenshotEnd = m_device.Root() + "/end.png";
        std::uint32_t const before = PlatformControl::GetClock();
        StdoutCapture out;
        EXPECT_EQ(0, host::HostRun(options).Run());
        lines = out.Lines();
        return (PlatformControl::GetClock() - before) / kFrameMs;
    }
};

TEST_F(PavletPackage, With400MBFreeTheMemoryFullPageSpeaksAndEndsOnBackOnceIn)
{
    PlatformControl::SetBulkFreeBytes(400ll << 20);
    std::vector<std::string> lines;
    // A press on "back" while the page comes in, and one after.
    std::uint32_t const frames = Run("3 touch 1 240 194\n4 touch 0 240 194\n"
                                     "30 touch 1 240 194\n31 touch 0 240 194\n",
                                     lines);
    EXPECT_GE(frames, 31u);  // the first press, during the page's in, was ignored
    EXPECT_LT(frames, 40u);  // ended by the second press, not by the frame budget
    EXPECT_TRUE(InOrder(lines, {"Widgets----Enter Pavlet------", "PV Enter GameManager::Destroy()",
                                "Widgets----Exit Pavlet------"}));

    bool spoke = false;
    for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
        if (play.file.find("res/Sound/h_WK_OopsYrOtOfMmryVstYrGllryT_3.wav") != std::string::npos) {
            spoke = play.id != 0xFFFFFFFFu;
        }
    }
    EXPECT_TRUE(spoke);

    // The last frame shows the message card and its "back" button.
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string error;
    ASSERT_TRUE(testsupport::PngReader::Read(m_device.Root() + "/end.png", rgba, width, height, error)) << error;
    ASSERT_EQ(480, width);
    ASSERT_EQ(272, height);
    auto near = [&](int x, int y, std::uint32_t rgb) {
        std::uint8_t const* const p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return std::abs(p[0] - static_cast<int>(rgb >> 16)) <= 2 &&
               std::abs(p[1] - static_cast<int>((rgb >> 8) & 0xFF)) <= 2 && std::abs(p[2] - static_cast<int>(rgb & 0xFF)) <= 2;
    };
    EXPECT_TRUE(near(70, 200, 0x2f4f7f));  // the card
    EXPECT_FALSE(near(20, 20, 0x2f4f7f));  // outside it
}

TEST_F(PavletPackage, WithRoomTheRecorderRunsUntilTheFrameBudget)
{
    PlatformControl::SetBulkFreeBytes(600ll << 20);
    std::vector<std::string> lines;
    EXPECT_EQ(200u, Run("", lines));
    EXPECT_EQ(0, widgettest::Count(lines, "NoMicrophoneScene::EnterScene()"));
}

}  // namespace
