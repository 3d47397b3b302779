/*
 * Implements the ScreenGLTest fixture. SetUp creates the screen manager, asserts that it got a GL
 * context, makes screen 0 active and empties the call log. TearDown destroys the manager before
 * the device base goes. The helpers read single pixels back with glReadPixels and build RGBA texel
 * buffers for uploads.
 */
#include "tests/engine/graphics2d/ScreenGLTest.h"

#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/ScreenManager.h"
#include "tests/engine/graphics2d/GLCallLog.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace gltest {

void ScreenGLTest::SetUp()
{
    DeviceTest::SetUp();
    ka::ScreenManager::Create();
    // An ASSERT here ends the test before its body when no headless context could be made.
    ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized()) << "no headless OpenGL ES 1.1 context";
    ka::ScreenManager::Get()->SetActiveScreen(0);
    // Emptied after setup, so the log holds only the test's own GL calls.
    ResetCallLog();
}

void ScreenGLTest::TearDown()
{
    ka::ScreenManager::Destroy();
    ResetCallLog();
    DeviceTest::TearDown();
}

testsupport::Rgba ScreenGLTest::ReadPixel(int x, int y)
{
    // Flips top-down rows into GL's bottom-up rows: with a device height of 240, y 0 becomes
    // window row 239.
    return ReadWindowPixel(x, ka::ScreenManager::Get()->GetDeviceHeight() - 1 - y);
}

testsupport::Rgba ScreenGLTest::ReadWindowPixel(int x, int y)
{
    // Zeroed so that a read that fails returns all zeros.
    std::uint8_t pixel[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return testsupport::Rgba{pixel[0], pixel[1], pixel[2], pixel[3]};
}

void ScreenGLTest::ApplyScreenProjection()
{
    ka::ApplyOrthographicProjection(static_cast<ka::Screen const*>(ka::ScreenManager::Get()),
                                    ka::FixedPoint<long, 16u>(0), ka::FixedPoint<long, 16u>(-1000));
    glLoadIdentity();
}

std::vector<std::uint8_t> ScreenGLTest::TwoBandTexels(int width, int height, int splitRow, testsupport::Rgba top,
                                                      testsupport::Rgba bottom)
{
    std::vector<std::uint8_t> texels;
    // Reserves width x height x 4 bytes, one RGBA quadruple per texel.
    texels.reserve(static_cast<std::size_t>(width) * height * 4u);
    for (int y = 0; y < height; ++y) {
        // Rows with y below splitRow take top. For example, with height 4 and splitRow 1, row 0 is
        // top and rows 1 to 3 are bottom.
        testsupport::Rgba const colour = y < splitRow ? top : bottom;
        for (int x = 0; x < width; ++x) {
            texels.insert(texels.end(), {colour.r, colour.g, colour.b, colour.a});
        }
    }
    return texels;
}

}  // namespace gltest
