/*
 * Drives the stealth scene through the StealthBench fixture. Each test fills a BenchLevel with a
 * player spawn and automatically placed elements, enters it, and then reaches the created objects
 * by type with Objects<T>() and Object<T>(n). The second test arms a parent alarm's light timer
 * and checks that each Frame() takes kFrameRaw off its raw remaining time.
 */
#include "game/stealth/A1Scene.h"
#include "game/stealth/Candle.h"
#include "game/stealth/Gong.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/ParentAlarm.h"
#include "tests/support/StealthBench.h"

#include <gtest/gtest.h>

namespace {

class StealthBenchTest : public stealthbench::StealthBench {};

TEST_F(StealthBenchTest, EntersAStealthLevelAndFindsObjectsByTypeRecord)
{
    stealthbench::BenchLevel level;
    level.global = {stealthbench::PlayerSpawn(240, 136)};
    // Each automatic element is a type id, an x and a y, and a list of attribute pairs; the candle
    // sets its light key to 0, and the gongs take none.
    level.automatic = {{game::CandleFactory::kElementTypeId, 40, 100, {{game::LightSourceBase::kKeyLight, 0u}}},
                       {game::GongFactory::kElementTypeId, 80, 100, {}},
                       {game::GongFactory::kElementTypeId, 120, 100, {}}};
    Scene& scene = EnterLevel(level, 29u);
    EXPECT_NE(nullptr, ka::dynamic_downcast<game::A1Scene>(&scene));
    EXPECT_EQ(3u, scene.m_iLevelStyle);
    EXPECT_EQ(2u, Objects<game::Gong>().size());
    EXPECT_EQ(4u, Objects<ka::Character>().size()) << "derived classes count: the player and the three props";
    // Object<T>(n) counts from 0 in level-list order, so index 1 is the second gong at x 120, and
    // index 2 runs past the two gongs.
    EXPECT_EQ(Fixed(120), Object<game::Gong>(1)->GetPosition().x);
    EXPECT_EQ(nullptr, Object<game::Gong>(2));
}

TEST_F(StealthBenchTest, AFrameTakes3276RawOffATimer)
{
    stealthbench::BenchLevel level;
    level.global = {stealthbench::PlayerSpawn(240, 136)};
    level.automatic = {{game::ParentAlarmFactory::kElementTypeId, 240, 136, {}}};
    EnterLevel(level, 29u);
    game::ParentAlarm* const alarm = Object<game::ParentAlarm>();
    ASSERT_NE(nullptr, alarm);
    // Starting at the full period fixes the raw value the later checks subtract from.
    alarm->m_LightTimer.m_rRemaining = alarm->m_LightTimer.m_rPeriod;
    alarm->m_LightTimer.m_bActive = true;
    Frame();
    EXPECT_EQ(22937 - kFrameRaw, alarm->m_LightTimer.m_rRemaining.GetRaw()) << "the scene updates the level's objects";
    Frame(2);
    EXPECT_EQ(22937 - 3 * kFrameRaw, alarm->m_LightTimer.m_rRemaining.GetRaw());
}

}  // namespace
