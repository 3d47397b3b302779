// Fixture for drawing tests that need screen 0: a fresh device with the screen
// manager's own headless context (320 x 240), an empty GL call log and no
// texture bound.
#pragma once

#include "tests/support/GLTestContext.h"
#include "tests/support/TempDeviceRoot.h"

#include <cstdint>
#include <vector>

namespace gltest {

class ScreenGLTest : public testsupport::DeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The frame buffer's pixel at column x, row y counted from the top.
    static testsupport::Rgba ReadPixel(int x, int y);
    // The same pixel with y counted from the bottom, as GL's window coordinates.
    static testsupport::Rgba ReadWindowPixel(int x, int y);
    // Sets screen 0's projection (y down, one unit per pixel).
    static void ApplyScreenProjection();
    // Fills width x height RGBA texels: rows below splitRow take top, the others bottom.
    static std::vector<std::uint8_t> TwoBandTexels(int width, int height, int splitRow, testsupport::Rgba top,
                                                   testsupport::Rgba bottom);
};

}  // namespace gltest
