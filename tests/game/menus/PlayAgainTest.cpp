/*
 * Tests the play-again prompt: which question it asks for the scene just ended, how yes and no end
 * the scene with a reason, and that other input only clicks. Yes and no can come from buttons A
 * and B or from taps. Each case builds a fresh prompt with Build, then reads its queue as text,
 * its buttons' states and the reasons the scene manager kept.
 */
#include "game/menus/PlayAgain.h"

#include "tests/game/menus/LevelMenusFixture.h"

#include "framework/app/Button.h"
#include "platform/control/PlatformControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace menustest {
namespace {

typedef Probe<game::PlayAgain> TestPlayAgain;

// Controller bits answering yes (kA) and no (kB); OtherInputOnlyClicks tries other bits.
const std::uint32_t kA = 0x10;
const std::uint32_t kB = 0x20;

class PlayAgainTest : public LevelMenusTest {
protected:
    // The prompt after scene ended, opened as the factory opens it.
    TestPlayAgain& Build(std::uint32_t ended)
    {
        // Drops the previous prompt and clears reasons so each case reads only its own; the last
        // scene id is set before construction, since the queue right after Build already holds the
        // question chosen from it.
        Drop();
        Manager().SetLastSceneId(ended);
        Manager().m_Reasons.clear();
        return Show(new TestPlayAgain(nullptr, nullptr));
    }
};

TEST_F(PlayAgainTest, QuestionDependsOnTheLevelGroupLeft)
{
    struct Case {
        std::uint32_t ended;
        std::vector<std::string> question;
    };
    std::vector<std::string> const early = {"vo GVNA172", "vo GVNA173"};
    std::vector<std::string> const middle = {"vo GVNA172", "vo GVNA176"};
    std::vector<std::string> const late = {"vo GVNA185"};
    // Ids 21, 28 and 40 ask the middle pair and 29, 32 and 36 the single late line; every other id
    // tried, below, inside and above 21 to 40, asks the early pair.
    Case const cases[] = {
        {13, early}, {20, early},  {37, early},  {39, early},  {21, middle}, {28, middle},
        {40, middle}, {29, late},  {32, late},   {36, late},   {41, early},  {70, early},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.ended);
        TestPlayAgain& prompt = Build(c.ended);
        std::vector<std::string> expected = {"sfx h_OROM_PromptSfx_6 c8 wait"};
        expected.insert(expected.end(), c.question.begin(), c.question.end());
        EXPECT_EQ(expected, QueueText(prompt.Queue()));
        EXPECT_EQ(ka::Window::eOpen, prompt.GetWindowState());
        EXPECT_STREQ("Active", prompt.GetYesButton()->GetState());
        EXPECT_STREQ("Active", prompt.GetNoButton()->GetState());
    }
}

TEST_F(PlayAgainTest, AnswersEndTheScene)
{
    struct Case {
        char const* what;
        std::uint32_t buttons;
        std::uint16_t x;  // a tap when buttons is 0
        std::uint32_t reason;
    };
    // Yes ends with reason 6, no with 0; taps at y 110 hit yes at x 80 and no at x 200.
    Case const cases[] = {
        {"A", kA, 0, 6}, {"B", kB, 0, 0}, {"tap yes", 0, 80, 6}, {"tap no", 0, 200, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TestPlayAgain& prompt = Build(32);
        Tick(2);  // the question has begun
        EXPECT_TRUE(c.buttons != 0 ? ScreenFrame(&prompt, c.buttons) : Tap(&prompt, c.x, 110));
        std::string const done = "done " + std::to_string(c.reason) + " #666";
        EXPECT_EQ((std::vector<std::string>{"sfx h_OROM_MenuSelectSfx_6 c8", done}), QueueText(prompt.Queue()));
        EXPECT_TRUE(prompt.IsInputLocked());
        EXPECT_STREQ("Activate", (c.reason == 6 ? prompt.GetYesButton() : prompt.GetNoButton())->GetState());

        // Further input is swallowed.
        EXPECT_TRUE(ScreenFrame(&prompt, 0));
        EXPECT_TRUE(ScreenFrame(&prompt, kB));
        ScreenFrame(&prompt, 0);
        // Running the queue to its end performs the done step, which reports the reason.
        ASSERT_TRUE(RunQueue(prompt.Queue()));
        EXPECT_EQ(std::vector<std::uint32_t>{c.reason}, Manager().m_Reasons);
    }
}

TEST_F(PlayAgainTest, OtherInputOnlyClicks)
{
    WriteSounds({"h_OROM_DefaultClickSfx_6"});
    TestPlayAgain& prompt = Build(32);
    std::vector<std::string> const queued = QueueText(prompt.Queue());
    // Each bit is released by the following empty frame, so the next one counts as a new press.
    for (std::uint32_t buttons : {0x1u, 0x2u, 0x4u, 0x8u, 0x40u, 0x80u, 0x200u}) {
        SCOPED_TRACE(buttons);
        ClearPlays();
        EXPECT_TRUE(ScreenFrame(&prompt, buttons));
        ScreenFrame(&prompt, 0);
        EXPECT_EQ(std::vector<std::string>{"h_OROM_DefaultClickSfx_6"}, Played());
        EXPECT_EQ(nullptr, prompt.GetSelected());
    }
    ClearPlays();
    EXPECT_TRUE(Tap(&prompt, 150, 200));  // beside both buttons
    EXPECT_EQ(std::vector<std::string>{"h_OROM_DefaultClickSfx_6"}, Played());
    // Queue unchanged and input free: the prompt is still waiting for an answer.
    EXPECT_EQ(queued, QueueText(prompt.Queue()));
    EXPECT_FALSE(prompt.IsInputLocked());
    EXPECT_TRUE(Manager().m_Reasons.empty());
}

}  // namespace
}  // namespace menustest
