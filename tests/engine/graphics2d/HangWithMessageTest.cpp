#include "engine/graphics2d/HangWithMessage.h"

#include "engine/core/Input.h"
#include "engine/graphics2d/FontManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/DebugScreenFixture.h"
#include "tests/engine/graphics2d/FrameHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::Rgba;

Rgba const kGreen{0, 255, 0, 255};
Rgba const kBlack{0, 0, 0, 255};

// Time passes and buttons change only in the frame hook, which runs as each
// frame is presented; the screen reads the buttons at the start of a frame and
// looks for A after presenting it.
class HangWithMessageTest : public gltest::DebugScreenFixture {
protected:
    void TearDown() override
    {
        PlatformControl::SetButtons(0);
        DebugScreenFixture::TearDown();
    }

    // Frame hook that ends the screen after its first frame: past five
    // seconds, then A down for the second frame.
    static void EndAfterFirstFrame(int swap)
    {
        if (swap == 1) {
            PlatformControl::AdvanceClock(6000);
            PlatformControl::SetButtons(0x10);
        }
        if (swap >= 100) {
            // Not ended as it should have: press and release A until it does.
            if (swap == 100) {
                ADD_FAILURE() << "the message screen should have ended";
            }
            PlatformControl::SetButtons(swap % 2 == 0 ? 0x10 : 0);
        }
    }
};

TEST_F(HangWithMessageTest, ShortTextIsOneGreenLineAtTheTopLeftOfABlackScreen)
{
    std::vector<Rgba> frame;
    gltest::SetSwapHook([&frame](int swap) {
        if (swap == 1) {
            frame = {ReadPixel(4, 6), ReadPixel(4 + 8 * 5, 6), ReadPixel(4 + 8 * 6, 6), ReadPixel(4, 18),
                     ReadPixel(300, 200)};
        }
        EndAfterFirstFrame(swap);
    });
    ka::HangWithMessage("Hello %d", 7);
    EXPECT_EQ(2, gltest::SwapCount());
    // "Hello 7": the 7 is the seventh character, after the space.
    EXPECT_EQ((std::vector<Rgba>{kGreen, kBlack, kGreen, kBlack, kBlack}), frame);
    EXPECT_EQ(0u, ka::FontManager::Get()->GetFontCount()) << "the font is released";
}

TEST_F(HangWithMessageTest, LongTextIsCutTo254CharactersAndBrokenWhereALinePasses318Pixels)
{
    // 8 pixels a character: a line takes 40 characters, the fortieth making it 320
    // wide. An 'A' starts every line of 40, and stands at 253 (kept) and 254 (cut).
    std::string text(600, ' ');
    for (std::size_t i = 0; i < text.size(); i += 40) {
        text[i] = 'A';
    }
    text[253] = 'A';
    text[254] = 'A';

    std::vector<Rgba> starts;
    std::vector<Rgba> others;
    gltest::SetSwapHook([&](int swap) {
        if (swap == 1) {
            for (int line = 0; line < 8; ++line) {
                starts.push_back(ReadPixel(4, line * kMessageHeight + 6));
            }
            others = {ReadPixel(12, 18), ReadPixel(108, 78), ReadPixel(116, 78)};
        }
        EndAfterFirstFrame(swap);
    });
    ka::HangWithMessage("%s", text.c_str());
    EXPECT_EQ((std::vector<Rgba>{kGreen, kGreen, kGreen, kGreen, kGreen, kGreen, kGreen, kBlack}), starts)
        << "seven lines: six of 40 characters and one of 14";
    EXPECT_EQ(kBlack, others[0]) << "the second character of the second line is a space";
    EXPECT_EQ(kGreen, others[1]) << "character 253 ends the last line";
    EXPECT_EQ(kBlack, others[2]) << "character 254 is cut";
}

TEST_F(HangWithMessageTest, EndsOnlyOnAFreshPressOfAAfterMoreThanFiveSeconds)
{
    struct {
        int pressAt;  // the swap in whose hook A goes down
        int releaseAt;
        int pressAgainAt;
        int frames;
    } const cases[] = {
        {10, 0, 0, 11},    // down for frame 11, at 5500 ms
        {9, 12, 13, 14},   // down for frame 10, at 5000 ms: not past five seconds; held; pressed again
        {2, 0, 0, 0},      // held from the start: never a fresh press
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "pressed at swap " << c.pressAt);
        gltest::ResetFrameHooks();
        PlatformControl::SetButtons(0);
        ka::Input::s_pInput->Update(0);
        gltest::SetSwapHook([&c](int swap) {
            PlatformControl::AdvanceClock(500);
            if (swap == c.pressAt || swap == c.pressAgainAt) {
                PlatformControl::SetButtons(0x10);
            }
            if (swap == c.releaseAt) {
                PlatformControl::SetButtons(0);
            }
            if (c.frames == 0 && swap == 40) {
                // Still waiting after 20 seconds of holding A: let go and press once more.
                PlatformControl::SetButtons(0);
            }
            if (c.frames == 0 && swap == 41) {
                PlatformControl::SetButtons(0x10);
            }
        });
        ka::HangWithMessage("Waiting");
        EXPECT_EQ(c.frames != 0 ? c.frames : 42, gltest::SwapCount());
    }
}

TEST_F(HangWithMessageTest, ANullFormatShowsABlackScreenAndStillWaits)
{
    Rgba shown{};
    gltest::SetSwapHook([&shown](int swap) {
        if (swap == 1) {
            shown = ReadPixel(4, 6);
        }
        EndAfterFirstFrame(swap);
    });
    char const* const noFormat = nullptr;
    ka::HangWithMessage(noFormat);
    EXPECT_EQ(2, gltest::SwapCount());
    EXPECT_EQ(kBlack, shown);
}

TEST_F(HangWithMessageTest, ReturnsAtOnceWithoutTheInputService)
{
    ka::Input::Destroy();
    ka::HangWithMessage("nobody can answer");
    EXPECT_EQ(0, gltest::SwapCount());
}

}  // namespace
