// Fixture for tests of file users: a fresh device with the path registry made
// over it (and destroyed after the test).
#pragma once

#include "engine/core/PathRegistry.h"

#include "tests/support/TempDeviceRoot.h"

namespace testsupport {

class PathRegistryFixture : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        ka::PathRegistry::Create();
        m_pRegistry = ka::PathRegistry::sm_pInstance;
    }
    void TearDown() override
    {
        ka::PathRegistry::Destroy();
        DeviceTest::TearDown();
    }

    ka::PathRegistry* m_pRegistry = nullptr;
};

}  // namespace testsupport
