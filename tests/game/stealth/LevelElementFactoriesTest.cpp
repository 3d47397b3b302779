#include "game/stealth/LevelElementFactories.h"

#include "engine/core/AgentStyle.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/level/StyleManager.h"
#include "game/stealth/ActivityDoor.h"
#include "game/stealth/BearRug.h"
#include "game/stealth/Bed.h"
#include "game/stealth/BellBelt.h"
#include "game/stealth/Candle.h"
#include "game/stealth/Collectable.h"
#include "game/stealth/DepthRule.h"
#include "game/stealth/EndLevelVolume.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/EnemyPausePoint.h"
#include "game/stealth/Gong.h"
#include "game/stealth/GraphPoint.h"
#include "game/stealth/LevelDoor.h"
#include "game/stealth/Light.h"
#include "game/stealth/LightInteractable.h"
#include "game/stealth/ParentAlarm.h"
#include "game/stealth/Pennant.h"
#include "game/stealth/Pig.h"
#include "game/stealth/SimpleInteractable.h"
#include "game/stealth/SlidingLadder.h"
#include "game/stealth/Spitball.h"
#include "game/stealth/Train.h"
#include "game/stealth/TutorialTrigger.h"
#include "tests/game/stealth/StealthTestScene.h"

#include <gtest/gtest.h>

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;
using testsupport::LevelTextWriter;

class LevelElementFactoriesTest : public leveltest::LevelSceneTest {
protected:
    void SetUp() override
    {
        LevelSceneTest::SetUp();
        stealthtest::WriteLightTextures(m_device.TitlePath() + "/Textures/");
    }

    // The level's main arena holding entries, entered in a stealth test scene.
    stealthtest::StealthTestScene& EnterLevel(std::vector<LevelTextWriter::Entry> const& entries)
    {
        LevelTextWriter::Arena arena;
        arena.right = 480;
        arena.bottom = 272;
        arena.entries = entries;
        SaveLevel(LevelTextWriter().AddArena(LevelTextWriter::kGlobal, arena));
        m_pScene.reset();
        stealthtest::StealthTestScene* const scene
            = new stealthtest::StealthTestScene(m_device.TitlePath() + "/Textures/");
        m_pScene.reset(scene);
        scene->Enter();
        return *scene;
    }

    ka::Agent* Agent(std::uint32_t index) { return m_pScene->GetMainArena()->GetAgentById(index); }

    ka::TileAnimData* Data(char const* name) { return m_pScene->GetContextPool()->GetAnimDataMap()->GetAnimData(name); }
};

TEST_F(LevelElementFactoriesTest, OneElementOfEachKindLoadsAsItsClass)
{
    struct Kind {
        std::uint32_t type;
        ka::TypeInfo const* record;
        double z;  // the depth of the animation; < 0 for none
    };
    Kind const kinds[] = {
        {game::GraphPointFactory::kElementTypeId, &game::GraphPoint::typeInfo, -1},
        {game::EnemyPausePointFactory::kElementTypeId, &game::EnemyPausePoint::typeInfo, -1},
        {game::CandleFactory::kElementTypeId, &game::Candle::typeInfo, 292},
        {game::TutorialTriggerFactory::kElementTypeId, &kafw::Volume::typeInfo, -1},
        {game::LevelDoorFactory::kElementTypeId, &game::LevelDoor::typeInfo, 292},
        {game::EndLevelVolumeFactory::kElementTypeId, &game::EndLevelVolume::typeInfo, -1},
        {game::ParentAlarmFactory::kElementTypeId, &game::ParentAlarm::typeInfo, 292},
        {game::BedFactory::kElementTypeId, &game::Bed::typeInfo, 292},
        {game::CollectableFactory::kElementTypeId, &game::Collectable::typeInfo, 293},
        {game::SpitballFactory::kElementTypeId, &game::Spitball::typeInfo, 293},
        {game::BellBeltFactory::kElementTypeId, &game::BellBelt::typeInfo, 293},
        {game::PennantFactory::kElementTypeId, &game::Pennant::typeInfo, 293},
        {game::EnemyFactory::kElementTypeId, &game::Enemy::typeInfo, 20},
        {game::SimpleInteractableFactory::kElementTypeId, &game::SimpleInteractable::typeInfo, 292},
        {game::LightInteractableFactory::kElementTypeId, &game::LightInteractable::typeInfo, 20},
        {game::GongFactory::kElementTypeId, &game::Gong::typeInfo, 292},
        {game::BearRugFactory::kElementTypeId, &game::BearRug::typeInfo, 295},
        {game::PigFactory::kElementTypeId, &game::Pig::typeInfo, 295},
        {game::TrainFactory::kElementTypeId, &game::Train::typeInfo, 295},
        {game::ActivityDoorFactory::kElementTypeId, &game::ActivityDoor::typeInfo, 292},
        {game::SlidingLadderFactory::kElementTypeId, &game::SlidingLadder::typeInfo, 20},
    };
    std::vector<LevelTextWriter::Entry> entries;
    for (Kind const& kind : kinds) {
        entries.push_back({kind.type, 40, 60, {}});
    }
    entries[2].attributes = {{game::LightSourceBase::kKeyLight, 0u}};           // the candle's glow
    entries[13].attributes = {{0x7c9ebd07u, 0x0d40ea0eu}};                     // a globe
    stealthtest::StealthTestScene& scene = EnterLevel(entries);

    kafw::Arena* const arena = scene.GetMainArena();
    ASSERT_EQ(21u, arena->GetAgentCount());
    for (std::uint32_t i = 0; i < 21u; ++i) {
        Kind const& kind = kinds[i];
        SCOPED_TRACE(testing::Message() << "element " << i << " " << kind.record->m_szName);
        ka::Agent* const agent = Agent(i);
        ASSERT_NE(nullptr, agent);
        EXPECT_EQ(kind.record, agent->GetTypeInfo());
        EXPECT_TRUE(agent->IsInitialised());
        EXPECT_EQ(arena, agent->GetParent()) << "the arena's container parents what it holds";
        if (ka::Character* const character = ka::dynamic_downcast<ka::Character>(agent)) {
            ASSERT_NE(nullptr, character->GetTileAnimation());
            EXPECT_EQ(Fixed(40), character->GetPosition().x);
            if (kind.z >= 0) {
                EXPECT_EQ(Fixed(static_cast<int>(kind.z)), character->GetPosition().z);
            }
        }
    }
    // Lights: the candle's from its attribute (on), the alarm's texture 2 (dark until the alarm).
    game::Candle* const candle = ka::dynamic_downcast<game::Candle>(Agent(2));
    ASSERT_NE(nullptr, candle->GetLight());
    EXPECT_EQ(&scene.m_Textures[0], candle->GetLight()->m_pTexture);
    EXPECT_TRUE(candle->IsOn());
    EXPECT_EQ(ka::Vector2(Fixed(20), Fixed(30)), candle->GetLight()->m_Position) << "half the world position";
    game::ParentAlarm* const alarm = static_cast<game::ParentAlarm*>(Agent(6));
    ASSERT_NE(nullptr, alarm->GetLight());
    EXPECT_EQ(&scene.m_Textures[2], alarm->GetLight()->m_pTexture);
    EXPECT_FALSE(alarm->IsOn());
    EXPECT_EQ(2, ka::dynamic_downcast<game::SimpleInteractable>(Agent(13))->m_iFearValue) << "a known toy";
    EXPECT_EQ(Data("A1_Globe"), static_cast<ka::Character*>(Agent(13))->GetTileAnimation()->GetTileAnimData());
}

TEST_F(LevelElementFactoriesTest, EnemiesTakeTheRivalLooksInTurnAndDoorsFollowTheStyle)
{
    static ka::AgentStyle const style("YUF", nullptr, 0u);
    kafw::StyleManager::sm_pInstance->Load(&style, 1u);
    std::uint32_t const enemy = game::EnemyFactory::kElementTypeId;
    std::uint32_t const door = game::LevelDoorFactory::kElementTypeId;
    EnterLevel({{enemy, 0, 0, {}},
                {enemy, 0, 0, {{game::Enemy::kKeyKind, 1u}}},
                {enemy, 0, 0, {{game::Enemy::kKeyKind, 2u}}},
                {enemy, 0, 0, {}},
                {enemy, 0, 0, {}},
                {door, 0, 0, {}},
                {door, 0, 0, {}, style.m_uId},
                {door, 0, 0, {{game::LevelDoor::kKeyStaircase, 0u}}, style.m_uId}});
    auto data = [this](std::uint32_t i) {
        return static_cast<ka::Character*>(Agent(i))->GetTileAnimation()->GetTileAnimData();
    };
    // The rival counter lives as long as the program: read where it stands.
    std::vector<ka::TileAnimData*> const rivals = {Data("A1_Rival1"), Data("A1_Rival2"), Data("A1_Rival3")};
    std::size_t first = 0;
    while (first < 3 && rivals[first] != data(0)) {
        ++first;
    }
    ASSERT_LT(first, 3u) << "a basic enemy is a rival";
    EXPECT_EQ(Data("A1_Judge"), data(1));
    EXPECT_EQ(1u, static_cast<game::Enemy*>(Agent(1))->m_uKind) << "the kind still reaches the enemy";
    EXPECT_EQ(rivals[(first + 1) % 3], data(2)) << "a kind other than 1 is a basic enemy";
    EXPECT_EQ(rivals[(first + 2) % 3], data(3));
    EXPECT_EQ(rivals[first], data(4)) << "the fourth basic enemy starts the turn again";
    EXPECT_EQ(Data("A1_Doors_Library"), data(5));
    EXPECT_EQ(Data("A1_Doors_YUF"), data(6));
    EXPECT_EQ(Data("A1_Staircase"), data(7));
}

TEST_F(LevelElementFactoriesTest, DepthRuleFallsAPixelAtATime)
{
    struct Case {
        double centre, depth;
    };
    Case const cases[] = {{0.0, 292.0}, {100.0, 192.390625}, {240.0, 52.9375}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.centre);
        EXPECT_EQ(Fixed::FromScaledDouble(c.depth * 65536.0),
                  game::DepthOfCentre(Fixed::FromScaledDouble(c.centre * 65536.0)));
    }
}

TEST_F(LevelElementFactoriesTest, ParentAlarmBlinksWhileItsTimerRuns)
{
    EnterLevel({{game::ParentAlarmFactory::kElementTypeId, 100, 100, {}}});
    game::ParentAlarm* const alarm = static_cast<game::ParentAlarm*>(Agent(0));
    alarm->Update(1000);
    EXPECT_FALSE(alarm->IsOn()) << "dark until the alarm";
    alarm->m_LightTimer.m_rRemaining = alarm->m_LightTimer.m_rPeriod;
    alarm->m_LightTimer.m_bActive = true;
    std::vector<bool> states;
    for (int frame = 0; frame < 4; ++frame) {
        alarm->Update(350);
        states.push_back(alarm->IsOn());
    }
    EXPECT_EQ((std::vector<bool>{true, false, true, false}), states);
    EXPECT_EQ(ka::HashString("Off"), alarm->GetTileAnimation()->m_uCurrentSequenceHash);
}

TEST_F(LevelElementFactoriesTest, PropsPauseActivateAndCandlesScare)
{
    stealthtest::StealthTestScene& scene = EnterLevel({{game::TrainFactory::kElementTypeId, 10, 10, {}},
                                                       {game::GongFactory::kElementTypeId, 50, 10, {}},
                                                       {game::CandleFactory::kElementTypeId, 90, 10, {{game::LightSourceBase::kKeyLight, 0u}}}});
    game::Train* const train = static_cast<game::Train*>(Agent(0));
    game::Gong* const gong = static_cast<game::Gong*>(Agent(1));
    EXPECT_FALSE(train->IsRunning()) << "trains idle";
    EXPECT_TRUE(train->AllowActivation(nullptr));
    EXPECT_TRUE(gong->m_bAlertsEnemies);
    EXPECT_EQ(2, gong->m_iFearValue);
    train->Activate(nullptr);
    EXPECT_TRUE(train->IsRunning());
    EXPECT_FALSE(train->AllowActivation(nullptr)) << "busy";
    train->Pause();
    EXPECT_TRUE(train->m_bPaused);
    train->Resume();
    EXPECT_FALSE(train->m_bPaused);

    game::Candle* const candle = static_cast<game::Candle*>(Agent(2));
    ASSERT_TRUE(candle->IsOn());
    candle->TurnOff();
    EXPECT_FALSE(candle->IsOn());
    EXPECT_EQ((std::vector<std::int32_t>{2}), scene.m_ScareItems);
    EXPECT_EQ(ka::HashString("CandleOff"), candle->GetTileAnimation()->m_uCurrentSequenceHash);
}

}  // namespace
