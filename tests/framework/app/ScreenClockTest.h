// Fixture for screen-transition tests: screen 0 (320 x 240) with its headless
// context, and the frame clock on the stand-in's manual clock at 1000 ms.
#pragma once

#include "engine/core/GameHost.h"
#include "framework/app/ScreenTransition.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/ScreenGLTest.h"

namespace fwtest {

class ScreenClockTest : public gltest::ScreenGLTest {
protected:
    void SetUp() override
    {
        ScreenGLTest::SetUp();
        PlatformControl::SetClock(1000);
        ka::GameHost::Create();
        ka::GameHost::s_pGameHost->Update();
    }
    void TearDown() override
    {
        kafw::ScreenTransition::Destroy();
        ka::GameHost::Destroy();
        ScreenGLTest::TearDown();
    }
};

}  // namespace fwtest
