// Fixture for tests that need the frame clock: a fresh device on the manual
// clock (see DeviceTest) with a GameHost created over it.
#pragma once

#include "engine/core/GameHost.h"
#include "tests/support/TempDeviceRoot.h"

namespace testsupport {

class HostClockTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        ka::GameHost::Create();
    }
    void TearDown() override
    {
        ka::GameHost::Destroy();
        DeviceTest::TearDown();
    }
};

}  // namespace testsupport
