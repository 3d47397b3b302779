/*
 * Checks that HasPlatformCapability reports exactly the capabilities turned on through
 * PlatformControl, with a later setting overriding an earlier one. Values outside those set,
 * negative ones included, report false, and Reset turns every capability off again.
 */
#include "platform/PlatformCaps.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

using Zendrak::Ostral::HasPlatformCapability;
using PlatformCaps = testsupport::DeviceTest;

TEST_F(PlatformCaps, ReportsExactlyTheCapabilitiesSet)
{
    PlatformControl::SetCapability(2, true);
    PlatformControl::SetCapability(5, true);
    PlatformControl::SetCapability(6, true);
    // The later call wins, so capability 6 ends up off.
    PlatformControl::SetCapability(6, false);
    struct {
        int capability;
        bool expected;
    } const cases[] = {{2, true}, {4, false}, {5, true}, {6, false}, {0, false}, {31, false}, {-1, false}, {32, false}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.capability);
        EXPECT_EQ(c.expected, HasPlatformCapability(c.capability));
    }
}

TEST_F(PlatformCaps, ResetClearsEveryCapability)
{
    PlatformControl::SetCapability(4, true);
    PlatformControl::Reset();
    EXPECT_FALSE(HasPlatformCapability(4));
}

}  // namespace
