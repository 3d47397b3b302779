// Fixture for 3D tests that need screen 0: a fresh device with the screen
// manager and its headless OpenGL ES 1.1 context.
#pragma once

#include "engine/graphics2d/ScreenManager.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace g3test {

class ScreenTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        ka::ScreenManager::Create();
        ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized()) << "no headless OpenGL ES 1.1 context";
    }
    void TearDown() override
    {
        ka::ScreenManager::Destroy();
        DeviceTest::TearDown();
    }
};

}  // namespace g3test
