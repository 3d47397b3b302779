#include "engine/core/SettingRef.h"

#include "engine/core/Settings.h"

#include <gtest/gtest.h>

namespace {

using ka::Fixed;

TEST(SettingRef, ReadsTheValueAsItStandsAndFindsTheSettingAgainAfterTheRegistryChanges)
{
    ka::SettingRef lives("Lives");
    ka::SettingRef flag("Flag");
    EXPECT_EQ(nullptr, lives.Get()) << "no registry";
    EXPECT_EQ(0u, lives.GetU32Value());
    EXPECT_FALSE(flag.GetBoolValue());

    ka::Settings::Create();
    ka::Settings& settings = *ka::Settings::s_pSettings;
    EXPECT_EQ(nullptr, lives.Get()) << "not registered yet";
    settings.RegisterU32("Lives", 3, 0, 9, 1, "2.Debug");
    settings.RegisterBool("Flag", true, "2.Debug");
    EXPECT_EQ(3u, lives.GetU32Value());
    EXPECT_TRUE(flag.GetBoolValue());

    // Set in between, as the debug settings scene does: read at once.
    settings.SetU32Value("Lives", 7);
    settings.SetBoolValue("Flag", false);
    EXPECT_EQ(7u, lives.GetU32Value());
    EXPECT_FALSE(flag.GetBoolValue());
    EXPECT_EQ(Fixed(7), lives.GetRealValue());

    // A setting of the same name in an earlier group is the one Find gives now.
    settings.RegisterU32("Lives", 5, 0, 9, 1, "1.Global");
    EXPECT_EQ(settings.Find("Lives"), lives.Get());
    EXPECT_EQ(5u, lives.GetU32Value());

    // A new registry: its own settings, never the old ones.
    ka::Settings::Destroy();
    EXPECT_EQ(nullptr, lives.Get());
    ka::Settings::Create();
    ka::Settings::s_pSettings->RegisterU32("Lives", 2, 0, 9, 1, "1.Global");
    EXPECT_EQ(2u, lives.GetU32Value());
    EXPECT_FALSE(flag.GetBoolValue());
    ka::Settings::Destroy();
}

}  // namespace
