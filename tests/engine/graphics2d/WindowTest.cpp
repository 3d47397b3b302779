/*
 * Tests the base Window through RecordingWindow. It checks the defaults of a new window, its
 * run-time type record and downcast, how Open and Close change the state number, and how SetScreen
 * sizes a window. Each case builds a fresh window with its own log, so no state carries over
 * between cases.
 */
#include "engine/graphics2d/Window.h"

#include "engine/graphics2d/Screen.h"
#include "tests/engine/graphics2d/RecordingWindow.h"

#include <gtest/gtest.h>

namespace {

using ka::Fixed;

TEST(Window, StartsClosedVisibleAndEmptyWithItsTypeRecord)
{
    std::vector<std::string> log;
    gltest::RecordingWindow window("w", &log);
    EXPECT_EQ(0u, window.GetWindowState());
    EXPECT_TRUE(window.GetVisible());
    EXPECT_EQ(ka::Vector2(), window.GetSize());
    EXPECT_EQ(ka::Vector2(), window.GetPosition());
    EXPECT_EQ(Fixed(0), window.GetDepth());
    EXPECT_EQ(nullptr, window.GetScreen());
    EXPECT_FALSE(window.IsProjectionCentered());

    // The type record holds the class name and the hash of that name.
    EXPECT_STREQ("ka::Window", ka::Window::typeInfo.m_szName);
    EXPECT_EQ(ka::HashString("ka::Window"), ka::Window::typeInfo.m_uHash);
    ka::RTTIBase* const base = &window;
    // Downcasting from RTTIBase returns the same object pointer.
    EXPECT_EQ(&window, ka::dynamic_downcast<ka::Window>(base));
}

TEST(Window, OpenAndCloseLeaveStateOneToTheSubclass)
{
    struct {
        std::uint32_t before;
        bool open;  // else Close
        std::uint32_t after;
    } const cases[] = {{0, true, 2}, {2, true, 2}, {1, true, 1}, {2, false, 0}, {1, false, 0}, {0, false, 0},
                       {5, true, 2}, {5, false, 5}};
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.before << (c.open ? " Open" : " Close"));
        std::vector<std::string> log;
        gltest::RecordingWindow window("w", &log);
        window.SetState(c.before);
        if (c.open) {
            window.Open();
        } else {
            window.Close();
        }
        EXPECT_EQ(c.after, window.GetWindowState());
    }
}

TEST(Window, SetScreenGivesAnUnsizedWindowTheScreensSize)
{
    ka::Screen screen(0, 320, 240, 320, 240);
    struct {
        ka::Vector2 size;
        ka::Vector2 expected;
    } const cases[] = {
        {ka::Vector2(), ka::Vector2(Fixed(320), Fixed(240))},
        {ka::Vector2(Fixed(10), Fixed(0)), ka::Vector2(Fixed(10), Fixed(0))},
        {ka::Vector2(Fixed(0), Fixed(5)), ka::Vector2(Fixed(0), Fixed(5))},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x.ToFloat() << " x " << c.size.y.ToFloat());
        std::vector<std::string> log;
        gltest::RecordingWindow window("w", &log);
        window.SetSize(c.size);
        window.SetScreen(&screen);
        EXPECT_EQ(&screen, window.GetScreen());
        EXPECT_EQ(c.expected, window.GetSize());
    }

    std::vector<std::string> log;
    gltest::RecordingWindow window("w", &log);
    // Without a screen, an unsized window stays at zero.
    window.SetScreen(nullptr);
    EXPECT_EQ(ka::Vector2(), window.GetSize());
}

}  // namespace
