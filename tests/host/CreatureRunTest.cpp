// Runs the game's library in the host end to end from a new save game on the
// generated sample package, headless, on the deterministic clock, at 480 x 272
// with capabilities 2 and 6, the voice widget staged as version 2.4.9, and the
// input script tools/runs/creature.txt: through the front end to the creature
// maker, its walkthrough, a tint and two parts, the sound popup, a recording
// made in the voice widget, played back, the scream test and back to the
// campus.
#include "game/shell/GameSaveGameData.h"
#include "tests/host/HostProcess.h"
#include "tests/host/PackageRun.h"
#include "tests/support/PngReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

typedef game::GameSaveGameData Data;

const std::uint32_t kFrames = 1900;
const std::uint32_t kShotEvery = 10;

std::vector<std::uint8_t> Bytes(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t U32(std::vector<std::uint8_t> const& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint16_t U16(std::vector<std::uint8_t> const& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

class CreatureRun : public hosttest::SampleRun {
protected:
    void SetUp() override
    {
        SampleRun::SetUp();
        std::string const widget = Root() + "/Widgets/Pavlet";
        std::filesystem::create_directories(Root() + "/Widgets");
        std::filesystem::copy(KA_PAVLET_PACKAGE, widget, std::filesystem::copy_options::recursive);
        std::ofstream(widget + "/meta.inf") << "PackageVersion=2.4.9\n";
    }
    int RunCreatureMaker()
    {
        // Twice, from the same start: the two runs must repeat frame for frame.
        return RunTwice([](std::string const& folder) {
            std::vector<std::string> arguments =
                hosttest::SampleGameArguments(folder, KA_CREATURE_SCRIPT, kFrames, kShotEvery);
            arguments.insert(arguments.end(), {"--capability", "6", "--free-bytes", "1073741824"});
            return arguments;
        });
    }
    std::string PlayerFolder() const { return Root() + "/LocalData/0/GAME-0001/"; }
};

TEST_F(CreatureRun, RecordsARoarAndScaresWithIt)
{
    ASSERT_EQ(0, RunCreatureMaker()) << m_errors;
    EXPECT_EQ(std::string::npos, m_errors.find("Failed to find audio: GV")) << "a voice line the package lacks";
    EXPECT_EQ(std::string::npos, m_errors.find("Couldn't find sequence")) << "an animation the package lacks";

    // The old widget's answer: the path it names.
    std::string const recording = PlayerFolder() + "Audio/Recording.wav";
    EXPECT_NE(std::string::npos, m_errors.find("filename: " + recording + "\n"));

    // A 16-kHz 16-bit mono WAVE of about 5 s.
    std::vector<std::uint8_t> const wave = Bytes(recording);
    ASSERT_GT(wave.size(), 44u);
    EXPECT_EQ(0, std::string(wave.begin(), wave.begin() + 4).compare("RIFF"));
    EXPECT_EQ(1u, U16(wave, 22)) << "mono";
    EXPECT_EQ(16000u, U32(wave, 24));
    EXPECT_EQ(16u, U16(wave, 34));
    double const seconds = static_cast<double>(U32(wave, 40)) / 32000.0;
    EXPECT_NEAR(5.0, seconds, 0.3);

    std::vector<std::uint8_t> const save = Bytes(PlayerFolder() + "SaveGame.bin");
    ASSERT_EQ(Data::kSize, save.size());
    EXPECT_EQ(1, save[Data::kRecordedVoicePresent]);
    EXPECT_EQ(recording, std::string(reinterpret_cast<char const*>(&save[Data::kMonsterMakerSFX])));
    EXPECT_EQ(1, save[916 + 10]) << "badge 10, the scream test";

    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string error;
    ASSERT_TRUE(testsupport::PngReader::Read(Root() + "/Gallery/0/Picture1.png", rgba, width, height, error)) << error;
    EXPECT_EQ(480, width);
    EXPECT_EQ(272, height);
    EXPECT_FALSE(std::filesystem::exists(Root() + "/Gallery/0/Picture2.png")) << "one picture";

    ExpectPlayedInOrder({
        "GVNA280",                // the creature maker's walkthrough
        "MUS_Gorvath_Minigames",  // and its music
        "SFX_TintChange.wav",     // Color
        "GVNA290",                // the popup's introduction
        "GVNA291",
        recording,                // Play: the recording
        "MUS_ScreamTestLullaby",  // the scream test
        "GVNA351A",               // its prompt (wide)
        recording,                // the roar
        "MUS_Gorvath_MenuMX",     // back on the campus
    });

    // Screenshots: the workshop, the popup, the widget's panel, the bedroom.
    std::vector<std::uint8_t> const workshop = {0x44, 0x33, 0x55};
    ExpectShots({{700, 240, 262, workshop},
                 {880, 240, 80, {0x55, 0x44, 0x55}},
                 {1000, 240, 200, {0x00, 0x00, 0x00}},
                 {1500, 150, 262, workshop},  // beside the background's name
                 {1900, 470, 150, {0x33, 0x55, 0x22}}});
}

}  // namespace
