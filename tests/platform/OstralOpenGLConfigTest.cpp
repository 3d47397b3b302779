/*
 * Tests OstralOpenGLConfig through the GLTest fixture, which gives each test a current OpenGL ES
 * 1.1 context on a 320x240 surface. They check the EGL handles and member layout, pixel read-back,
 * and the surface size. They also check how eglSwapBuffers captures the presented frame for
 * PlatformControl, which can hand it back or save it as a PNG. Reset and a nested second context
 * are covered as well.
 */
#include "platform/OstralOpenGLConfig.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/GLTest.h"
#include "tests/support/PngReader.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace {

using testsupport::Rgba;
using OstralOpenGLConfig = testsupport::GLTest;

// Fills the rows [top, bottom) of the current surface with one colour
// (rows counted from the top).
void FillRows(int width, int height, int top, int bottom, GLfloat r, GLfloat g, GLfloat b, GLfloat a = 1.0f)
{
    glEnable(GL_SCISSOR_TEST);
    // Scissor coordinates count from the bottom, so rows [top, bottom) counted from the top begin
    // at y = height - bottom. For example, height 240 with top 0 and bottom 120 gives a box at y
    // 120 that is 120 high, which is the upper half.
    glScissor(0, height - bottom, width, bottom - top);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor is turned off again so that later clears in the test cover the whole surface.
    glDisable(GL_SCISSOR_TEST);
}

TEST_F(OstralOpenGLConfig, MakesAnOpenGLES11ContextCurrent)
{
    char const* version = reinterpret_cast<char const*>(glGetString(GL_VERSION));
    ASSERT_NE(nullptr, version);
    // The version string has to name the ES 1.1 common profile.
    EXPECT_NE(std::string::npos, std::string(version).find("OpenGL ES-CM 1.1")) << version;
    Zendrak::Ostral::OstralOpenGLConfig& config = m_pGL->Config();
    EXPECT_EQ(config.eglContext, eglGetCurrentContext());
    EXPECT_EQ(config.eglSurface, eglGetCurrentSurface(EGL_DRAW));
    EXPECT_EQ(config.eglDisplay, eglGetCurrentDisplay());
    // The config's handles must be the ones EGL reports as current, and its display must accept a
    // swap interval.
    EXPECT_EQ(EGL_TRUE, eglSwapInterval(config.eglDisplay, 1));
}

TEST_F(OstralOpenGLConfig, ClearedColourReadsBack)
{
    // These are GLfixed 16.16 values, where 0x10000 is 1.0, so the clear colour is opaque magenta.
    glClearColorx(0x10000, 0, 0x10000, 0x10000);
    glClear(GL_COLOR_BUFFER_BIT);
    Rgba const magenta{255, 0, 255, 255};
    EXPECT_EQ(magenta, m_pGL->ReadPixel(0, 0));
    // (319, 239) is the corner opposite (0, 0) on the 320x240 surface.
    EXPECT_EQ(magenta, m_pGL->ReadPixel(319, 239));
    std::vector<std::uint8_t> const pixels = m_pGL->ReadPixels();
    // ReadPixels returns 4 bytes per pixel, in RGBA order.
    ASSERT_EQ(320u * 240u * 4u, pixels.size());
    EXPECT_EQ(255, pixels[0]);
    EXPECT_EQ(0, pixels[1]);
}

TEST_F(OstralOpenGLConfig, DisplayIsTheFirstMemberAndSurfaceTheThird)
{
    Zendrak::Ostral::OstralOpenGLConfig& config = m_pGL->Config();
    void* words[3];
    // The first three pointer-sized words of the config are copied so that the positions of its
    // members can be checked without naming them.
    std::memcpy(words, &config, sizeof words);
    EXPECT_EQ(config.eglDisplay, words[0]);
    EXPECT_EQ(config.eglSurface, words[2]);
}

TEST_F(OstralOpenGLConfig, SurfaceHasTheScreenSize)
{
    struct Case {
        std::uint16_t width;
        std::uint16_t height;
    };
    for (Case const& c : {Case{320, 240}, Case{480, 272}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // A separate context of each size is built to show that the surface follows the size asked
        // for.
        testsupport::GLTestContext gl(c.width, c.height);
        ASSERT_TRUE(gl.IsValid());
        EGLint width = 0;
        EGLint height = 0;
        eglQuerySurface(gl.Config().eglDisplay, gl.Config().eglSurface, EGL_WIDTH, &width);
        eglQuerySurface(gl.Config().eglDisplay, gl.Config().eglSurface, EGL_HEIGHT, &height);
        EXPECT_EQ(c.width, width);
        EXPECT_EQ(c.height, height);
    }
}

TEST_F(OstralOpenGLConfig, SwapCapturesThePresentedFrameTopRowFirstWhileFramesAreKept)
{
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    // GetLastFrame fails until a swap has presented something.
    EXPECT_FALSE(PlatformControl::GetLastFrame(rgba, width, height)) << "nothing presented yet";

    FillRows(320, 240, 0, 120, 1.0f, 0.0f, 0.0f);    // top half red
    FillRows(320, 240, 120, 240, 0.0f, 1.0f, 0.0f);  // bottom half green
    Zendrak::Ostral::OstralOpenGLConfig& config = m_pGL->Config();
    ASSERT_EQ(EGL_TRUE, eglSwapBuffers(config.eglDisplay, config.eglSurface));

    ASSERT_TRUE(PlatformControl::GetLastFrame(rgba, width, height));
    ASSERT_EQ(320, width);
    ASSERT_EQ(240, height);
    ASSERT_EQ(320u * 240u * 4u, rgba.size());
    // Frames are stored top row first, so pixel (x, y) starts at byte (y * 320 + x) * 4. For
    // example, (319, 119) starts at (119 * 320 + 319) * 4 = 153596, the last red pixel.
    auto pixel = [&](int x, int y) {
        std::size_t const at = (static_cast<std::size_t>(y) * 320u + static_cast<std::size_t>(x)) * 4u;
        return Rgba{rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    };
    // Red in row 0 shows the capture is top row first, even though GL rows count from the bottom.
    EXPECT_EQ((Rgba{255, 0, 0, 255}), pixel(0, 0));
    EXPECT_EQ((Rgba{255, 0, 0, 255}), pixel(319, 119));
    EXPECT_EQ((Rgba{0, 255, 0, 255}), pixel(0, 120));
    EXPECT_EQ((Rgba{0, 255, 0, 255}), pixel(319, 239));

    // While frames are not kept, a swap leaves the frame kept before.
    PlatformControl::KeepPresentedFrames(false);
    FillRows(320, 240, 0, 240, 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(EGL_TRUE, eglSwapBuffers(config.eglDisplay, config.eglSurface));
    ASSERT_TRUE(PlatformControl::GetLastFrame(rgba, width, height));
    // The lambda reads rgba by reference, so it looks at the frame that was just fetched, which is
    // still the red and green one.
    EXPECT_EQ((Rgba{255, 0, 0, 255}), pixel(0, 0));
    PlatformControl::KeepPresentedFrames(true);
    FillRows(320, 240, 0, 240, 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(EGL_TRUE, eglSwapBuffers(config.eglDisplay, config.eglSurface));
    ASSERT_TRUE(PlatformControl::GetLastFrame(rgba, width, height));
    EXPECT_EQ((Rgba{0, 0, 255, 255}), pixel(0, 0));
}

TEST_F(OstralOpenGLConfig, LastFrameIsSavedAsAnOpaquePngWithTheSameColours)
{
    // The top 60 rows are opaque blue and the rest are white at alpha 0.7.
    FillRows(320, 240, 0, 60, 0.0f, 0.0f, 1.0f);
    // Fades and pop-up backdrops leave partial alpha in the frame buffer.
    FillRows(320, 240, 60, 240, 1.0f, 1.0f, 1.0f, 0.7f);
    Zendrak::Ostral::OstralOpenGLConfig& config = m_pGL->Config();
    eglSwapBuffers(config.eglDisplay, config.eglSurface);

    std::string const path = m_device.Root() + "/frame.png";
    ASSERT_TRUE(PlatformControl::SaveLastFrameAsPng(path));
    std::vector<std::uint8_t> saved;
    int width = 0;
    int height = 0;
    std::string error;
    ASSERT_TRUE(testsupport::PngReader::Read(path, saved, width, height, error)) << error;
    std::vector<std::uint8_t> last;
    ASSERT_TRUE(PlatformControl::GetLastFrame(last, width, height));
    ASSERT_EQ(last.size(), saved.size());
    // Pixel 0 is in the blue band, so it has red 0 and blue 255.
    EXPECT_EQ(0, saved[0]);
    EXPECT_EQ(255, saved[2]);
    std::size_t translucent = 0;
    // Every fourth byte, at index 3 mod 4, is alpha; it is counted separately and the other bytes
    // must match the kept frame exactly.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (i % 4 == 3) {
            translucent += saved[i] != 255 ? 1 : 0;
        } else {
            ASSERT_EQ(last[i], saved[i]) << "colour byte " << i;
        }
    }
    EXPECT_EQ(0u, translucent);
    // The last pixel lies in the translucent band.
    EXPECT_NE(255, last.back()) << "the frame buffer keeps its alpha; only the saved picture is opaque";
}

TEST_F(OstralOpenGLConfig, SavingWithoutAFrameOrToABadPathFailsWithAMessage)
{
    // No swap has happened yet, so there is no frame to save.
    EXPECT_FALSE(PlatformControl::SaveLastFrameAsPng(m_device.Root() + "/none.png"));
    Zendrak::Ostral::OstralOpenGLConfig& config = m_pGL->Config();
    eglSwapBuffers(config.eglDisplay, config.eglSurface);
    // The folder does not exist, and saving does not create it.
    EXPECT_FALSE(PlatformControl::SaveLastFrameAsPng(m_device.Root() + "/missing/folder/frame.png"));
    int messages = 0;
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        messages += line.find("SaveLastFrameAsPng") != std::string::npos ? 1 : 0;
    }
    // Each failed save logs exactly one line naming SaveLastFrameAsPng, and the swap in between
    // logs none.
    EXPECT_EQ(2, messages);
}

TEST_F(OstralOpenGLConfig, ReleasingALaterContextMakesTheEarlierOneCurrentAgain)
{
    Zendrak::Ostral::OstralOpenGLConfig& first = m_pGL->Config();
    {
        // The second context becomes current as soon as it is built.
        Zendrak::Ostral::OstralOpenGLConfig second(2, 14);
        ASSERT_TRUE(second.IsValid());
        EXPECT_EQ(second.eglContext, eglGetCurrentContext());
        EXPECT_NE(first.eglContext, second.eglContext);
    }
    // When the second config is destroyed, the first context must be current again, and drawing
    // must reach its surface.
    EXPECT_EQ(first.eglContext, eglGetCurrentContext());
    glClearColorx(0, 0x10000, 0, 0x10000);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ((Rgba{0, 255, 0, 255}), m_pGL->ReadPixel(10, 10));
}

TEST_F(OstralOpenGLConfig, ResetForgetsTheLastFrame)
{
    Zendrak::Ostral::OstralOpenGLConfig& config = m_pGL->Config();
    eglSwapBuffers(config.eglDisplay, config.eglSurface);
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(PlatformControl::GetLastFrame(rgba, width, height));
    // Reset drops the kept frame, so GetLastFrame fails again.
    PlatformControl::Reset();
    EXPECT_FALSE(PlatformControl::GetLastFrame(rgba, width, height));
}

}  // namespace
