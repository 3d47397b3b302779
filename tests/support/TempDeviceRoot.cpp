/*
 * Creates a temporary device root on construction, points the platform control at it, and removes
 * the folder tree on destruction. DeviceTest resets the platform state before and after each test,
 * then applies this root again and starts a manual clock at 0.
 */
#include "tests/support/TempDeviceRoot.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

TempDeviceRoot::TempDeviceRoot() : m_root(MakeTempFolder("kadevice"))
{
    PlatformControl::SetDeviceRoot(m_root);
}

TempDeviceRoot::~TempDeviceRoot()
{
    // MakeTempFolder returns an empty string when it fails, and in that case nothing is removed.
    if (!m_root.empty()) {
        RemoveTree(m_root);
    }
}

std::string TempDeviceRoot::MakePath(std::string const& relative) const
{
    std::string const path = m_root + "/" + relative;
    // Everything before the last slash is created, so "a/b/c.bin" gets the folders root/a/b.
    std::string::size_type const slash = path.rfind('/');
    MakeFolders(path.substr(0, slash));
    return path;
}

void DeviceTest::SetUp()
{
    PlatformControl::Reset();
    // The root is set again after Reset, so this test's folder is the one in force.
    PlatformControl::SetDeviceRoot(m_device.Root());
    PlatformControl::UseManualClock(true);
    PlatformControl::SetClock(0);
    PlatformControl::EchoDebugToStderr(false);
    PlatformControl::ClearDebugLines();
}

void DeviceTest::TearDown()
{
    PlatformControl::Reset();
}

}  // namespace testsupport
