/*
 * Checks that RAZ::CSystem reports the current player, the cheat setting and the locale from
 * PlatformControl. It starts from the defaults of player 0, cheats off and en-us, and shows that
 * the all-ones player value reads as -1.
 */
#include "platform/control/PlatformControl.h"
#include "platform/RazSystem.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

using RazSystem = testsupport::DeviceTest;

TEST_F(RazSystem, FollowsTheDeviceSettings)
{
    EXPECT_EQ(0, RAZ::CSystem().GetCurrentPlayerID());
    EXPECT_FALSE(RAZ::CSystem().AreCheatsEnabled());
    EXPECT_EQ("en-us", RAZ::CSystem().GetLocale().raw());

    PlatformControl::SetCurrentPlayer(3);
    PlatformControl::SetCheatsEnabled(true);
    PlatformControl::SetLocale("en-gb");
    RAZ::CSystem const system;
    EXPECT_EQ(3, system.GetCurrentPlayerID());
    EXPECT_TRUE(system.AreCheatsEnabled());
    EXPECT_EQ("en-gb", system.GetLocale().raw());
}

TEST_F(RazSystem, NoPlayerIsMinusOne)
{
    // The all-ones 32-bit value stands for "no player" and comes back as the signed ID -1.
    PlatformControl::SetCurrentPlayer(0xFFFFFFFFu);
    EXPECT_EQ(-1, RAZ::CSystem().GetCurrentPlayerID());
}

}  // namespace
