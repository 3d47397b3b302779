/*
 * Tests ScreenManager as a singleton. The tests check what Create has set up by the time the swap
 * interval is chosen, and that the manager is screen 0 with the device's size. They also check
 * that a second Create is ignored, that Destroy always removes the OpenGL wrapper, and that Create
 * clears the bound-texture record. A last test checks that the active screen spans the device and
 * that SwapBuffers presents the frame to the platform. The fixture empties the GL call log around
 * each test and destroys the manager in TearDown.
 */
#include "engine/graphics2d/ScreenManager.h"

#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/OpenGLWrapper.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/GLCallLog.h"
#include "tests/support/TempDeviceRoot.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

class ScreenManagerTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        gltest::ResetCallLog();
    }
    void TearDown() override
    {
        ka::ScreenManager::Destroy();
        gltest::ResetCallLog();
        DeviceTest::TearDown();
    }
};

TEST_F(ScreenManagerTest, StartsTheContextAndWrapperBeforeSwapIntervalAndScreenZeroAfter)
{
    struct Seen {
        bool contextCurrent = false;
        bool wrapperExists = false;
        std::uint32_t screenId = 0;
    } seen;
    // Runs inside Create when the swap interval is set, recording the state at that moment.
    gltest::CallLog().m_OnSwapInterval = [&seen]() {
        seen.contextCurrent = eglGetCurrentContext() != EGL_NO_CONTEXT;
        seen.wrapperExists = ka::OpenGLWrapper::GetPtr() != nullptr;
        // The id read here is not yet 0; the manager reports 0 only once screen 0 has been made.
        seen.screenId = ka::ScreenManager::Get()->GetId();
    };
    // A size other than the 320 x 240 used elsewhere, so the size checks below show the platform's
    // size was taken.
    PlatformControl::SetScreenSize(480, 272);
    ka::ScreenManager::Create();

    // Exactly one swap interval, of 1, was set during Create.
    ASSERT_EQ(std::vector<int>{1}, gltest::CallLog().m_SwapIntervals);
    EXPECT_TRUE(seen.contextCurrent);
    EXPECT_TRUE(seen.wrapperExists);
    EXPECT_EQ(0xFFFFFFFFu, seen.screenId) << "screen 0 is made last";

    ka::ScreenManager* const manager = ka::ScreenManager::Get();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(manager, ka::ScreenManager::GetPtr());
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(0u, manager->GetId());
    EXPECT_EQ(480, manager->GetDeviceWidth());
    EXPECT_EQ(272, manager->GetDeviceHeight());

    // The manager is screen 0 wherever a screen is wanted.
    ka::Screen* const screen = ka::ScreenManager::Get();
    EXPECT_EQ(screen, manager->GetScreen(0));
    ka::Rectangle mapping;
    screen->GetVirtualPixelMapping(mapping);
    EXPECT_EQ(ka::Rectangle(0, 0, 480, 272), mapping);

    // The second Create keeps the first manager and sets no second swap interval.
    ka::ScreenManager::Create();
    EXPECT_EQ(manager, ka::ScreenManager::Get()) << "a second Create keeps the first manager";
    EXPECT_EQ(1u, gltest::CallLog().m_SwapIntervals.size());
}

TEST_F(ScreenManagerTest, DestroyAlwaysDestroysTheWrapper)
{
    // A wrapper made without any manager is still removed by Destroy.
    ka::OpenGLWrapper::Create();
    ka::ScreenManager::Destroy();
    EXPECT_EQ(nullptr, ka::OpenGLWrapper::GetPtr());
    EXPECT_EQ(nullptr, ka::ScreenManager::Get());

    ka::ScreenManager::Create();
    ka::ScreenManager::Destroy();
    EXPECT_EQ(nullptr, ka::OpenGLWrapper::GetPtr());
    EXPECT_EQ(nullptr, ka::ScreenManager::Get());
}

TEST_F(ScreenManagerTest, StartsWithNoTextureRecordedAsBound)
{
    // A bound-texture record left from before must read 0 once Create has run.
    ka::GLTexture::m_iBoundTexture = 42;  // left over from an earlier context
    ka::ScreenManager::Create();
    EXPECT_EQ(0u, ka::GLTexture::m_iBoundTexture);
}

TEST_F(ScreenManagerTest, ActiveScreenIsTheWholeDeviceAndSwapPresentsTheFrame)
{
    ka::ScreenManager::Create();
    ka::ScreenManager* const manager = ka::ScreenManager::Get();

    // The viewport is moved off the whole device first, so SetActiveScreen has to reset it; any
    // screen id, here 7, gives the full 320 x 240.
    glViewport(5, 5, 10, 10);
    manager->SetActiveScreen(7);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(0, viewport[0]);
    EXPECT_EQ(0, viewport[1]);
    EXPECT_EQ(320, viewport[2]);
    EXPECT_EQ(240, viewport[3]);

    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    manager->SwapBuffers(0);
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(PlatformControl::GetLastFrame(rgba, width, height));
    ASSERT_EQ(320, width);
    ASSERT_EQ(240, height);
    // The first pixel of the presented frame holds the clear colour, green.
    EXPECT_EQ(0, rgba[0]);
    EXPECT_EQ(255, rgba[1]);
    EXPECT_EQ(0, rgba[2]);

    ka::Screen* screen = nullptr;
    ka::Vector2 local;
    ka::Vector2 const global(ka::FixedPoint<long, 16u>(12), ka::FixedPoint<long, 16u>(34));
    // The manager covers the whole device, so a global point maps onto it unchanged.
    EXPECT_TRUE(manager->GlobalToScreen(global, screen, local));
    EXPECT_EQ(static_cast<ka::Screen*>(manager), screen);
    EXPECT_EQ(global, local);
}

}  // namespace
