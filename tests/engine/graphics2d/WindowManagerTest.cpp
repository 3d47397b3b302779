/*
 * Tests the singleton WindowManager, which keeps windows in a normal list and an overlay list. It
 * opens, closes, sends input to, updates, clears and draws those windows. The fixture creates a
 * GameHost before the manager and destroys them in reverse order. The fixture owns every
 * RecordingWindow through unique_ptr, while the manager only lists them. Each window appends its
 * calls to m_Log, so tests compare call order as strings. The draw tests add a ScreenManager and
 * read back the presented frame.
 */
#include "engine/graphics2d/WindowManager.h"

#include "engine/core/GameHost.h"
#include "engine/graphics2d/ScreenManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/RecordingWindow.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TempDeviceRoot.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ka::Fixed;
typedef std::vector<std::string> Log;

class WindowManagerTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // GameHost is created before WindowManager and destroyed after it.
        ka::GameHost::Create();
        ka::WindowManager::Create();
        m_pManager = ka::WindowManager::Get();
    }
    void TearDown() override
    {
        ka::WindowManager::Destroy();
        ka::GameHost::Destroy();
        DeviceTest::TearDown();
    }

    gltest::RecordingWindow* MakeWindow(std::string const& name)
    {
        // The fixture owns the window, so the manager's Destroy can leave it open without a leak.
        m_Windows.emplace_back(new gltest::RecordingWindow(name, &m_Log));
        return m_Windows.back().get();
    }

    ka::WindowManager* m_pManager = nullptr;
    Log m_Log;
    std::vector<std::unique_ptr<gltest::RecordingWindow>> m_Windows;
};

TEST_F(WindowManagerTest, CreateKeepsOneManagerAndDestroyLeavesTheWindows)
{
    // A second Create keeps the existing instance.
    ka::WindowManager::Create();
    EXPECT_EQ(m_pManager, ka::WindowManager::Get());
    gltest::RecordingWindow* const window = MakeWindow("a");
    m_pManager->OpenWindow(window, false);
    ka::WindowManager::Destroy();
    EXPECT_EQ(nullptr, ka::WindowManager::GetPtr());
    // State 2 is the open state; Destroy did not close the window.
    EXPECT_EQ(2u, window->GetWindowState()) << "the manager neither closes nor deletes windows";
}

TEST_F(WindowManagerTest, OpenListsByKindAndCloseTakesTheFirstEntryNormalListFirst)
{
    gltest::RecordingWindow* const a = MakeWindow("a");
    gltest::RecordingWindow* const b = MakeWindow("b");
    m_pManager->OpenWindow(a, false);
    m_pManager->OpenWindow(b, true);
    // A window may sit in both lists: a is now in the normal list and the overlay list.
    m_pManager->OpenWindow(a, true);  // listed twice
    EXPECT_EQ(2u, a->GetWindowState());
    EXPECT_EQ(ka::WindowManager::WindowList({a}), m_pManager->GetNormalWindows());
    EXPECT_EQ(ka::WindowManager::WindowList({b, a}), m_pManager->GetOverlayWindows());

    // CloseWindow removes only the first matching entry, searching the normal list first. The
    // overlay copy of a stays until the second call.
    m_pManager->CloseWindow(a);
    EXPECT_TRUE(m_pManager->GetNormalWindows().empty());
    EXPECT_EQ(ka::WindowManager::WindowList({b, a}), m_pManager->GetOverlayWindows());
    EXPECT_EQ(0u, a->GetWindowState());
    m_pManager->CloseWindow(a);
    EXPECT_EQ(ka::WindowManager::WindowList({b}), m_pManager->GetOverlayWindows());

    // A window in neither list is only closed.
    gltest::RecordingWindow* const loose = MakeWindow("loose");
    loose->Open();
    // The window is closed even though no list entry is removed.
    m_pManager->CloseWindow(loose);
    EXPECT_EQ(0u, loose->GetWindowState());
    EXPECT_EQ(1u, m_pManager->GetOverlayWindows().size());
}

TEST_F(WindowManagerTest, InputGoesToOverlaysThenNormalWindowsNewestFirstUntilOneTakesIt)
{
    gltest::RecordingWindow* const normal1 = MakeWindow("n1");
    gltest::RecordingWindow* const normal2 = MakeWindow("n2");
    gltest::RecordingWindow* const overlay1 = MakeWindow("o1");
    gltest::RecordingWindow* const overlay2 = MakeWindow("o2");
    m_pManager->OpenWindow(normal1, false);
    m_pManager->OpenWindow(overlay1, true);
    m_pManager->OpenWindow(normal2, false);
    m_pManager->OpenWindow(overlay2, true);
    normal2->SetVisible(false);  // asked whatever its visibility
    normal2->Close();            // and whatever its state

    // Nobody takes the input. Overlays are asked newest first, then normal windows newest first,
    // so the result is false.
    EXPECT_FALSE(m_pManager->HandleInput());
    EXPECT_EQ(Log({"o2.Input", "o1.Input", "n2.Input", "n1.Input"}), m_Log);

    m_Log.clear();
    overlay1->m_bTakesInput = true;
    normal1->m_bTakesInput = true;
    // o1 takes the input, so the walk stops there. n1 is never asked even though it would take the
    // input too.
    EXPECT_TRUE(m_pManager->HandleInput());
    EXPECT_EQ(Log({"o2.Input", "o1.Input"}), m_Log);
}

TEST_F(WindowManagerTest, InputRunsOverCopiesSoHandlersMayOpenAndCloseWindows)
{
    gltest::RecordingWindow* const first = MakeWindow("first");
    gltest::RecordingWindow* const second = MakeWindow("second");
    gltest::RecordingWindow* const late = MakeWindow("late");
    m_pManager->OpenWindow(first, false);
    m_pManager->OpenWindow(second, false);
    // The handler changes both lists during the walk. The walk still reaches first, which was
    // closed, and skips late, which was opened. This shows it runs over a copy taken before the
    // walk began.
    second->m_OnInput = [this, first, second, late]() {
        m_pManager->CloseWindow(second);
        m_pManager->CloseWindow(first);
        m_pManager->OpenWindow(late, false);
    };
    EXPECT_FALSE(m_pManager->HandleInput());
    EXPECT_EQ(Log({"second.Input", "first.Input"}), m_Log);
    EXPECT_EQ(ka::WindowManager::WindowList({late}), m_pManager->GetNormalWindows());
}

TEST_F(WindowManagerTest, UpdateGivesEveryWindowTheFrameDeltaNormalListFirst)
{
    m_pManager->OpenWindow(MakeWindow("o"), true);
    m_pManager->OpenWindow(MakeWindow("a"), false);
    m_pManager->OpenWindow(MakeWindow("b"), false);
    PlatformControl::AdvanceClock(30);
    // Two frames, 30 then 45 ticks apart; GameHost keeps the latest delta.
    ka::GameHost::s_pGameHost->Update();
    PlatformControl::AdvanceClock(45);
    ka::GameHost::s_pGameHost->Update();

    // The argument 999 is ignored; every window gets GameHost's last frame delta, 45. The normal
    // list goes first, in opening order.
    m_pManager->Update(999);
    EXPECT_EQ(Log({"a.Update 45", "b.Update 45", "o.Update 45"}), m_Log);
}

TEST_F(WindowManagerTest, AWindowClosingDuringItsUpdateDoesNotBreakTheWalk)
{
    gltest::RecordingWindow* const a = MakeWindow("a");
    gltest::RecordingWindow* const b = MakeWindow("b");
    gltest::RecordingWindow* const c = MakeWindow("c");
    gltest::RecordingWindow* const d = MakeWindow("d");
    gltest::RecordingWindow* const opened = MakeWindow("opened");
    for (gltest::RecordingWindow* window : {a, b, c, d}) {
        m_pManager->OpenWindow(window, false);
    }
    // a closes itself; b closes the window after it and opens a new one.
    a->m_OnUpdate = [this, a]() { m_pManager->CloseWindow(a); };
    b->m_OnUpdate = [this, c, opened]() {
        m_pManager->CloseWindow(c);
        m_pManager->OpenWindow(opened, false);
    };
    m_pManager->Update(0);
    EXPECT_EQ(Log({"a.Update 0", "b.Update 0", "d.Update 0", "opened.Update 0"}), m_Log);
    EXPECT_EQ(ka::WindowManager::WindowList({b, d, opened}), m_pManager->GetNormalWindows());
}

TEST_F(WindowManagerTest, ClearMakesTheScreenOpaqueBlack)
{
    testsupport::GLTestContext gl(320, 240);
    ASSERT_TRUE(gl.IsValid());
    // A transparent magenta clear, so Clear has to set both the colour and the alpha.
    glClearColor(1.0f, 0.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    m_pManager->Clear();
    EXPECT_EQ((testsupport::Rgba{0, 0, 0, 255}), gl.ReadPixel(10, 10));
}

// Draws a few windows into the headless screen and reads the frame back.
class WindowManagerDrawTest : public WindowManagerTest {
protected:
    void SetUp() override
    {
        WindowManagerTest::SetUp();
        // ScreenManager is created after WindowManager and destroyed before it.
        ka::ScreenManager::Create();
        ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized());
    }
    void TearDown() override
    {
        ka::ScreenManager::Destroy();
        WindowManagerTest::TearDown();
    }

    gltest::RecordingWindow* AddWindow(std::string const& name, bool overlay, int x, int y, int w, int h,
                                       int depth, testsupport::Rgba colour)
    {
        gltest::RecordingWindow* const window = MakeWindow(name);
        window->SetScreen(ka::ScreenManager::Get());
        window->SetPosition(ka::Vector2(Fixed(x), Fixed(y)));
        window->SetSize(ka::Vector2(Fixed(w), Fixed(h)));
        window->SetDepth(Fixed(depth));
        window->SetColour(colour.r, colour.g, colour.b);
        // Opened last, after its screen, position, size, depth and colour are set.
        m_pManager->OpenWindow(window, overlay);
        return window;
    }

    // The pixel at (x, y), row 0 at the top, of the frame presented last.
    static testsupport::Rgba FramePixel(int x, int y)
    {
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        if (!PlatformControl::GetLastFrame(rgba, width, height) || x >= width || y >= height) {
            return testsupport::Rgba{0, 0, 0, 0};
        }
        // Four bytes per pixel, row by row. For example, (10, 10) in a 320-wide frame starts at
        // (10 * 320 + 10) * 4 = 12840.
        std::size_t const at = (static_cast<std::size_t>(y) * width + x) * 4u;
        return testsupport::Rgba{rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
};

TEST_F(WindowManagerDrawTest, DrawsNormalThenOverlayWindowsFirstOpenedFirstOverClearedDepth)
{
    testsupport::Rgba const red{255, 0, 0, 255};
    testsupport::Rgba const green{0, 255, 0, 255};
    testsupport::Rgba const blue{0, 0, 255, 255};
    testsupport::Rgba const white{255, 255, 255, 255};
    testsupport::Rgba const black{0, 0, 0, 255};

    // The overlay is opened first and lies deepest, yet covers the normal
    // windows; within a list later windows cover earlier ones whatever the depth.
    AddWindow("overlay", true, 100, 100, 100, 100, 900, blue);
    AddWindow("background", false, 0, 0, 320, 200, 10, red);
    gltest::RecordingWindow* const hidden = AddWindow("hidden", false, 0, 0, 320, 240, 0, white);
    AddWindow("panel", false, 50, 50, 100, 100, 500, green);
    // A hidden window is neither drawn nor logged.
    hidden->SetVisible(false);

    // A tiny viewport is set before drawing, so the viewport check below shows that Draw restores
    // the full 320 x 240.
    glViewport(0, 0, 16, 16);
    m_pManager->Clear();
    m_pManager->Draw();
    ka::ScreenManager::Get()->SwapBuffers(0);

    EXPECT_EQ(Log({"background.Draw", "panel.Draw", "overlay.Draw"}), m_Log);
    struct {
        int x, y;
        testsupport::Rgba expected;
    } const probes[] = {{10, 10, red},   {60, 60, green},  {149, 99, green}, {120, 120, blue},
                        {199, 199, blue}, {60, 140, green}, {300, 220, black}, {250, 150, red}};
    for (auto const& p : probes) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        EXPECT_EQ(p.expected, FramePixel(p.x, p.y));
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(320, viewport[2]) << "each window draws on its screen's whole viewport";
    EXPECT_EQ(240, viewport[3]);
}

TEST_F(WindowManagerDrawTest, ProjectionFollowsScreenZerosOrientation)
{
    // At a half turn virtual (0, 0) lies at the device's bottom-right corner.
    ka::ScreenManager::Get()->SetOrientation(3);
    AddWindow("corner", false, 0, 0, 20, 10, 0, testsupport::Rgba{255, 255, 0, 255});
    m_pManager->Clear();
    m_pManager->Draw();
    ka::ScreenManager::Get()->SwapBuffers(0);
    // The 20 x 10 window at virtual (0, 0) appears at device pixel (315, 235), while the opposite
    // corner stays black.
    EXPECT_EQ((testsupport::Rgba{255, 255, 0, 255}), FramePixel(315, 235));
    EXPECT_EQ((testsupport::Rgba{0, 0, 0, 255}), FramePixel(5, 5));
}


// Draws a quad in the current GL state, as a window's content would.
void DrawQuad(int left, int top, int right, int bottom, int depth, testsupport::Rgba colour)
{
    // Whole units become 16.16 GLfixed by shifting left 16. For example, 320 becomes 20971520.
    GLfixed const l = left << 16, t = top << 16, r = right << 16, b = bottom << 16, z = depth << 16;
    // Corners in fan order: top-left, bottom-left, bottom-right, top-right.
    GLfixed const corners[12] = {l, t, z, l, b, z, r, b, z, r, t, z};
    // Texturing is turned off, so the vertex colour alone decides the pixels.
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, corners);
    glColor4ub(colour.r, colour.g, colour.b, colour.a);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
}

TEST_F(WindowManagerDrawTest, ABackgroundAtTheDeepestDepthShowsBehindNearerContent)
{
    // Scene backgrounds lie at depth 1000, the far end of the view's range,
    // and are drawn last: the depth test alone puts them behind.
    testsupport::Rgba const red{255, 0, 0, 255};
    testsupport::Rgba const green{0, 255, 0, 255};
    for (int const depth : {1000, 999, 500}) {
        SCOPED_TRACE(testing::Message() << "background depth " << depth);
        m_pManager->Clear();
        // With no windows, Draw only leaves its projection and depth test set for the quads that
        // follow.
        m_pManager->Draw();  // no windows: only the projection and depth state
        DrawQuad(100, 100, 200, 200, 10, green);
        // The red quad is drawn after the green one yet stays behind it. Red still shows in the
        // corners, so even depth 1000 is not clipped away.
        DrawQuad(0, 0, 320, 240, depth, red);
        ka::ScreenManager::Get()->SwapBuffers(0);
        EXPECT_EQ(red, FramePixel(20, 20));
        EXPECT_EQ(red, FramePixel(300, 220));
        EXPECT_EQ(green, FramePixel(150, 150));
    }
}

}  // namespace
