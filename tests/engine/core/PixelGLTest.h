// Fixture for the engine core's debug drawings: the 320 x 240 headless context
// cleared to opaque black, with one unit per pixel, y downwards.
#pragma once

#include "engine/core/FixedPoint.h"

#include "tests/support/GLTest.h"

#include <GLES/gl.h>

namespace testsupport {

class PixelGLTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        typedef ka::FixedPoint<long, 16u> Fixed;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthox(0, Fixed(320).GetRaw(), Fixed(240).GetRaw(), 0, Fixed(-1).GetRaw(), Fixed(1).GetRaw());
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

}  // namespace testsupport
