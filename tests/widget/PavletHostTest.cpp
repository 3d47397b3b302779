// The host runs libPavlet.so as it runs any deliverable: loaded through
// CreateApp, entered, driven headless for a number of frames and exited.
#include "host/HostRun.h"
#include "tests/widget/WidgetTest.h"

#include <gtest/gtest.h>

namespace {

using widgettest::Count;
using widgettest::InOrder;
using widgettest::StdoutCapture;

class PavletHost : public widgettest::WidgetTest {};

TEST_F(PavletHost, RunsTenFramesHeadlessAndExitsCleanly)
{
    host::HostOptions options;
    options.appPath = KA_PAVLET_PATH;
    options.rootPath = m_device.Root();
    options.frames = 10;
    options.window = false;
    StdoutCapture out;
    int const status = host::HostRun(options).Run();
    std::vector<std::string> const lines = out.Lines();
    EXPECT_EQ(0, status);
    EXPECT_TRUE(InOrder(lines, {"Widgets----Enter Pavlet------", "Register gAccelerometerListener ",
                                "PV Enter GameManager::Destroy()", "Widgets----Exit Pavlet------"}));
    EXPECT_EQ(1, Count(lines, "Widgets----Exit Pavlet------"));
}

}  // namespace
