// A fresh device root in a temporary folder for one test: the stand-in is
// reset and pointed at it, and the folder is removed afterwards.
#pragma once

#include "tests/support/FileTree.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

class TempDeviceRoot {
public:
    TempDeviceRoot();
    ~TempDeviceRoot();
    TempDeviceRoot(TempDeviceRoot const&) = delete;
    TempDeviceRoot& operator=(TempDeviceRoot const&) = delete;

    std::string const& Root() const { return m_root; }
    std::string TitlePath() const { return m_root + "/Title"; }
    // Root-relative path made absolute, with its parent folders created.
    std::string MakePath(std::string const& relative) const;

private:
    std::string m_root;
};

// Base fixture for tests that touch the device: fresh root, manual clock,
// debug lines captured and not echoed.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TempDeviceRoot m_device;
};

}  // namespace testsupport
