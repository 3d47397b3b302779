/*
 * Drives the assertion screen through boost's assertion hook and checks three things: what it
 * prints, what it presents, and when it lets the program continue. The fixture creates the debug
 * overlay before each test, because failed checks reach the screen only while one exists. It
 * resets the buttons and destroys the overlay afterwards. Swap and sleep hooks observe each
 * presented frame and each poll of the wait loop. The sleep hook is where a test presses or
 * releases input, so the loop inside the failed check sees the change on its next poll.
 */
#include "engine/graphics2d/AssertionScreen.h"

#include "engine/core/Assert.h"
#include "engine/core/Input.h"
#include "engine/graphics2d/DebugOverlay.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AssertRecorder.h"
#include "tests/engine/graphics2d/DebugScreenFixture.h"
#include "tests/engine/graphics2d/FrameHooks.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::Rgba;

// The lines a failed check raised by Fail prints, in order, ending with the prompt the wait loop
// acts on.
std::vector<std::string> const kReport = {
    "ERROR: Assertion failed. Please report this message to a programmer.",
    "Expression: size > 0",
    "Function: Load",
    "File: Level.cpp",
    "Line: 42",
    "Press pause button or hold screen for 2 seconds to continue...",
};

// The overlay exists, so failed checks reach the assertion screen. Input is
// changed from the sleep between polls; each poll sleeps 17 ms on the manual
// clock, except the last, after which the screen returns.
class AssertionScreenTest : public gltest::DebugScreenFixture {
protected:
    void SetUp() override
    {
        DebugScreenFixture::SetUp();
        ka::DebugOverlay::Create();
        // The blue clear gives the row check a known colour for rows the report does not cover.
        ClearToBlue();
        // Earlier output is dropped so DebugLines holds only this test's report.
        PlatformControl::ClearDebugLines();
    }
    void TearDown() override
    {
        // A button set by a test would otherwise still read as down in the next one.
        PlatformControl::SetButtons(0);
        ka::DebugOverlay::Destroy();
        DebugScreenFixture::TearDown();
    }

    // Calls the boost hook directly with fixed values, so the printed report is known exactly and
    // matches kReport.
    static void Fail() { boost::assertion_failed("size > 0", "Load", "Level.cpp", 42); }
    // Pause goes up for a frame and down again, so the next poll sees a fresh press.
    static void PressPauseForNextPoll()
    {
        PlatformControl::SetButtons(0);
        // The update between release and press records the button as up, so the press counts as
        // new rather than held.
        ka::Input::s_pInput->Update(0);
        PlatformControl::SetButtons(0x400);
    }
};

TEST_F(AssertionScreenTest, PrintsTheReportShowsItInRedAndContinuesOnPause)
{
    std::vector<Rgba> shown;
    // Runs once per buffer swap, while the report is on screen.
    gltest::SetSwapHook([&shown](int) {
        // Row by row: the six lines of the report, then nothing.
        for (int line = 0; line < 7; ++line) {
            // Three pixels into each font-height row lands on that line's text; row 6 lies below
            // the six report lines.
            shown.push_back(ReadPixel(1, line * kDebugHeight + 3));
        }
    });
    // Pressing at the fifth sleep means the sixth poll sees pause, so exactly five 17 ms sleeps
    // run.
    gltest::SetSleepHook([](int sleep, std::uint32_t ms) {
        EXPECT_EQ(17u, ms);
        if (sleep == 5) {
            PlatformControl::SetButtons(0x400);
        }
    });
    std::uint32_t const before = PlatformControl::GetClock();
    Fail();

    EXPECT_EQ(kReport, DebugLines());
    EXPECT_EQ(1, gltest::SwapCount()) << "the report is presented once";
    Rgba const red{255, 0, 0, 255};
    EXPECT_EQ((std::vector<Rgba>{red, red, red, red, red, red, Rgba{0, 0, 255, 255}}), shown);
    EXPECT_EQ(5, gltest::SleepCount()) << "the sixth poll sees the pause button";
    // Five sleeps of 17 ms advance the manual clock by 85.
    EXPECT_EQ(before + 5u * 17u, PlatformControl::GetClock());
    EXPECT_TRUE(ka::DebugOverlay::Get()->GetScreenStrings().empty()) << "the report lines were per-frame";
}

TEST_F(AssertionScreenTest, HoldingTheScreenContinuesAfter118PollsAndLiftingRestartsTheCount)
{
    // Per case: the sleep at which the touch lifts, the sleep at which it goes down again, and how
    // many sleeps run before the screen continues.
    struct {
        int liftAtSleep;  // 0: never lifted
        int pressAgainAtSleep;
        int sleeps;
    } const cases[] = {
        {0, 0, 117},      // 118 polls: the count reaches 2006
        {50, 52, 169},    // up on poll 51, down again on poll 53: 118 more polls from there
    };
    // Second case traced: the touch is up for poll 51 and down again from poll 53, which starts a
    // fresh hold; 118 polls from there end on poll 170, after 169 sleeps.
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "lifted at sleep " << c.liftAtSleep);
        gltest::ResetFrameHooks();
        // The touch is down before the failed check, so the hold counts from the first poll.
        PlatformControl::InjectTouch(1, 160, 120);
        gltest::SetSleepHook([&c](int sleep, std::uint32_t) {
            if (sleep == c.liftAtSleep) {
                PlatformControl::InjectTouch(0, 160, 120);
            }
            if (sleep == c.pressAgainAtSleep) {
                PlatformControl::InjectTouch(1, 160, 120);
            }
            // Backstop: if the hold never completes, pause ends the wait so the loop cannot spin
            // forever.
            if (sleep == 1000) {
                ADD_FAILURE() << "the screen should have continued";
                PlatformControl::SetButtons(0x400);
            }
        });
        Fail();
        EXPECT_EQ(c.sleeps, gltest::SleepCount());
        // Releasing the touch and updating input means the next case starts with nothing held.
        PlatformControl::InjectTouch(0, 160, 120);
        ka::Input::s_pInput->Update(0);
        ka::Input::s_pInput->Update(0);
    }
}

TEST_F(AssertionScreenTest, FailedChecksReachTheScreenOnlyWhileTheOverlayExists)
{
    // The press has to be set up first, because the failed check blocks in its wait loop until it
    // sees one.
    PressPauseForNextPoll();
    KA_ASSERT(1 + 1 == 3);
    std::vector<std::string> lines = DebugLines();
    ASSERT_EQ(6u, lines.size());
    EXPECT_EQ("Expression: 1 + 1 == 3", lines[1]);
    EXPECT_EQ(1, gltest::SwapCount());

    ka::DebugOverlay::Destroy();
    PlatformControl::ClearDebugLines();
    KA_ASSERT(2 + 2 == 5);
    // The count stays at 1 because nothing is presented, and the report has one line fewer than
    // with the overlay.
    EXPECT_EQ(5u, DebugLines().size()) << "Destroy gives the checks back to the printing handler";
    EXPECT_EQ(1, gltest::SwapCount());

    // Creating the overlay again sends failed checks back to the screen, so a pause press is
    // needed again.
    ka::DebugOverlay::Create();
    PressPauseForNextPoll();
    PlatformControl::ClearDebugLines();
    KA_ASSERT(3 + 3 == 7);
    EXPECT_EQ(6u, DebugLines().size());
    EXPECT_EQ(2, gltest::SwapCount());

    // While the recorder lives it takes failed checks instead of the screen; the swap count
    // staying at 2 shows nothing was presented.
    testsupport::AssertRecorder recorder;
    KA_ASSERT(4 + 4 == 9);
    EXPECT_EQ(std::vector<std::string>{"4 + 4 == 9"}, recorder.Failures()) << "a test's own handler wins";
    ka::DebugOverlay::Destroy();
    KA_ASSERT(5 + 5 == 11);
    EXPECT_EQ(2u, recorder.Failures().size()) << "and stays when the overlay goes";
    EXPECT_EQ(2, gltest::SwapCount());
}

TEST_F(AssertionScreenTest, WithoutTheOverlayTheHookOnlyPrints)
{
    ka::DebugOverlay::Destroy();
    Fail();
    EXPECT_EQ(kReport, DebugLines());
    // Without the overlay nothing is presented and nothing waits, so neither hook runs.
    EXPECT_EQ(0, gltest::SwapCount());
    EXPECT_EQ(0, gltest::SleepCount());
}

}  // namespace
