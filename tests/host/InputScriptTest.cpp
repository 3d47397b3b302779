/*
 * Exercises host::InputScript. Parse turns lines of the form "FRAME touch PEN X Y" or "FRAME
 * buttons MASK" into events ordered by frame, skipping bad lines with numbered messages. Load
 * reads a file and names it in those messages. Apply(frame) hands that frame's events to the
 * platform's touch queue and button state.
 */
#include "host/InputScript.h"
#include "platform/ButtonMPI.h"
#include "platform/EventMPI.h"
#include "platform/control/PlatformControl.h"
#include "platform/TouchEventQueue.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using host::ScriptEvent;
using InputScript = testsupport::DeviceTest;

TEST_F(InputScript, ReadsTouchesAndButtonsInFrameOrder)
{
    host::InputScript script;
    // The text covers a full-line comment, a trailing comment, an empty line, a line of only
    // whitespace (\v, \f, space, tab) and a CRLF ending; none of these may yield a message or an
    // event.
    script.Parse("# a tap and the A button\n"
                 "5 buttons 0x10   # held from frame 5\n"
                 "2 touch 100 160 120\n"
                 "\n"
                 "\v\f \t\n"
                 "3 touch 0 160 120\r\n"
                 "5 buttons 0\n");
    EXPECT_TRUE(script.Messages().empty());
    std::vector<ScriptEvent> const& events = script.Events();
    // Four events: touches at frames 2 and 3, then both button lines at frame 5, even though frame
    // 5 comes first in the text.
    ASSERT_EQ(4u, events.size());
    EXPECT_EQ(2u, events[0].frame);
    EXPECT_EQ(ScriptEvent::kTouch, events[0].kind);
    EXPECT_EQ(100, events[0].pen);
    EXPECT_EQ(160, events[0].x);
    EXPECT_EQ(120, events[0].y);
    EXPECT_EQ(3u, events[1].frame);
    EXPECT_EQ(0, events[1].pen);
    EXPECT_EQ(ScriptEvent::kButtons, events[2].kind);
    EXPECT_EQ(0x10u, events[2].buttons);
    // Of the two frame-5 button lines, 0x10 stays ahead of 0 as in the file.
    EXPECT_EQ(0u, events[3].buttons) << "same frame keeps file order";
}

TEST_F(InputScript, SkipsMalformedLinesNamingTheirNumbers)
{
    struct Case {
        char const* line;
        char const* problemPart;
    };
    // Frames must fit 32 bits, so 4294967296 fails. Coordinates run from 0 to 65535, and a mask
    // must be hexadecimal and fit 32 bits.
    Case const cases[] = {
        {"x touch 1 2 3", "not a frame number"},
        {"-1 touch 1 2 3", "not a frame number"},
        {"4294967296 buttons 1", "not a frame number"},
        {"7", "event is missing"},
        {"7 tap 1 2", "unknown event 'tap'"},
        {"7 touch 1 2", "touch takes PEN X Y"},
        {"7 touch 1 2 3 4", "touch takes PEN X Y"},
        {"7 touch 1 70000 3", "from 0 to 65535"},
        {"7 touch 1 -2 3", "from 0 to 65535"},
        {"7 buttons", "buttons takes one MASK"},
        {"7 buttons 0xZZ", "not a hexadecimal button mask"},
        {"7 buttons 0x100000000", "not a hexadecimal button mask"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.line);
        host::InputScript script;
        script.Parse(std::string("1 buttons 1\n") + c.line + "\n2 buttons 2\n");
        ASSERT_EQ(1u, script.Messages().size());
        EXPECT_NE(std::string::npos, script.Messages()[0].find(":2: ")) << script.Messages()[0];
        EXPECT_NE(std::string::npos, script.Messages()[0].find(c.problemPart)) << script.Messages()[0];
        EXPECT_EQ(2u, script.Events().size()) << "the good lines around it stay";
    }
}

TEST_F(InputScript, LoadNamesTheFileInMessagesAndFailsOnlyWhenUnreadable)
{
    std::string const path = m_device.MakePath("script.txt");
    std::ofstream(path) << "1 touch 1 2 3\nnonsense\n";
    host::InputScript script;
    // Load succeeds even though one line is skipped; it fails only when the file cannot be read.
    ASSERT_TRUE(script.Load(path));
    ASSERT_EQ(1u, script.Messages().size());
    EXPECT_EQ(path + ":2: 'nonsense' is not a frame number, line skipped", script.Messages()[0]);

    host::InputScript missing;
    EXPECT_FALSE(missing.Load(m_device.Root() + "/absent.txt"));
    // An unreadable file still leaves exactly one message explaining why.
    EXPECT_EQ(1u, missing.Messages().size());
}

TEST_F(InputScript, ApplyFeedsEachFramesEventsToTheDeviceOnce)
{
    Zendrak::Ostral::CTouchEventQueue touches;
    Zendrak::Ostral::CEventMPI events;
    // The touch queue receives injected touches only once it is registered as a listener.
    ASSERT_EQ(Zendrak::Ostral::kNoErr, events.RegisterEventListener(&touches));
    Zendrak::Ostral::CButtonMPI buttons;

    host::InputScript script;
    script.Parse("1 touch 100 10 20\n1 touch 0 11 21\n2 buttons 0x20\n");
    // Nothing is scheduled for frame 0, so neither the touches nor the buttons change.
    script.Apply(0);
    EXPECT_TRUE(touches.GetQueue().empty());
    EXPECT_EQ(0u, buttons.GetButtonState2().buttonState);

    // Both frame-1 touches arrive in file order, the press before the release.
    script.Apply(1);
    std::vector<Zendrak::Ostral::tTouchData>& queue = touches.GetQueue();
    ASSERT_EQ(2u, queue.size());
    EXPECT_EQ(100, queue[0].pen);
    EXPECT_EQ(10, queue[0].x);
    EXPECT_EQ(20, queue[0].y);
    EXPECT_EQ(0, queue[1].pen);

    script.Apply(2);
    EXPECT_EQ(0x20u, buttons.GetButtonState2().buttonState);
    script.Apply(3);
    EXPECT_TRUE(touches.GetQueue().empty()) << "nothing is injected twice";
    // The queue is unregistered before the local objects are destroyed.
    events.UnregisterEventListener(&touches);
}

}  // namespace
