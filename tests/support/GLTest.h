// Fixture for tests that draw: a fresh device (DeviceTest) with a 320x240
// headless context current.
#pragma once

#include "tests/support/GLTestContext.h"
#include "tests/support/TempDeviceRoot.h"

#include <memory>

namespace testsupport {

class GLTest : public DeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<GLTestContext> m_pGL;
};

}  // namespace testsupport
