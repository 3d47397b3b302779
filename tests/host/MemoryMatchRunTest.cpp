// Runs the game's library in the host end to end from a new save game on the
// generated sample package, headless, on the deterministic clock, with the
// input script tools/runs/memory-match.txt: through the campus and the
// activity picker into the memory match, whose taps uncover the key, then
// from the picker into it once more for a first pair of taps. The win
// reaches the learning log and the save game; screenshots show the board and
// then the key; neither game misses anything in the package.
#include "framework/app/SaveGameData.h"
#include "tests/host/HostProcess.h"
#include "tests/host/PackageRun.h"
#include "tests/support/BinaryWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

typedef kafw::SaveGameData<70, 20, 70, 1> Generic;

const std::uint32_t kFrames = 1900;
const std::uint32_t kShotEvery = 10;
const std::uint32_t kBoardFrom = 770;  // the board is up, before the first tap

// The package description's board: places by row and column, and its colours.
const int kRows[] = {24, 66, 190, 232};
const int kColumns[] = {150, 192, 234, 276};
const std::uint32_t kKeyBlocks[] = {1, 2, 3, 5, 6, 7, 9, 10, 11};
const std::uint8_t kTile[] = {0x3C, 0x8C, 0xB4};
const std::uint8_t kKey[] = {0xF0, 0xD0, 0x20};
const std::uint8_t kBackground[] = {0x46, 0x3C, 0x28};  // at depth 1000, the far end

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

class MemoryMatchRun : public hosttest::SampleRun {
protected:
    // A corner of place n's face (away from its labels) shows the colour.
    bool PlaceShows(std::uint32_t frame, std::uint32_t place, std::uint8_t const (&colour)[3]) const
    {
        int const x = kColumns[(place - 1) / 4] - 18;
        int const y = kRows[(place - 1) % 4] - 18;
        return Shows(hosttest::ShotPixel(Shots(), frame, x, y), colour);
    }
};

TEST_F(MemoryMatchRun, TheScriptedTapsUncoverTheKeyAndWinThenASecondGameBegins)
{
    ASSERT_EQ(0, RunTwice(KA_MEMORY_MATCH_SCRIPT, kFrames, kShotEvery)) << m_errors;
    EXPECT_EQ("", hosttest::MissingItemLines(m_errors)) << "items the package lacks";
    std::string::size_type const first = m_errors.find("Name=A2");
    ASSERT_NE(std::string::npos, first);
    EXPECT_NE(std::string::npos, m_errors.find("Name=A2", first + 1)) << "the second game";
    EXPECT_NE(std::string::npos, m_errors.find("[Correct Answer]"));
    EXPECT_EQ(std::string::npos, m_errors.find("[Wrong Answer]"));

    ExpectPlayedInOrder({
        "GVNA334",                    // activity mode: the opening line
        "SFX_SemiCorrect",            // a first tile
        "h_OROM_CorrectAnswerSfx_6",  // a pair
        "SFX_PigSqueal",              // the key, outside story mode
        "SFX_KeyFanfare.wav",         // the feedback
        "GVNA357",
        "GVNA333",
    });

    std::string const log = hosttest::ReadText(Root() + "/Log/LearningLog.txt");
    std::vector<std::string> const rows = hosttest::Lines(log);
    EXPECT_NE(rows.end(), std::find(rows.begin(), rows.end(), "CorrectAnswer\t3\t\t")) << log;

    std::vector<std::uint8_t> const record = testsupport::ReadFile(Root() + "/LocalData/0/GAME-0001/SaveGame.bin");
    ASSERT_EQ(1768u, record.size());
    EXPECT_EQ(1, record[Generic::kActivityCa] | record[Generic::kActivityCa + 1] << 8) << "save entry 0";

    int board = 0;
    for (std::uint32_t place = 1; place <= 16; ++place) {
        board += PlaceShows(kBoardFrom, place, kTile) ? 1 : 0;
    }
    EXPECT_EQ(16, board) << "the board at frame " << kBoardFrom;
    EXPECT_TRUE(Shows(hosttest::ShotPixel(Shots(), kBoardFrom, 20, 200), kBackground)) << "the background";
    bool key = false;
    for (std::uint32_t frame = kBoardFrom; frame <= kFrames && !key; frame += kShotEvery) {
        for (std::uint32_t block : kKeyBlocks) {
            key = key || PlaceShows(frame, block, kKey);
        }
    }
    EXPECT_TRUE(key) << "no screenshot shows the key";
}

}  // namespace
