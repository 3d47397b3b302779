// Runs the game's library, libApp.so, in the host end to end on a small
// fixture package, headless, on the deterministic clock: it starts, runs a
// few hundred frames and exits cleanly, leaving its learning-log records and
// its save game behind.
#include "engine/core/LittleEndian.h"
#include "framework/app/SaveGameData.h"
#include "platform/control/PlatformControl.h"
#include "tests/host/HostProcess.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/OggWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

typedef kafw::SaveGameData<70, 20, 70, 1> Generic;
typedef std::vector<std::string> Row;

const std::uint32_t kFrames = 300;
const std::uint32_t kFrameMs = 50;
const std::uint32_t kSaveRecordBytes = 1768;

class AppRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string const title = Root() + "/Title";
        ASSERT_TRUE(testsupport::MakeFolders(title + "/Audio"));
        std::ofstream(title + "/meta.inf") << "PackageId=ZDK-PKG-0001-0000-000001-EN\n"
                                           << "ProductId=77\nPartNumber=PN-77\nPackageVersion=1.0.2\n";
        ASSERT_TRUE(testsupport::WriteOggTone(title + "/Audio/h_OROM_HomeSfx_6.ogg", 200));
        std::ofstream(Script()) << "# home, then the stylus on the screen\n"
                                << "20 buttons 0x100\n21 buttons 0\n40 touch 100 160 120\n45 touch 0 160 120\n";
    }

    std::string Root() const { return m_device.Root() + "/device"; }
    std::string Script() const { return m_device.Root() + "/input.txt"; }

    int Run(std::uint32_t frames = kFrames)
    {
        return hosttest::RunHost({"--app", KA_APP_PATH, "--root", Root(), "--frames", std::to_string(frames),
                                  "--frame-ms", std::to_string(kFrameMs), "--input", Script()},
                                 m_device.Root() + "/host-stderr.txt", m_errors);
    }

    // The learning log the run left, read through the stand-in pointed at its root.
    std::vector<Row> LogRows()
    {
        PlatformControl::SetDeviceRoot(Root());
        std::vector<Row> rows;
        for (PlatformControl::LogRecord const& record : PlatformControl::GetLearningLog()) {
            Row row{record.type};
            row.insert(row.end(), record.fields.begin(), record.fields.end());
            rows.push_back(row);
        }
        PlatformControl::SetDeviceRoot(m_device.Root());
        return rows;
    }

    testsupport::TempDeviceRoot m_device;
    std::string m_errors;
};

TEST_F(AppRun, TheGameStartsRunsAFewHundredFramesAndExitsCleanly)
{
    ASSERT_EQ(0, Run()) << m_errors;

    std::vector<Row> const rows = LogRows();
    ASSERT_EQ(2u, rows.size()) << m_errors;
    EXPECT_EQ((Row{"TitleStart", "77", "PN-77", "1.0.2", "1"}), rows[0]);
    // The application manager closed it: no quit from the main menu.
    EXPECT_EQ((Row{"TitleExit", "3"}), rows[1]);

    // The save game of player 0: written at the exit, with the seconds played.
    std::vector<std::uint8_t> const record =
        testsupport::ReadFile(Root() + "/LocalData/0/GAME-0001/SaveGame.bin");
    ASSERT_EQ(kSaveRecordBytes, record.size());
    EXPECT_EQ(0, record[Generic::kFirstActivation]);
    std::uint32_t const played = ka::LittleEndian::ReadU32(record.data() + Generic::kPlayTime);
    EXPECT_GE(played, kFrames * kFrameMs / 1000 - 1);
    EXPECT_LE(played, kFrames * kFrameMs / 1000 + 1);
}

// A save cut to 10 bytes beside an empty ".bak": the run starts afresh, its
// debug output says so in the line a run summary counts, and the cut file is
// still there, as a copy, after the exit wrote the new save over it.
TEST_F(AppRun, ASaveDamagedBeyondItsBakIsReportedAndKeptByTheRun)
{
    std::string const save = Root() + "/LocalData/0/GAME-0001/SaveGame.bin";
    std::vector<std::uint8_t> const cut(10, 0x50);
    ASSERT_TRUE(testsupport::MakeFolders(save.substr(0, save.rfind('/'))));
    ASSERT_TRUE(testsupport::WriteFile(save, cut));
    ASSERT_TRUE(testsupport::WriteFile(save + ".bak", {}));

    ASSERT_EQ(0, Run(40)) << m_errors;
    EXPECT_NE(std::string::npos,
              m_errors.find("Save game SaveGame.bin cannot be read, nor its backup; a new save game was begun; "
                            "the damaged file is kept beside it as SaveGame.bin.damaged\n"))
        << m_errors;
    std::vector<std::uint8_t> const record = testsupport::ReadFile(save);
    ASSERT_EQ(kSaveRecordBytes, record.size());
    EXPECT_EQ(0, record[Generic::kFirstActivation]);
    EXPECT_EQ(cut, testsupport::ReadFile(save + ".damaged"));
}

}  // namespace
