// The display service's software layers: handles with their own buffers,
// composed over black into the last frame on every swap.
#include "platform/DisplayMPI.h"
#include "platform/OstralOpenGLConfig.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TempDeviceRoot.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Zendrak::Ostral;

// Fixture helpers that fill a layer's buffer and read one pixel out of a presented frame.
class DisplayLayers : public testsupport::DeviceTest {
protected:
    // Fills a layer with one B, G, R, A colour.
    static void Fill(CDisplayMPI& display, tDisplayHandle handle, std::uint8_t b, std::uint8_t g, std::uint8_t r,
                     std::uint8_t a)
    {
        std::uint8_t* buffer = display.GetBuffer(handle);
        // The buffer holds pitch times height bytes, so any padding at the end of each row is
        // filled too.
        std::size_t const bytes = static_cast<std::size_t>(display.GetPitch(handle)) * display.GetHeight(handle);
        for (std::size_t i = 0; i < bytes; i += 4) {
            buffer[i] = b;
            buffer[i + 1] = g;
            buffer[i + 2] = r;
            buffer[i + 3] = a;
        }
    }

    // Frames are 4 bytes a pixel in R, G, B, A order. A layer filled with B 255 shows as {0, 0,
    // 255, 255}.
    static std::vector<std::uint8_t> PixelOf(std::vector<std::uint8_t> const& frame, int width, int x, int y)
    {
        // Row-major offset: pixel (39, 29) in a 40-wide frame starts at (29 * 40 + 39) * 4 = 4796.
        std::size_t const at = (static_cast<std::size_t>(y) * width + x) * 4u;
        return {frame[at], frame[at + 1], frame[at + 2], frame[at + 3]};
    }
};

TEST_F(DisplayLayers, HandlesDescribeTheirOwnBuffers)
{
    CDisplayMPI display;
    tDisplayHandle argb = display.CreateHandle(272, 480, kPixelFormatARGB8888, nullptr);
    tDisplayHandle yuv = display.CreateHandle(272, 480, kPixelFormatYUV420, nullptr);
    ASSERT_NE(nullptr, argb);
    ASSERT_NE(nullptr, yuv);
    // CreateHandle takes height before width, so (272, 480) gives a 480-wide, 272-high layer.
    EXPECT_EQ(480, display.GetWidth(argb));
    EXPECT_EQ(272, display.GetHeight(argb));
    EXPECT_EQ(480u * 4u, display.GetPitch(argb));
    EXPECT_EQ(kPixelFormatARGB8888, display.GetPixelFormat(argb));
    EXPECT_EQ(kPixelFormatYUV420, display.GetPixelFormat(yuv));
    EXPECT_GE(display.GetPitch(yuv), 480u + 240u);  // luma and chroma side by side
    EXPECT_EQ(kNoErr, display.DestroyHandle(argb, true));
    EXPECT_EQ(kNoErr, display.DestroyHandle(yuv, true));

    std::vector<std::uint8_t> own(8u * 4u * 2u, 7);
    // When given a buffer, the handle uses that memory instead of allocating its own.
    tDisplayHandle borrowed = display.CreateHandle(2, 8, kPixelFormatARGB8888, own.data());
    EXPECT_EQ(own.data(), display.GetBuffer(borrowed));
    EXPECT_EQ(kNoErr, display.DestroyHandle(borrowed, true));  // the caller's buffer stays
    EXPECT_EQ(7, own[0]);
}

TEST_F(DisplayLayers, BadHandlesAndSizesAreRefused)
{
    CDisplayMPI display;
    EXPECT_EQ(nullptr, display.CreateHandle(0, 10, kPixelFormatARGB8888, nullptr));
    // A pixel format value the display does not accept gives no handle.
    EXPECT_EQ(nullptr, display.CreateHandle(10, 10, 4, nullptr));
    tDisplayHandle gone = display.CreateHandle(4, 4, kPixelFormatARGB8888, nullptr);
    ASSERT_EQ(kNoErr, display.DestroyHandle(gone, true));
    int stranger = 0;
    // A destroyed handle, null, and the address of an unrelated local are all refused by every
    // call.
    for (tDisplayHandle handle : {gone, static_cast<tDisplayHandle>(nullptr), static_cast<tDisplayHandle>(&stranger)}) {
        EXPECT_EQ(kErr, display.DestroyHandle(handle, true));
        EXPECT_EQ(kErr, display.Register(handle, 0, 0, 1, 0));
        EXPECT_EQ(kErr, display.SwapBuffers(handle, false));
        EXPECT_EQ(nullptr, display.GetBuffer(handle));
        EXPECT_EQ(0u, display.GetPitch(handle));
    }
}

TEST_F(DisplayLayers, SwapComposesRegisteredLayersOverBlackAtTheirPlace)
{
    PlatformControl::SetScreenSize(40, 30);
    CDisplayMPI display;
    // 40 wide and 30 high, so the back layer covers the whole screen.
    tDisplayHandle back = display.CreateHandle(30, 40, kPixelFormatARGB8888, nullptr);
    tDisplayHandle front = display.CreateHandle(10, 10, kPixelFormatARGB8888, nullptr);
    Fill(display, back, 255, 0, 0, 255);   // blue
    Fill(display, front, 0, 0, 128, 128);  // red at half coverage, colour weighted
    ASSERT_EQ(kNoErr, display.Register(back, 0, 0, 2, static_cast<tDisplayScreen>(-1)));
    // The front layer is placed at 35, 25 with depth 1 and drawn over the back layer's depth 2.
    // Only its 5 by 5 corner falls on the 40 by 30 screen.
    ASSERT_EQ(kNoErr, display.Register(front, 35, 25, 1, static_cast<tDisplayScreen>(-1)));
    EXPECT_EQ(2, PlatformControl::GetRegisteredDisplayLayerCount());
    // Swapping either handle presents all registered layers together.
    ASSERT_EQ(kNoErr, display.SwapBuffers(front, false));

    std::vector<std::uint8_t> frame;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(PlatformControl::GetLastFrame(frame, width, height));
    ASSERT_EQ(40, width);
    ASSERT_EQ(30, height);
    EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 255, 255}), PixelOf(frame, width, 0, 0));
    // Half-covering red over blue: R = 128, and B = 255 * (255 - 128) / 255 = 127.
    EXPECT_EQ((std::vector<std::uint8_t>{128, 0, 127, 255}), PixelOf(frame, width, 39, 29));  // cut at the edge

    // Hidden, then unregistered: the back layer alone, then nothing over black.
    display.SetWindowPosition(front, 35, 25, 10, 10, false);
    // A hidden front layer leaves the blue back layer showing at its corner.
    display.SwapBuffers(back, false);
    PlatformControl::GetLastFrame(frame, width, height);
    EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 255, 255}), PixelOf(frame, width, 39, 29));
    display.UnRegister(back, 0);
    display.SwapBuffers(back, false);
    PlatformControl::GetLastFrame(frame, width, height);
    // With no layer registered, the swap presents plain opaque black.
    EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 0, 255}), PixelOf(frame, width, 0, 0));

    display.DestroyHandle(front, true);
    display.DestroyHandle(back, true);
    // Destroying the handles also unregisters the front one.
    EXPECT_EQ(0, PlatformControl::GetRegisteredDisplayLayerCount());
}

TEST_F(DisplayLayers, WholeLayerAlphaScalesTheLayer)
{
    PlatformControl::SetScreenSize(4, 4);
    CDisplayMPI display;
    tDisplayHandle layer = display.CreateHandle(4, 4, kPixelFormatARGB8888, nullptr);
    Fill(display, layer, 0, 200, 0, 255);
    display.Register(layer, 0, 0, 1, 0);
    // Alpha 50 scales the whole layer, so green 200 shows as 200 * 50 / 100 = 100 over black.
    display.SetAlpha(layer, 50, true);
    display.SwapBuffers(layer, false);
    std::vector<std::uint8_t> frame;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(PlatformControl::GetLastFrame(frame, width, height));
    EXPECT_EQ((std::vector<std::uint8_t>{0, 100, 0, 255}), PixelOf(frame, width, 2, 2));
    display.DestroyHandle(layer, true);
}

TEST_F(DisplayLayers, AFrontLayerAddsItsColourAndCoversWhatLiesBelowByItsAlpha)
{
    struct Case {
        std::uint8_t below[3];  // B, G, R of an opaque back layer
        std::uint8_t above[4];  // B, G, R, A of the front layer
        std::uint8_t percent;   // the front layer's alpha
    };
    // For the "in part" case, alpha is 200 and red is 192 + 255 * 55 / 255 = 247. For the 1 %
    // case, alpha is 255 / 100 = 2 and each channel is 2.
    Case const cases[] = {
        {{200, 100, 50}, {0, 0, 0, 0}, 100},           // nothing over it
        {{200, 100, 50}, {30, 20, 10, 0}, 100},        // colour that covers nothing
        {{200, 250, 50}, {30, 20, 10, 0}, 100},        // and reaches white
        {{200, 100, 50}, {10, 20, 30, 255}, 100},      // covered whole
        {{200, 100, 50}, {10, 20, 30, 255}, 37},       // covered, the layer at 37 %
        {{255, 255, 255}, {64, 128, 192, 200}, 100},   // in part
        {{255, 1, 128}, {64, 128, 192, 200}, 63},
        {{0, 0, 0}, {255, 255, 255, 255}, 1},
        {{254, 255, 253}, {1, 2, 3, 1}, 100},
    };
    PlatformControl::SetScreenSize(4, 4);
    CDisplayMPI display;
    tDisplayHandle back = display.CreateHandle(4, 4, kPixelFormatARGB8888, nullptr);
    tDisplayHandle front = display.CreateHandle(4, 4, kPixelFormatARGB8888, nullptr);
    display.Register(back, 0, 0, 2, 0);
    display.Register(front, 0, 0, 1, 0);
    for (Case const& c : cases) {
        // Tags each case with its index in the table.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        Fill(display, back, c.below[0], c.below[1], c.below[2], 255);
        Fill(display, front, c.above[0], c.above[1], c.above[2], c.above[3]);
        display.SetAlpha(front, c.percent, true);
        ASSERT_EQ(kNoErr, display.SwapBuffers(front, false));
        std::vector<std::uint8_t> frame;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(PlatformControl::GetLastFrame(frame, width, height));
        // Premultiplied "over": out = above x percent + below x (255 - alpha x percent) / 255, at most 255.
        unsigned const alpha = c.above[3] * c.percent / 100u;
        std::vector<std::uint8_t> expected(4, 255);
        for (int channel = 0; channel < 3; ++channel) {
            // Channel 0 is R in the frame, so it takes byte 2 of the B, G, R, A input.
            unsigned const value = c.above[2 - channel] * c.percent / 100u + c.below[2 - channel] * (255u - alpha) / 255u;
            // Colour that covers nothing can push a channel over 255, as green 250 + 20 = 270
            // does. The result is clamped.
            expected[channel] = static_cast<std::uint8_t>(value < 255u ? value : 255u);
        }
        EXPECT_EQ(expected, PixelOf(frame, width, 1, 2));
    }
    display.DestroyHandle(front, true);
    display.DestroyHandle(back, true);
}

TEST_F(DisplayLayers, ASwapShowsWhatChangedAndKeepsNothingWhileFramesAreNotKept)
{
    PlatformControl::SetScreenSize(4, 4);
    CDisplayMPI display;
    tDisplayHandle layer = display.CreateHandle(4, 4, kPixelFormatARGB8888, nullptr);
    display.Register(layer, 0, 0, 1, 0);
    std::vector<std::uint8_t> frame;
    int width = 0;
    int height = 0;
    auto shown = [&]() {
        EXPECT_TRUE(PlatformControl::GetLastFrame(frame, width, height));
        return PixelOf(frame, width, 3, 3);
    };
    std::vector<std::uint8_t> const red = {255, 0, 0, 255};
    std::vector<std::uint8_t> const green = {0, 255, 0, 255};
    std::vector<std::uint8_t> const blue = {0, 0, 255, 255};

    Fill(display, layer, 0, 0, 255, 255);
    display.SwapBuffers(layer, false);
    EXPECT_EQ(red, shown());
    // Only the buffer is refilled, with no new registration, and the next swap shows the new
    // pixels.
    Fill(display, layer, 0, 255, 0, 255);  // the pixels alone change
    display.SwapBuffers(layer, false);
    EXPECT_EQ(green, shown());
    // A swap with nothing changed shows the same frame again.
    display.SwapBuffers(layer, false);
    EXPECT_EQ(green, shown());

    PlatformControl::KeepPresentedFrames(false);
    Fill(display, layer, 255, 0, 0, 255);
    // While frames are not kept, the blue swap leaves the last kept green frame in place.
    display.SwapBuffers(layer, false);
    EXPECT_EQ(green, shown()) << "the frame kept before stays";
    PlatformControl::KeepPresentedFrames(true);
    // This swap recomposes the buffer still filled blue, so blue is shown without refilling.
    display.SwapBuffers(layer, false);
    EXPECT_EQ(blue, shown());
    display.DestroyHandle(layer, true);
}

TEST_F(DisplayLayers, AnUnchangedLayerTakesTheLastFrameBackFromAGLFrame)
{
    testsupport::GLTestContext gl(4, 4);
    ASSERT_TRUE(gl.IsValid());
    CDisplayMPI display;
    tDisplayHandle layer = display.CreateHandle(4, 4, kPixelFormatARGB8888, nullptr);
    display.Register(layer, 0, 0, 1, 0);
    Fill(display, layer, 0, 0, 255, 255);
    display.SwapBuffers(layer, false);

    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The GL swap replaces the last frame with the cleared blue, shown as {0, 0, 255, 255}.
    eglSwapBuffers(gl.Config().eglDisplay, gl.Config().eglSurface);
    std::vector<std::uint8_t> frame;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(PlatformControl::GetLastFrame(frame, width, height));
    EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 255, 255}), PixelOf(frame, width, 1, 1));

    // The layer is unchanged, yet swapping it presents the layer's red again over the GL frame.
    display.SwapBuffers(layer, false);
    ASSERT_TRUE(PlatformControl::GetLastFrame(frame, width, height));
    EXPECT_EQ((std::vector<std::uint8_t>{255, 0, 0, 255}), PixelOf(frame, width, 1, 1));
    display.DestroyHandle(layer, true);
}

}  // namespace
