// Runs the game's library in the host end to end from a new save game on the
// generated sample package, headless, on the deterministic clock: a scripted
// player goes through the campus and the activity picker into the deduction
// game, plays its how-to-play, then asks four questions, flipping what each
// answer rules out, and guesses the last card; then, from the picker, the
// first round of a second game. The win reaches the save game; screenshots
// show the board and the prize revealed under the hidden card; neither game
// misses anything in the package.
#include "tests/host/HostProcess.h"
#include "tests/host/PackageRun.h"
#include "tests/host/RepeatCheck.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::uint32_t kFrames = 1880;
const std::uint32_t kShotEvery = 10;
const std::uint32_t kGameFrom = 1100;      // the script's first round
const std::uint32_t kPointerRests = 900;   // the how-to-play, after its pointer's tap
const std::size_t kWins = 1480;            // save-record u32
const std::size_t kEntryOneCorrect = 288;  // save-record u16: the correct answers of activity entry 1
// The package's card slots: four by four, 60 pixels apart from the first.
const int kFirstSlotX = 92;
const int kFirstSlotY = 40;
const int kSlotStep = 60;

// Colours the package description gives the cards and the activity mode's prize.
const std::uint8_t kCard[] = {0x8C, 0x5A, 0xB4};
const std::uint8_t kWumple[] = {0x30, 0xC0, 0xE0};

// The package's textures keep 4 bits a channel: a drawn channel is its top
// four bits times 17.
bool Shows(std::vector<std::uint8_t> const& pixel, std::uint8_t const (&colour)[3])
{
    if (pixel.size() < 3) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (std::abs(pixel[i] - (colour[i] >> 4) * 17) > 2) {
            return false;
        }
    }
    return true;
}

class DeductionRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(hosttest::WriteSamplePackage(Root() + "/Title", error)) << error;
        std::ifstream in(KA_DEDUCTION_SCRIPT, std::ios::binary);
        ASSERT_TRUE(in.good()) << KA_DEDUCTION_SCRIPT;
    }

    std::string Root() const { return m_device.Root() + "/device"; }
    std::string Shots() const { return m_device.Root() + "/shots"; }

    // Twice, from the same start: the two runs must repeat frame for frame.
    int Run()
    {
        return hosttest::RunHostTwice(
            m_device.Root(),
            [](std::string const& folder) {
                return hosttest::SampleGameArguments(folder, KA_DEDUCTION_SCRIPT, kFrames, kShotEvery);
            },
            m_errors);
    }

    // How many card slots of the frame's screenshot show the colour, each
    // looked at just inside the 2-pixel border of a picture of half-width
    // half, on the slot's own row (left of its centred labels).
    int SlotsShowing(std::uint32_t frame, std::uint8_t const (&colour)[3], int half)
    {
        int count = 0;
        for (int slot = 0; slot < 16; ++slot) {
            int const x = kFirstSlotX + kSlotStep * (slot % 4) - half + 3;
            int const y = kFirstSlotY + kSlotStep * (slot / 4);
            count += Shows(hosttest::ShotPixel(Shots(), frame, x, y), colour) ? 1 : 0;
        }
        return count;
    }

    testsupport::TempDeviceRoot m_device;
    std::string m_errors;
};

TEST_F(DeductionRun, HowToPlayThenFourQuestionsAndTheLastCardWinsThenASecondGameBegins)
{
    ASSERT_EQ(0, Run()) << m_errors;
    EXPECT_EQ("", hosttest::MissingItemLines(m_errors)) << "items the package lacks";
    std::string::size_type const first = m_errors.find("Name=A3");
    ASSERT_NE(std::string::npos, first);
    EXPECT_NE(std::string::npos, m_errors.find("Name=A3", first + 1)) << "the second game";

    std::vector<std::string> const expected = {
        "GVNA335",              // activity mode: the how-to-play's first line
        "GVNA261", "GVNA261A",  // choose a question
        "GVNA255", "GVNA256",   // is it pink? yes
        "GVNA265", "GVNA338A",  // the final guess
        "GVNA357", "GVNA333",   // the tutorial's reveal
        "GVNA340",              // the game at sublevel 1
        "GVNA352",              // the run's first finished question
        "GVNA338A",             // one card left
        "GVNA357", "GVNA333",   // the win
    };
    std::vector<std::string> const played = hosttest::PlayedSounds(m_errors);
    std::size_t const next = hosttest::CountInOrder(played, expected);
    EXPECT_EQ(expected.size(), next) << "missing from " << next << ": " << expected[std::min(next, expected.size() - 1)];

    std::vector<std::uint8_t> const record = testsupport::ReadFile(Root() + "/LocalData/0/GAME-0001/SaveGame.bin");
    ASSERT_EQ(1768u, record.size());
    EXPECT_EQ(1u, record[kWins] | record[kWins + 1] << 8 | record[kWins + 2] << 16 | record[kWins + 3] << 24);
    EXPECT_EQ(1u, record[kEntryOneCorrect] | record[kEntryOneCorrect + 1] << 8);

    // The how-to-play's pointer taps the third card, then rests on "Blank",
    // which draws nothing: the card shows whole under it.
    EXPECT_TRUE(Shows(hosttest::ShotPixel(Shots(), kPointerRests, 152, 164), kCard)) << "the pointer at rest";

    // The board of sixteen cards at the first round; later the prize stands
    // where the hidden card was.
    EXPECT_EQ(16, SlotsShowing(kGameFrom, kCard, 22));
    bool revealed = false;
    for (std::uint32_t frame = kGameFrom; frame <= kFrames && !revealed; frame += kShotEvery) {
        revealed = SlotsShowing(frame, kWumple, 20) == 1;
    }
    EXPECT_TRUE(revealed) << "no screenshot shows the prize";
}

}  // namespace
