#include "engine/core/Input.h"

#include "engine/core/GameHost.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AssertRecorder.h"
#include "tests/engine/core/FakeInputScreen.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::uint32_t const kAll = 0xFFFFFFFFu;

// A 320 x 240 screen 0, the frame clock on the stand-in's manual clock and an
// input service for one player. Frame() runs one frame 50 ms after the last.
class InputTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        ka::GameHost::Create();
        ka::Input::Create(1);
        m_screen.TakeSamples();
    }
    void TearDown() override
    {
        ka::Input::Destroy();
        ka::GameHost::Destroy();
        DeviceTest::TearDown();
    }

    // One frame; the samples screen 0 was given in it.
    std::vector<ka::TouchStateData> Frame(std::uint32_t milliseconds = 50)
    {
        PlatformControl::AdvanceClock(milliseconds);
        ka::GameHost::s_pGameHost->Update();
        ka::Input::s_pInput->Update(0);
        return m_screen.TakeSamples();
    }

    static ka::Input& Service() { return *ka::Input::s_pInput; }

    testsupport::FakeInputScreen m_screen;
};

// Pen state of each sample handed over in a frame: 'd' down, 'u' up.
std::string Pens(std::vector<ka::TouchStateData> const& samples)
{
    std::string pens;
    for (ka::TouchStateData const& sample : samples) {
        pens += sample.m_bDown ? 'd' : 'u';
    }
    return pens;
}

TEST_F(InputTest, ButtonsReachOnlyTheTopControllerOfAStack)
{
    ka::Controller* const defaultController = Service().GetController(0);
    ASSERT_NE(nullptr, defaultController);
    PlatformControl::SetButtons(0x10);
    Frame();
    EXPECT_EQ(0x10u, defaultController->GetTriggeredButtons(kAll));
    Frame();
    ASSERT_EQ(0x10u, defaultController->GetHeldButtons(kAll));

    // Pushing clears the covered controller; the pushed one is not cleared.
    ka::Controller popup;
    popup.UpdateButtons(0x20, false);
    Service().PushController(0, &popup);
    EXPECT_EQ(&popup, Service().GetController(0));
    EXPECT_EQ(0u, defaultController->GetButtonState());
    EXPECT_EQ(0x20u, popup.GetTriggeredButtons(kAll));
    Frame();
    EXPECT_EQ(0x10u, popup.GetTriggeredButtons(kAll));
    EXPECT_EQ(0x20u, popup.GetReleasedButtons(kAll));
    EXPECT_EQ(0u, defaultController->GetButtonState()) << "lower controllers are not updated";

    // Popping does not clear the popped one; the default sees the still held button anew.
    Service().PopController(0);
    EXPECT_EQ(defaultController, Service().GetController(0));
    EXPECT_EQ(0x10u, popup.GetHeldButtons(kAll) | popup.GetTriggeredButtons(kAll));
    Frame();
    EXPECT_EQ(0x10u, defaultController->GetTriggeredButtons(kAll));
}

TEST_F(InputTest, RemoveTakesAControllerFromAnywhereButNeverEmptiesAStack)
{
    testsupport::AssertRecorder asserts;
    ka::Controller* const defaultController = Service().GetController(0);
    ka::Controller first;
    ka::Controller second;
    Service().PushController(0, &first);
    Service().PushController(0, &second);
    Service().RemoveController(0, &first);
    Service().RemoveController(0, &first);  // no longer there: nothing happens
    EXPECT_EQ(&second, Service().GetController(0));
    Service().PopController(0);
    EXPECT_EQ(defaultController, Service().GetController(0));
    EXPECT_TRUE(asserts.Failures().empty());

    // The last controller stays, and a player out of range has none.
    Service().PopController(0);
    Service().RemoveController(0, defaultController);
    EXPECT_EQ(defaultController, Service().GetController(0));
    EXPECT_EQ(nullptr, Service().GetController(1));
    Service().PushController(1, &first);
    EXPECT_EQ(4u, asserts.Failures().size());
}

TEST_F(InputTest, APressAndReleaseBetweenFramesTakeThreeFrames)
{
    PlatformControl::InjectTouch(100, 10, 20);
    PlatformControl::InjectTouch(0, 10, 20);
    EXPECT_EQ("d", Pens(Frame()));
    EXPECT_EQ("du", Pens(Frame())) << "the press again, then the release";
    EXPECT_EQ("u", Pens(Frame())) << "the release again";
    EXPECT_EQ("", Pens(Frame()));
}

TEST_F(InputTest, ADragHandsOverTheNewestPositionOncePerFrame)
{
    PlatformControl::InjectTouch(100, 10, 10);
    ASSERT_EQ("d", Pens(Frame()));
    for (std::uint16_t x : {20, 30, 40}) {
        PlatformControl::InjectTouch(100, x, 10);
    }
    std::vector<ka::TouchStateData> const samples = Frame();
    ASSERT_EQ(1u, samples.size());
    EXPECT_EQ(40, samples[0].m_uRawX);
    EXPECT_TRUE(samples[0].m_bDown);
}

TEST_F(InputTest, SamplesAreNormalisedToTheScreenWithPressure)
{
    struct {
        std::uint16_t pen, x, y;
        std::int32_t normalX, normalY, pressure;
    } const cases[] = {
        {100, 0, 0, -0xFF34, 0xFEEE, 0x10000},
        {1, 319, 239, 0xFF33, -0xFEEF, 0x28F},
        {50, 160, 120, 0xCC, -0x112, 0x8000},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "pen " << c.pen << " at " << c.x << ", " << c.y);
        PlatformControl::InjectTouch(c.pen, c.x, c.y);
        std::vector<ka::TouchStateData> const samples = Frame();
        ASSERT_EQ(1u, samples.size());
        ka::TouchStateData const& sample = samples[0];
        EXPECT_EQ(c.normalX, sample.m_x.GetRaw());
        EXPECT_EQ(c.normalY, sample.m_y.GetRaw());
        EXPECT_EQ(c.pressure, sample.m_pressure.GetRaw());
        EXPECT_EQ(c.x, sample.m_uRawX);
        EXPECT_EQ(c.y, sample.m_uRawY);
        EXPECT_EQ(0u, sample.m_uTouchId);
        EXPECT_EQ(1, sample.m_uTapCount);
    }
}

// Taps: down in one frame, up in the next; the tap count of each hand-over of
// each release, frames 50 ms apart, the second tap gapMs after the first.
class TapTest : public InputTest {
protected:
    // Tap counts of the release's two hand-overs.
    std::vector<int> Tap()
    {
        PlatformControl::InjectTouch(100, 50, 50);
        Frame();
        PlatformControl::InjectTouch(0, 50, 50);
        std::vector<int> counts;
        for (int i = 0; i < 2; ++i) {
            for (ka::TouchStateData const& sample : Frame()) {
                if (!sample.m_bDown) {
                    counts.push_back(sample.m_uTapCount);
                }
            }
        }
        return counts;
    }
};

TEST_F(TapTest, ASingleTapStaysSingleOnBothHandOvers)
{
    EXPECT_EQ((std::vector<int>{1, 1}), Tap()) << "the first release after start";
    Frame(2000);
    EXPECT_EQ((std::vector<int>{1, 1}), Tap());
}

TEST_F(TapTest, ASecondReleaseWithin499MillisecondsIsADoubleTap)
{
    // One tap takes three frames: the next tap's release comes 100 ms + gap
    // after the previous release's last hand-over.
    struct {
        std::uint32_t gap;
        int count;
    } const cases[] = {{300, 2}, {399, 2}, {400, 1}, {1000, 1}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.gap + 100);
        Frame(5000);
        Tap();
        Frame(c.gap);
        EXPECT_EQ((std::vector<int>{c.count, c.count}), Tap());
    }
}

TEST_F(InputTest, ResumeReleasesTheTouchAndDropsEveryWaitingSample)
{
    PlatformControl::InjectTouch(100, 10, 10);
    Frame();
    PlatformControl::InjectTouch(100, 20, 10);
    Frame();
    PlatformControl::InjectTouch(100, 30, 10);  // still in the platform's queue
    Service().Suspend();
    Service().Resume();
    std::vector<ka::TouchStateData> const released = m_screen.TakeSamples();
    ASSERT_EQ(1u, released.size());
    EXPECT_FALSE(released[0].m_bDown);
    EXPECT_EQ(20, released[0].m_uRawX);
    EXPECT_EQ("", Pens(Frame()));

    // A press waiting to be handed over again is dropped too.
    PlatformControl::InjectTouch(100, 40, 10);
    ASSERT_EQ("d", Pens(Frame()));
    Service().Resume();
    m_screen.TakeSamples();
    EXPECT_EQ("", Pens(Frame()));
}

TEST_F(InputTest, WithoutAScreenSamplesAreTakenAndDropped)
{
    {
        testsupport::FakeInputScreen unlinkedAtTheEnd;  // replaces the fixture's link, then clears it
    }
    PlatformControl::InjectTouch(100, 10, 10);
    PlatformControl::InjectTouch(0, 10, 10);
    Frame();
    Frame();
    ka::InputScreen::SetScreen0(&m_screen);
    EXPECT_EQ("u", Pens(Frame())) << "only the release's second hand-over is left";
}

TEST_F(InputTest, CreateReplacesTheServiceAndCloseAppTellsItsListeners)
{
    struct Listener : ka::EventListener<ka::Input> {
        void OnEventOccurred(ka::Input* source, ka::EventData const* data) override
        {
            events.push_back({source, data->m_uType, data->m_uData});
        }
        struct Event {
            ka::Input* source;
            std::uint32_t type, data;
        };
        std::vector<Event> events;
    } listener;

    ka::Input::Create(2);
    ASSERT_EQ(2, Service().GetPlayerCount());
    EXPECT_NE(Service().GetController(0), Service().GetController(1));
    PlatformControl::SetButtons(0x20);
    Frame();
    EXPECT_EQ(0x20u, Service().GetController(1)->GetTriggeredButtons(kAll));

    Service().AddListener(&listener);
    Service().CloseApp();
    ASSERT_EQ(1u, listener.events.size());
    EXPECT_EQ(ka::Input::s_pInput, listener.events[0].source);
    EXPECT_EQ(0u, listener.events[0].type);
    EXPECT_EQ(0u, listener.events[0].data);
}

// A state written by an overlay joins the polled buttons at the next update
// only; the second word is carried along untouched.
TEST_F(InputTest, WrittenControllerStateJoinsThePolledButtonsOnce)
{
    ka::Controller* const controller = Service().GetController(0);
    PlatformControl::SetButtons(0x20);
    Service().SetControllerState(ka::ControllerState{0x11, 7});
    Frame();
    EXPECT_EQ(0x31u, Service().GetControllerState().m_uButtons);
    EXPECT_EQ(7u, Service().GetControllerState().m_uExtra);
    EXPECT_EQ(0x31u, controller->GetTriggeredButtons(kAll));
    Frame();
    EXPECT_EQ(0x20u, Service().GetControllerState().m_uButtons);
    EXPECT_EQ(0x11u, controller->GetReleasedButtons(kAll));
}

}  // namespace
