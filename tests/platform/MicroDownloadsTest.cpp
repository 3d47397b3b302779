/*
 * Checks that CMicroDownloads reports the downloaded packages set through PlatformControl as
 * folder paths, in the order they were set and only for the current player, and that it reports
 * none once the platform is reset.
 */
#include "platform/MicroDownloads.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

using MicroDownloads = testsupport::DeviceTest;

TEST_F(MicroDownloads, ListsTheCurrentPlayersPackagesInOrder)
{
    PlatformControl::SetCurrentPlayer(1);
    PlatformControl::SetDownloadedPackages({"PackB", "/elsewhere/PackA"});
    // A bare package name comes back under the device root's Downloads folder, while a name
    // starting with a slash is returned exactly as given.
    std::vector<Glib::ustring> const folders = RAZ::CMicroDownloads().get(1);
    ASSERT_EQ(2u, folders.size());
    EXPECT_EQ(m_device.Root() + "/Downloads/PackB", folders[0].raw());
    EXPECT_EQ("/elsewhere/PackA", folders[1].raw());

    // Asking for any player other than the current one gives no folders at all.
    EXPECT_TRUE(RAZ::CMicroDownloads().get(2).empty());
}

TEST_F(MicroDownloads, NoneAfterReset)
{
    PlatformControl::SetDownloadedPackages({"PackB"});
    PlatformControl::Reset();
    EXPECT_TRUE(RAZ::CMicroDownloads().get(0).empty());
}

}  // namespace
