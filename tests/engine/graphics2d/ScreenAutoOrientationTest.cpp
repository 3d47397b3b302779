/*
 * Tests that a screen linked as input screen 0 turns with accelerometer readings only while
 * auto-orientation is on. The fixture creates the input service and links the screen in SetUp.
 * TearDown switches auto-orientation off before it unlinks the screen and destroys the service, so
 * no listener outlives either. Readings are injected through PlatformControl. The tests cover the
 * allowed-orientation mask, a doubled switch-on undone by one switch-off, the accelerometer
 * interval while on and after, a screen destroyed while on, and readings arriving from a second
 * thread while the main thread toggles. A last test checks that the screen manager links itself as
 * screen 0 for its lifetime.
 */
#include "engine/graphics2d/Screen.h"

#include "engine/core/Input.h"
#include "engine/graphics2d/ScreenManager.h"
#include "platform/AccelerometerMPI.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using ka::Fixed;

// Readings that turn the device to orientation 0 .. 3.
std::int32_t const kTurnTo[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};

// A 320 x 240 screen linked as screen 0 beside an input service, whose
// accelerometer takes readings from the stand-in's thread.
class ScreenAutoOrientationTest : public testsupport::DeviceTest {
protected:
    // Id 0, with 320 x 240 for both the device and the virtual size.
    ScreenAutoOrientationTest() : m_screen(0, 320, 240, 320, 240) {}

    // The input service must exist before the screen switches on: without it, switching on leaves
    // the screen off.
    void SetUp() override
    {
        DeviceTest::SetUp();
        ka::Input::Create(1);
        ka::InputScreen::SetScreen0(&m_screen);
    }
    void TearDown() override
    {
        // Switching off first, while the input service still exists, lets the screen stop
        // listening and put back the accelerometer interval before the service goes away.
        m_screen.EnableAutoOrientation(false);
        ka::InputScreen::SetScreen0(nullptr);
        ka::Input::Destroy();
        DeviceTest::TearDown();
    }

    static void TurnDevice(std::uint32_t orientation)
    {
        // The x and y readings come from kTurnTo and z is always 0.
        PlatformControl::InjectAcceleration(kTurnTo[orientation][0], kTurnTo[orientation][1], 0);
    }
    static std::uint32_t Rate() { return Zendrak::Ostral::CAccelerometerMPI().GetAccelerometerRate(); }
    static void SetRate(std::uint32_t rate) { Zendrak::Ostral::CAccelerometerMPI().SetAccelerometerRate(rate); }

    ka::Screen m_screen;
};

TEST_F(ScreenAutoOrientationTest, FollowsTheDeviceOnlyWhileOn)
{
    // Auto-orientation is still off, so this turn is not followed.
    TurnDevice(2);
    EXPECT_EQ(0u, m_screen.GetOrientation());

    m_screen.EnableAutoOrientation(true);
    EXPECT_TRUE(m_screen.IsAutoOrientationEnabled());
    TurnDevice(3);
    EXPECT_EQ(3u, m_screen.GetOrientation());
    TurnDevice(1);
    EXPECT_EQ(1u, m_screen.GetOrientation());
    // Stored readings follow the turned screen.
    EXPECT_EQ(0, ka::Input::s_pInput->GetAccelerometer().GetState().m_x.GetRaw());
    // TurnDevice(1) injected (-1, 0). With the screen in orientation 1, the stored state reads x 0
    // and y -0x10000, which is -1 in the 16-bit-fraction fixed point.
    EXPECT_EQ(-0x10000, ka::Input::s_pInput->GetAccelerometer().GetState().m_y.GetRaw());

    m_screen.EnableAutoOrientation(false);
    EXPECT_FALSE(m_screen.IsAutoOrientationEnabled());
    TurnDevice(2);
    // Once switched off, the turn to 2 is ignored and the screen keeps orientation 1.
    EXPECT_EQ(1u, m_screen.GetOrientation());
}

TEST_F(ScreenAutoOrientationTest, TakesOnlyAllowedOrientations)
{
    // Bits 0 and 2 are set, so turns to 1 and 3 are dropped and the screen keeps its last allowed
    // orientation.
    m_screen.SetAllowedOrientations(0x5);
    m_screen.EnableAutoOrientation(true);
    TurnDevice(1);
    EXPECT_EQ(0u, m_screen.GetOrientation());
    TurnDevice(2);
    EXPECT_EQ(2u, m_screen.GetOrientation());
    TurnDevice(3);
    EXPECT_EQ(2u, m_screen.GetOrientation());
    TurnDevice(0);
    EXPECT_EQ(0u, m_screen.GetOrientation());
}

TEST_F(ScreenAutoOrientationTest, SwitchingOnTwiceListensOnce)
{
    m_screen.EnableAutoOrientation(true);
    m_screen.EnableAutoOrientation(true);
    m_screen.EnableAutoOrientation(false);
    // Registered twice, one entry would still turn the screen here.
    TurnDevice(2);
    EXPECT_EQ(0u, m_screen.GetOrientation());
}

TEST_F(ScreenAutoOrientationTest, CapsTheIntervalAtOneSecondAndRestoresIt)
{
    // Each case pairs the interval before switching on with the one expected while on: 0 is raised
    // to 1, the others are kept, and every one returns on switching off.
    struct {
        std::uint32_t rate;       // before switching on
        std::uint32_t rateWhileOn;
    } const cases[] = {{2, 2}, {20, 20}, {1, 1}, {0, 1}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.rate);
        SetRate(c.rate);
        m_screen.EnableAutoOrientation(true);
        EXPECT_EQ(c.rateWhileOn, Rate());
        m_screen.EnableAutoOrientation(false);
        EXPECT_EQ(c.rate, Rate());
    }
}

TEST_F(ScreenAutoOrientationTest, SwitchingOffWhileOffTouchesNoAccelerometer)
{
    // A screen that never switched on must leave the interval at 7 and write no debug line when
    // switched off.
    SetRate(7);
    PlatformControl::ClearDebugLines();
    m_screen.EnableAutoOrientation(false);
    EXPECT_EQ(7u, Rate());
    EXPECT_TRUE(PlatformControl::GetDebugLines().empty());

    // Without an input service there is nothing to follow: the screen stays off.
    ka::Input::Destroy();
    m_screen.EnableAutoOrientation(true);
    EXPECT_FALSE(m_screen.IsAutoOrientationEnabled());
}

TEST_F(ScreenAutoOrientationTest, AScreenThatGoesStopsListening)
{
    {
        // Id 1, so this screen is not the one linked as screen 0.
        ka::Screen passing(1, 320, 240, 320, 240);
        passing.EnableAutoOrientation(true);
        SetRate(5);  // so that the restore on destruction shows
    }
    // Destroying the screen while on acted as a switch-off: the 20 found when it switched on
    // replaces the 5 set afterwards.
    EXPECT_EQ(20u, Rate()) << "the interval found at switching on came back";
    TurnDevice(3);  // would reach the dead screen if it still listened
    m_screen.EnableAutoOrientation(true);
    TurnDevice(2);
    // Only m_screen follows the turn to 2.
    EXPECT_EQ(2u, m_screen.GetOrientation());
}

TEST_F(ScreenAutoOrientationTest, ReadingsFromAnotherThreadWhileTheMainThreadToggles)
{
    std::atomic<bool> done{false};
    // The feeder injects 400 readings that cycle through orientations 0 to 3 from its own thread.
    std::thread feeder([&done] {
        for (int i = 0; i < 400; ++i) {
            TurnDevice(static_cast<std::uint32_t>(i % 4));
        }
        done = true;
    });
    std::uint32_t frames = 0;
    // The loop runs until the feeder has finished and at least 10 frames have passed, so toggling
    // overlaps the readings.
    while (!done || frames < 10) {
        // On for two frames out of three and off on frames 0, 3, 6 and so on.
        m_screen.EnableAutoOrientation(frames % 3 != 0);
        ka::Input::s_pInput->Update(0);
        EXPECT_LT(m_screen.GetOrientation(), 4u);
        // The orientation may change between two reads, but each read sees a whole one.
        ka::Rectangle mapping;
        m_screen.GetVirtualPixelMapping(mapping);
        // A whole orientation gives 320 x 240 or 240 x 320: right 240 must go with bottom 320,
        // otherwise bottom must be 240.
        EXPECT_EQ(mapping.right.ToInt() == 240 ? 320 : 240, mapping.bottom.ToInt());
        ++frames;
    }
    feeder.join();

    // With the feeder gone, following still works and the last turn, to 3, wins.
    m_screen.EnableAutoOrientation(true);
    TurnDevice(2);
    TurnDevice(3);
    EXPECT_EQ(3u, m_screen.GetOrientation());
}

// The screen manager is screen 0 for the input service while it exists.
TEST(ScreenManagerAsInputScreen, TouchesReachTheManagersScreen)
{
    // A fresh device root, with the platform state reset before it is pointed there.
    testsupport::TempDeviceRoot root;
    PlatformControl::Reset();
    PlatformControl::SetDeviceRoot(root.Root());
    ka::ScreenManager::Create();
    ka::ScreenManager* const manager = ka::ScreenManager::Get();
    ASSERT_NE(nullptr, manager);
    // Create alone links the manager as screen 0, without a SetScreen0 call.
    EXPECT_EQ(static_cast<ka::InputScreen*>(manager), ka::InputScreen::GetScreen0());

    ka::Input::Create(1);
    // After Update, the injected press shows up as one pressed touch at virtual (0, 0) on the
    // manager.
    PlatformControl::InjectTouch(100, 0, 0);
    ka::Input::s_pInput->Update(0);
    ASSERT_EQ(1u, manager->GetTouchStates().size());
    EXPECT_TRUE(manager->GetTouchStates()[0].m_bPressed);
    EXPECT_EQ(ka::Vector2(Fixed(0), Fixed(0)), manager->GetTouchStates()[0].m_pressPosition);

    ka::ScreenManager::Destroy();
    // Destroy unlinks the manager, leaving no screen 0.
    EXPECT_EQ(nullptr, ka::InputScreen::GetScreen0());
    PlatformControl::InjectTouch(0, 0, 0);
    ka::Input::s_pInput->Update(0);  // no screen: the release is taken and dropped
    ka::Input::Destroy();
}

}  // namespace
