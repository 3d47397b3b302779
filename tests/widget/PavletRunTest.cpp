// The host program runs the staged package as the device keeps a widget,
// <root>/Widgets/Pavlet/, headless at 480 x 272 on the deterministic 50-ms
// clock, with the parameters the game sends; the screenshots are checked by
// pixels at known places and the recording by its file and its record.
#include "platform/JSonFile.h"
#include "tests/host/HostProcess.h"
#include "tests/host/RepeatCheck.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/PngReader.h"
#include "tests/support/TempDeviceRoot.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/Src/MediaCenter/ResInfoFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// The panel at its default place: the middles of the buttons' lower halves
// (drawn in their own colour), the panel, the time bar.
const int kRecordX = 24;  // stop lies there too
const int kPlayX = 280;   // pause too
const int kBackX = 328;
const int kButtonY = 35;
const int kBarY = 24;

// Colours of the generated pictures (tools/widgetres/pictures.txt).
const std::uint32_t kBlack = 0x000000;
const std::uint32_t kPanel = 0x404040;
const std::uint32_t kRecord = 0xc0392b;
const std::uint32_t kRecordMarked = 0xe74c3c;
const std::uint32_t kStop = 0x34495e;
const std::uint32_t kPlay = 0x27ae60;
const std::uint32_t kPause = 0x2980b9;
const std::uint32_t kBack = 0xd9534f;
const std::uint32_t kDisabled = 0x808080;
const std::uint32_t kBlue = 0x3a6fd8;
const std::uint32_t kYellow = 0xf2c230;
const std::uint32_t kCursor = 0xffffff;
const std::uint32_t kCard = 0x2f4f7f;
const std::uint32_t kOk = 0x5cb85c;

std::uint32_t Word(std::string const& bytes, std::size_t at)
{
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

class PavletRun : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        std::error_code error;
        std::filesystem::create_directories(Root() + "/Widgets", error);
        std::filesystem::copy(KA_PAVLET_PACKAGE, Root() + "/Widgets/Pavlet", std::filesystem::copy_options::recursive,
                              error);
        ASSERT_FALSE(error) << error.message();
        ASSERT_TRUE(testsupport::MakeFolders(AudioFolder()));
    }

    // The game's parameters for a run whose device root is folder/device.
    static std::string WriteParams(std::string const& folder)
    {
        RAZ::CJSonFile params;
        params.GetRoot()["folderpath"] = AudioFolder(folder);
        params.GetRoot()["audiofilename"] = AudioFolder(folder) + "Recording.wav";
        params.GetRoot()["basename"] = std::string("Recording.wav");
        params.GetRoot()["limittime"] = 5;
        params.GetRoot()["usedopengl"] = true;
        EXPECT_TRUE(params.Save(folder + "/params.json"));
        return folder + "/params.json";
    }

    std::string Root() const { return m_device.Root() + "/device"; }
    std::string Path(std::string const& name) const { return m_device.Root() + "/" + name; }
    static std::string AudioFolder(std::string const& folder) { return folder + "/device/LocalData/0/GAME-0001/Audio/"; }
    std::string AudioFolder() const { return AudioFolder(m_device.Root()); }
    std::string Recording() const { return AudioFolder() + "Recording.wav"; }
    std::string Shot(std::uint32_t frame) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06u.png", static_cast<unsigned>(frame));
        return Path("shots") + name;
    }

    // The whole run: at most 400 frames, a screenshot every 5.
    std::vector<std::string> Arguments(std::string const& folder, std::vector<std::string> const& extra) const
    {
        std::vector<std::string> arguments = {
            "--app", folder + "/device/Widgets/Pavlet/libPavlet.so", "--root", folder + "/device",
            "--screen", "480x272", "--frames", "400", "--frame-ms", "50", "--headless", "--input", Path("input.txt"),
            "--params", WriteParams(folder), "--params-out", folder + "/params-out.json",
            "--screenshot-every", "5", folder + "/shots"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
    }
    int Run(std::string const& script, std::vector<std::string> const& extra = {})
    {
        EXPECT_TRUE(testsupport::WriteTextFile(Path("input.txt"), script));
        std::string errors;
        int const status = hosttest::RunHost(Arguments(m_device.Root(), extra), Path("host-stderr.txt"), errors);
        EXPECT_EQ(0, status) << errors;
        return status;
    }
    // The same twice from the same start: the two runs must repeat frame for frame.
    int RunTwice(std::string const& script, std::vector<std::string> const& extra = {})
    {
        EXPECT_TRUE(testsupport::WriteTextFile(Path("input.txt"), script));
        int const status = hosttest::RunHostTwice(
            m_device.Root(), [&](std::string const& folder) { return Arguments(folder, extra); }, m_output);
        EXPECT_EQ(0, status) << m_output;
        return status;
    }

    RAZ::Value const& Result()
    {
        EXPECT_TRUE(m_result.Load(Path("params-out.json")));
        return m_result.GetRoot();
    }

    // Every probe of the screenshot of that frame shows its colour.
    struct Probe {
        int x, y;
        std::uint32_t rgb;
        char const* what;
    };
    void ExpectShot(std::uint32_t frame, std::vector<Probe> const& probes)
    {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        std::string error;
        ASSERT_TRUE(testsupport::PngReader::Read(Shot(frame), rgba, width, height, error)) << error;
        ASSERT_EQ(480, width);
        ASSERT_EQ(272, height);
        for (Probe const& probe : probes) {
            std::uint8_t const* const p = &rgba[(static_cast<std::size_t>(probe.y) * width + probe.x) * 4];
            std::uint32_t const rgb = (p[0] << 16) | (p[1] << 8) | p[2];
            EXPECT_EQ(probe.rgb, rgb) << probe.what << " at " << probe.x << "," << probe.y << ": " << std::hex << rgb;
        }
    }

    RAZ::CJSonFile m_result;
    std::string m_output;  // the host's debug output of RunTwice
};

// Taps at frames down and down + 1.
std::string TapAt(std::uint32_t down, int x, int y)
{
    std::ostringstream line;
    line << down << " touch 1 " << x << " " << y << "\n" << down + 1 << " touch 0 " << x << " " << y << "\n";
    return line.str();
}

TEST_F(PavletRun, RecordWaitPastTheLimitPlayAndBack)
{
    // Record once the page has come in, play after the 5-s limit and the
    // prompt to save, back once the playback has ended.
    ASSERT_EQ(0, RunTwice(TapAt(20, kRecordX, kButtonY) + TapAt(150, kPlayX, kButtonY) +
                              TapAt(270, kBackX, kButtonY),
                          {"--free-bytes", std::to_string(1ll << 30), "--measure", "20", "10", "--measure", "30",
                           "90", "--measure", "160", "90"}));

    // Ready, the record button marked while "HL_ToRecord" plays.
    ExpectShot(20, {{kRecordX, kButtonY, kRecordMarked, "record"},
                    {kPlayX, kButtonY, kDisabled, "play"},
                    {kBackX, kButtonY, kBack, "back"},
                    {55, kBarY, kCursor, "the cursor at the bar's start"},
                    {100, kBarY, kBlue, "the bar"},
                    {200, 44, kPanel, "the panel"},
                    {400, 200, kBlack, "outside"}});
    // Recording: stop offered, the bar on its way.
    ExpectShot(60, {{kRecordX, kButtonY, kStop, "stop"},
                    {kPlayX, kButtonY, kDisabled, "play"},
                    {kBackX, kButtonY, kDisabled, "back"},
                    {60, kBarY, kYellow, "the bar's progress"},
                    {240, kBarY, kBlue, "the bar"}});
    // Ready to play, the bar back at 0.
    ExpectShot(140, {{kRecordX, kButtonY, kRecord, "record"},
                     {kPlayX, kButtonY, kPlay, "play"},
                     {kBackX, kButtonY, kBack, "back"},
                     {55, kBarY, kCursor, "the cursor at the bar's start"},
                     {100, kBarY, kBlue, "the bar"}});
    // Playing.
    ExpectShot(170, {{kRecordX, kButtonY, kStop, "stop"},
                     {kPlayX, kButtonY, kPause, "pause"},
                     {kBackX, kButtonY, kDisabled, "back"},
                     {60, kBarY, kYellow, "the bar's progress"},
                     {240, kBarY, kBlue, "the bar"}});
    // Recording and playing allocate nothing from frame to frame. Starting
    // the recording does allocate, so the count sees the widget's allocations.
    std::map<std::uint32_t, std::uint64_t> const allocations = hosttest::MeasuredAllocations(m_output);
    ASSERT_EQ(3u, allocations.size()) << m_output;
    EXPECT_LT(0u, allocations.at(20)) << "the record tap, frames 20 to 29";
    EXPECT_EQ(0u, allocations.at(30)) << "recording, frames 30 to 119";
    EXPECT_EQ(0u, allocations.at(160)) << "playing, frames 160 to 249";
    // Back ended the widget soon after its press.
    EXPECT_TRUE(std::filesystem::exists(Shot(270)));
    EXPECT_FALSE(std::filesystem::exists(Shot(285)));

    // The recording at the game's path: 16 kHz, 16 bits, mono, about 5.1 s.
    RAZ::Value const& result = Result();
    EXPECT_EQ(Recording(), result["filename"].asString().raw());
    EXPECT_FALSE(result.isMember("error"));
    std::string const wave = hosttest::ReadText(Recording());
    ASSERT_GE(wave.size(), 44u);
    EXPECT_EQ("RIFF", wave.substr(0, 4));
    EXPECT_EQ("WAVE", wave.substr(8, 4));
    EXPECT_EQ(1u, Word(wave, 20) >> 16);
    EXPECT_EQ(16000u, Word(wave, 24));
    EXPECT_EQ(16u, Word(wave, 32) >> 16);
    EXPECT_NEAR(5.1 * 32000, static_cast<double>(Word(wave, 40)), 0.1 * 32000);
    EXPECT_EQ(wave.size(), 44 + Word(wave, 40));

    // One record of the caller's folder names it; no protected operation is left open.
    std::string const index = Root() + "/LocalData/Shared/FileIndex/";
    std::string const list =
        hosttest::ReadText(index + MediaCenter::scResInfoSaveFileName[eRT_SpecificFolderAudio] + std::string(".bin"));
    ASSERT_GE(list.size(), 8u);
    std::vector<ResInfo> records;
    EXPECT_EQ(ResInfoFile::ePR_Complete,
              ResInfoFile::Parse(reinterpret_cast<std::uint8_t const*>(list.data()), list.size(),
                                 MediaCenter::scResFileVersion[eRT_SpecificFolderAudio], records));
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(eRT_SpecificFolderAudio, records[0].mResType);
    EXPECT_EQ(Recording(), records[0].mResName);
    for (EResType type : {eRT_Audio, eRT_SpecificFolderAudio}) {
        EXPECT_FALSE(std::filesystem::exists(index + MediaCenter::scResSaveCheckFileName[type] + ".bin"));
    }
}

TEST_F(PavletRun, WithTooLittleRoomTheMemoryFullPageEndsOnBack)
{
    ASSERT_EQ(0, Run(TapAt(40, 240, 194), {"--free-bytes", std::to_string(400ll << 20)}));
    ExpectShot(30, {{70, 200, kCard, "the card"}, {20, 20, kBlack, "outside"}});
    EXPECT_FALSE(std::filesystem::exists(Shot(50)));
    EXPECT_FALSE(Result().isMember("filename"));
    EXPECT_FALSE(std::filesystem::exists(Recording()));
}

TEST_F(PavletRun, WithoutAMicrophoneRecordShowsTheMessageAndOkGivesTheNameBack)
{
    ASSERT_EQ(0, Run(TapAt(20, kRecordX, kButtonY) + TapAt(60, 240, 194),
                     {"--no-microphone", "--free-bytes", std::to_string(1ll << 30)}));
    ExpectShot(20, {{kRecordX, kButtonY, kRecordMarked, "record"}});
    ExpectShot(50, {{70, 200, kCard, "the card"}, {240, 210, kOk, "ok"}, {20, 20, kBlack, "outside"}});
    EXPECT_FALSE(std::filesystem::exists(Shot(70)));
    EXPECT_EQ(Recording(), Result()["filename"].asString().raw());
    EXPECT_FALSE(std::filesystem::exists(Recording()));
}

}  // namespace
