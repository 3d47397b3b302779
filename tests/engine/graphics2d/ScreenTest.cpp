/*
 * Tests Screen on its own, without input or GL. The tests cover the defaults set at construction,
 * the virtual-pixel rectangle for each orientation, and conversions from normalised and from
 * device pixels. They also cover orientation events filtered by the allowed mask. ScreenTouchTest
 * builds on HostClockTest: FrameAt sets the platform clock to a number of milliseconds after the
 * game host's start and runs a host update. Touch states record their change times on that clock,
 * so a sample taken after FrameAt(100) carries time 100.
 */
#include "engine/graphics2d/Screen.h"

#include "engine/core/GameHost.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/Printers.h"
#include "tests/support/HostClockTest.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using ka::Fixed;

ka::Vector2 V(double x, double y)
{
    // Builds a fixed-point vector from plain numbers.
    return ka::Vector2(Fixed(x), Fixed(y));
}

ka::Rectangle R(int left, int top, int right, int bottom)
{
    // Builds a fixed-point rectangle from plain integers, in left, top, right, bottom order.
    return ka::Rectangle(Fixed(left), Fixed(top), Fixed(right), Fixed(bottom));
}

// The record an accelerometer sends when the orientation changes.
struct OrientationRecord {
    // The header comes first, so a pointer to it points at the whole record with the orientation
    // after it.
    ka::EventData header;
    std::uint32_t orientation;
};

TEST(Screen, ConstructionSetsSizesAndTheVirtualRectangle)
{
    // A default-built screen has id 0xFFFFFFFF, no size, no touches, and mask 0xF, which allows
    // all four orientations.
    ka::Screen defaulted;
    EXPECT_EQ(0xFFFFFFFFu, defaulted.GetId());
    EXPECT_EQ(0, defaulted.GetDeviceWidth());
    EXPECT_EQ(0u, defaulted.GetVirtualWidth());
    EXPECT_EQ(0xFu, defaulted.GetAllowedOrientations());
    EXPECT_TRUE(defaulted.GetTouchStates().empty());
    // Conversions on a screen without size give 0 rather than dividing by it.
    EXPECT_EQ(V(0, 0), defaulted.GetVirtualPixelFromDevicePixel(Fixed(3), Fixed(4)));
    EXPECT_EQ(V(0, 0), defaulted.GetDevicePixelFromVirtualPixel(Fixed(3), Fixed(4)));

    ka::Screen screen(0, 480, 272, 480, 272);
    EXPECT_EQ(0u, screen.GetId());
    EXPECT_EQ(480, screen.GetDeviceWidth());
    EXPECT_EQ(272, screen.GetDeviceHeight());
    EXPECT_EQ(480u, screen.GetVirtualWidth());
    EXPECT_EQ(272u, screen.GetVirtualHeight());
    EXPECT_EQ(0u, screen.GetOrientation());
    EXPECT_FALSE(screen.IsAutoOrientationEnabled());
}

TEST(Screen, VirtualPixelMappingSwapsSidesAtAQuarterTurn)
{
    // At orientations 1 and 2 the width and height trade places, at 0 and 3 they stay, and the
    // left and top always stay 0.
    struct {
        std::uint16_t width, height;
        std::uint32_t orientation;
        ka::Rectangle expected;
    } const cases[] = {
        {320, 240, 0, R(0, 0, 320, 240)}, {320, 240, 1, R(0, 0, 240, 320)}, {320, 240, 2, R(0, 0, 240, 320)},
        {320, 240, 3, R(0, 0, 320, 240)}, {480, 272, 2, R(0, 0, 272, 480)},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " orientation " << c.orientation);
        ka::Screen screen(0, c.width, c.height, c.width, c.height);
        screen.SetOrientation(c.orientation);
        ka::Rectangle mapping;
        screen.GetVirtualPixelMapping(mapping);
        EXPECT_EQ(c.expected, mapping);
        EXPECT_EQ(Fixed(0), screen.GetVirtualPixelLeft());
        EXPECT_EQ(Fixed(0), screen.GetVirtualPixelTop());
    }
}

// Inputs run from -1 to 1 on each axis. At orientation 0, x 1 is the right edge and y 1 is the
// top. For example, (0.5, -0.5) gives x (0.5 + 1) / 2 x 320 = 240 and y (1 + 0.5) / 2 x 240 = 180.
// Orientation 3 mirrors both axes, and orientation 2 maps onto the 240 x 320 rectangle.
TEST(Screen, NormalisedPositionsMapToVirtualPixelsByOrientation)
{
    struct {
        std::uint32_t orientation;
        double x, y;
        ka::Vector2 expected;
    } const cases[] = {
        {0, 1.0, 1.0, V(320, 0)},   {0, -1.0, -1.0, V(0, 240)}, {0, 0.0, 0.0, V(160, 120)},
        {3, 1.0, 1.0, V(0, 240)},   {3, -1.0, -1.0, V(320, 0)}, {1, 1.0, 1.0, V(0, 0)},
        {2, 1.0, 1.0, V(240, 320)}, {2, -1.0, 1.0, V(240, 0)},  {0, 0.5, -0.5, V(240, 180)},
        // Beyond the left edge the result is negative and rounds below.
        {0, -1.5, 0.0, V(-81, 120)},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " (" << c.x << ", " << c.y << ")");
        ka::Screen screen(0, 320, 240, 320, 240);
        screen.SetOrientation(c.orientation);
        EXPECT_EQ(c.expected, screen.GetVirtualPixelFromDeviceNormalizedPixel(Fixed(c.x), Fixed(c.y)));
    }
}

// With equal device and virtual sizes, device pixels map one to one.
TEST(Screen, DevicePixelsConvertThroughTheirCentres)
{
    ka::Screen screen(0, 320, 240, 320, 240);
    struct {
        int x, y;
        ka::Vector2 expected;
    } const toVirtual[] = {{0, 0, V(0, 0)}, {319, 239, V(319, 239)}, {160, 120, V(160, 120)}, {10, 200, V(10, 200)}};
    for (auto const& c : toVirtual) {
        SCOPED_TRACE(testing::Message() << "device (" << c.x << ", " << c.y << ")");
        EXPECT_EQ(c.expected, screen.GetVirtualPixelFromDevicePixel(Fixed(c.x), Fixed(c.y)));
    }

    struct {
        double x, y;
        ka::Vector2 expected;
    } const toDevice[] = {{160, 120, V(160, 120)}, {10.75, 20.5, V(10, 20)}, {320, 240, V(320, 240)}};
    for (auto const& c : toDevice) {
        SCOPED_TRACE(testing::Message() << "virtual (" << c.x << ", " << c.y << ")");
        EXPECT_EQ(c.expected, screen.GetDevicePixelFromVirtualPixel(Fixed(c.x), Fixed(c.y)));
    }

    // The orientation does not enter the device conversion.
    screen.SetOrientation(2);
    EXPECT_EQ(V(160, 120), screen.GetDevicePixelFromVirtualPixel(Fixed(160), Fixed(120)));
}

TEST(Screen, OrientationEventsTurnTheScreenOnlyToAllowedOrientations)
{
    ka::Screen screen(0, 320, 240, 320, 240);
    screen.SetAllowedOrientations(0x5);  // 0 and 2
    struct {
        std::uint32_t type;
        std::uint32_t orientation;
        std::uint32_t expected;
    } const events[] = {
        {1, 2, 2},  // allowed
        {1, 1, 2},  // bit clear: ignored
        {0, 0, 2},  // a data event, not an orientation event
        {1, 7, 2},  // no such orientation
        {1, 0, 0},
    };
    for (auto const& e : events) {
        SCOPED_TRACE(testing::Message() << "type " << e.type << " orientation " << e.orientation);
        // The event type fills the header's first field; the second is 0.
        OrientationRecord const record = {{e.type, 0}, e.orientation};
        screen.OnEventOccurred(nullptr, &record.header);
        EXPECT_EQ(e.expected, screen.GetOrientation());
    }
    // 9 is ignored, so the screen keeps orientation 0 from the last event.
    screen.SetOrientation(9);
    EXPECT_EQ(0u, screen.GetOrientation()) << "SetOrientation ignores values above 3";
}

class ScreenTouchTest : public testsupport::HostClockTest {
protected:
    // A frame of the clock that is at ms since it started.
    static void FrameAt(std::uint32_t ms)
    {
        // The host's start time plus ms, so the times in touch states count from the host's start.
        PlatformControl::SetClock(ka::GameHost::s_pGameHost->m_uStartTime + ms);
        ka::GameHost::s_pGameHost->Update();
    }

    // By default id 0, a tap count of 1 and a pressure of 0.5.
    static ka::TouchStateData Sample(bool down, double x, double y, std::uint32_t id = 0, std::uint16_t taps = 1)
    {
        ka::TouchStateData sample = {};
        sample.m_x = Fixed(x);
        sample.m_y = Fixed(y);
        sample.m_uTouchId = id;
        sample.m_uTapCount = taps;
        sample.m_pressure = Fixed(0.5);
        sample.m_bDown = down;
        return sample;
    }

    ka::Screen m_screen{0, 320, 240, 320, 240};
};

TEST_F(ScreenTouchTest, APressHoldAndReleaseSetFlagsPositionsAndTimes)
{
    FrameAt(100);
    // Normalised (0, 0) is the centre of the 320 x 240 screen, (160, 120).
    m_screen.UpdateTouchState(Sample(true, 0.0, 0.0));
    ASSERT_EQ(1u, m_screen.GetTouchStates().size());
    ka::Screen::MultiTouchState state = m_screen.GetTouchStates()[0];
    EXPECT_TRUE(state.m_bPressed);
    EXPECT_TRUE(state.m_bDown);
    EXPECT_FALSE(state.m_bReleased);
    EXPECT_EQ(V(160, 120), state.m_pressPosition);
    EXPECT_EQ(V(160, 120), state.m_heldPosition);
    EXPECT_EQ(V(160, 120), state.m_lastPosition);
    EXPECT_EQ(100u, state.m_uTimeOfLastChange);
    EXPECT_EQ(Fixed(0.5), state.m_pressure);

    FrameAt(150);
    // x 0.5 maps to 160 + 0.5 x 160 = 240, and the press position stays where the touch began.
    m_screen.UpdateTouchState(Sample(true, 0.5, 0.0));
    state = m_screen.GetTouchStates()[0];
    EXPECT_FALSE(state.m_bPressed);
    EXPECT_TRUE(state.m_bDown);
    EXPECT_EQ(V(160, 120), state.m_pressPosition);
    EXPECT_EQ(V(240, 120), state.m_heldPosition);
    EXPECT_EQ(150u, state.m_uTimeOfLastChange);

    FrameAt(200);
    // y points up in normalised space, so y 0.5 moves the touch from row 120 up to row 60.
    m_screen.UpdateTouchState(Sample(false, 0.5, 0.5));
    ASSERT_EQ(1u, m_screen.GetTouchStates().size());
    state = m_screen.GetTouchStates()[0];
    EXPECT_TRUE(state.IsTouchReleased());
    EXPECT_FALSE(state.m_bDown);
    EXPECT_EQ(V(240, 60), state.m_releasePosition);
    EXPECT_EQ(V(240, 60), state.m_lastPosition);
    EXPECT_EQ(V(240, 120), state.m_heldPosition) << "the held position stays where the touch left";
    EXPECT_EQ(200u, state.m_uTimeOfLastChange);

    // The next sample, of any id, drops the released touch before anything else.
    m_screen.UpdateTouchState(Sample(true, 0.0, 0.0, 3));
    ASSERT_EQ(1u, m_screen.GetTouchStates().size());
    EXPECT_EQ(3u, m_screen.GetTouchStates()[0].m_uTouchId);
    EXPECT_TRUE(m_screen.GetTouchStates()[0].m_bPressed);
}

TEST_F(ScreenTouchTest, TouchesAreKeptPerIdAndAnUpSampleForANewIdIsNoRelease)
{
    m_screen.UpdateTouchState(Sample(true, 0.0, 0.0, 0));
    // An up sample for an id with no state adds a state that is neither pressed nor released.
    m_screen.UpdateTouchState(Sample(false, 0.0, 0.0, 1));
    ASSERT_EQ(2u, m_screen.GetTouchStates().size());
    ka::Screen::MultiTouchState const& fresh = m_screen.GetTouchStates()[1];
    EXPECT_EQ(1u, fresh.m_uTouchId);
    EXPECT_FALSE(fresh.m_bReleased);
    EXPECT_FALSE(fresh.m_bPressed);
    EXPECT_EQ(V(0, 0), fresh.m_lastPosition) << "nothing changed, so no position was taken";

    m_screen.ResetTouchState();
    EXPECT_TRUE(m_screen.GetTouchStates().empty());
}

TEST_F(ScreenTouchTest, DoubleTapIsReadFromTheFirstTouch)
{
    // With no touch state there is no double tap.
    EXPECT_FALSE(m_screen.WasTouchDoubleTap());
    m_screen.UpdateTouchState(Sample(true, 0.0, 0.0, 0, 2));
    EXPECT_TRUE(m_screen.WasTouchDoubleTap());
    m_screen.ResetTouchState();
    EXPECT_FALSE(m_screen.WasTouchDoubleTap()) << "no touch state, whatever the last sample said";
    m_screen.UpdateTouchState(Sample(true, 0.0, 0.0, 0, 1));
    // Only the first touch's tap count counts, so the second touch's count of 2 is not a double
    // tap.
    m_screen.UpdateTouchState(Sample(true, 0.0, 0.0, 1, 2));
    EXPECT_FALSE(m_screen.WasTouchDoubleTap());
}

}  // namespace
