#include "game/stealth/LevelElementFactories.h"

#include "engine/core/AgentFactoryManager.h"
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
#include "platform/control/PlatformControl.h"
#include "tests/support/StealthBench.h"

#include <gtest/gtest.h>

namespace {

using testsupport::LevelTextWriter;

constexpr std::uint32_t kKeyType = 0x7c9ebd07u;  // "type" of the noise toys
constexpr std::uint32_t kGlobe = 0x0d40ea0eu;

class LevelElementFactoriesTest : public stealthbench::StealthBench {
protected:
    ka::TileAnimData* Data(char const* name) const { return Pool().GetAnimDataMap()->GetAnimData(name); }
    static ka::TileAnimData* DataOf(ka::Agent* agent)
    {
        return static_cast<ka::Character*>(agent)->GetTileAnimation()->GetTileAnimData();
    }
    // Where the bench geometry puts the hull's vertical centre of an object registered at y.
    static Fixed Depth(int y) { return game::DepthOfCentre(Fixed(y - stealthbench::kHeight / 2)); }
    static bool Printed(std::string const& text)
    {
        for (std::string const& line : PlatformControl::GetDebugLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(LevelElementFactoriesTest, ElementTypeIdsAreTheClassNameHashes)
{
    ka::AgentFactoryManager manager;
    game::RegisterStealthFactories(manager);
    char const* const names[] = {"GraphPoint", "EnemyPausePoint", "Candle", "TutorialTrigger", "LevelDoor",
                                 "EndLevelVolume", "ParentAlarm", "Bed", "Collectable", "Spitball", "BellBelt",
                                 "Pennant", "Enemy", "SimpleInteractable", "LightInteractable", "Gong", "BearRug",
                                 "Pig", "Train", "ActivityDoor", "SlidingLadder"};
    for (char const* name : names) {
        SCOPED_TRACE(name);
        ka::AgentFactory* const factory = manager.GetFactory(ka::HashString(name));
        ASSERT_NE(nullptr, factory);
        EXPECT_EQ(ka::HashString(name), factory->GetElementTypeId());
    }
    EXPECT_EQ(0xb19a495fu, ka::HashString("Collectable"));
}

// One entry of each id, everyone at (100, 200): each object is built as its
// class, in the arena its entry is in, parented to it, at the depth its
// factory gives it.
TEST_F(LevelElementFactoriesTest, BenchLevelWithOneEntryOfEachIdLoadsEveryObjectWhereItsPartPutsIt)
{
    enum Placing { kNone, kRule, kFixed };
    struct Kind {
        std::uint32_t type;
        ka::TypeInfo const* record;
        bool global;
        Placing depth;
        int z;
    };
    Kind const kinds[] = {
        {game::GraphPointFactory::kElementTypeId, &game::GraphPoint::typeInfo, true, kNone, 0},
        {game::EnemyPausePointFactory::kElementTypeId, &game::EnemyPausePoint::typeInfo, true, kNone, 0},
        // Placed at 20, then kept by its own update at the rule of its hull.
        {game::EnemyFactory::kElementTypeId, &game::Enemy::typeInfo, true, kRule, 0},
        {game::CandleFactory::kElementTypeId, &game::Candle::typeInfo, false, kRule, 0},
        {game::TutorialTriggerFactory::kElementTypeId, &kafw::Volume::typeInfo, false, kNone, 0},
        {game::LevelDoorFactory::kElementTypeId, &game::LevelDoor::typeInfo, false, kRule, 0},
        {game::EndLevelVolumeFactory::kElementTypeId, &game::EndLevelVolume::typeInfo, false, kNone, 0},
        {game::ParentAlarmFactory::kElementTypeId, &game::ParentAlarm::typeInfo, false, kRule, 0},
        {game::BedFactory::kElementTypeId, &game::Bed::typeInfo, false, kRule, 0},
        {game::CollectableFactory::kElementTypeId, &game::Collectable::typeInfo, false, kFixed, 293},
        {game::SpitballFactory::kElementTypeId, &game::Spitball::typeInfo, false, kFixed, 293},
        {game::BellBeltFactory::kElementTypeId, &game::BellBelt::typeInfo, false, kFixed, 293},
        {game::PennantFactory::kElementTypeId, &game::Pennant::typeInfo, false, kFixed, 293},
        {game::SimpleInteractableFactory::kElementTypeId, &game::SimpleInteractable::typeInfo, false, kRule, 0},
        {game::LightInteractableFactory::kElementTypeId, &game::LightInteractable::typeInfo, false, kFixed, 20},
        {game::GongFactory::kElementTypeId, &game::Gong::typeInfo, false, kRule, 0},
        {game::BearRugFactory::kElementTypeId, &game::BearRug::typeInfo, false, kFixed, 295},
        {game::PigFactory::kElementTypeId, &game::Pig::typeInfo, false, kRule, 0},
        {game::TrainFactory::kElementTypeId, &game::Train::typeInfo, false, kRule, 0},
        {game::ActivityDoorFactory::kElementTypeId, &game::ActivityDoor::typeInfo, false, kRule, 0},
        {game::SlidingLadderFactory::kElementTypeId, &game::SlidingLadder::typeInfo, false, kRule, 0},
    };
    stealthbench::BenchLevel level;
    level.global.push_back(stealthbench::PlayerSpawn(240, 136));
    for (Kind const& kind : kinds) {
        LevelTextWriter::Entry entry{kind.type, 100, 200, {}};
        if (kind.type == game::SimpleInteractableFactory::kElementTypeId) {
            entry.attributes = {{kKeyType, kGlobe}};
        }
        (kind.global ? level.global : level.automatic).push_back(entry);
    }
    EnterLevel(level);

    ka::AgentContainer* const arenas[2] = {m_pScene->GetMainArena(), m_pScene->GetAutomaticArena()};
    std::uint32_t next[2] = {1u, 0u};  // the spawn point comes first in the global arena
    for (Kind const& kind : kinds) {
        SCOPED_TRACE(kind.record->m_szName);
        int const which = kind.global ? 0 : 1;
        ka::Agent* const agent = arenas[which]->GetAgentById(next[which]++);
        ASSERT_NE(nullptr, agent);
        EXPECT_EQ(kind.record, agent->GetTypeInfo());
        EXPECT_TRUE(agent->IsInitialised());
        // The arena's container parents what it holds (the automatic arena's
        // cells, what lies in them), pause points too.
        if (kind.global) {
            EXPECT_EQ(static_cast<ka::Agent*>(m_pScene->GetMainArena()), agent->GetParent());
        } else {
            EXPECT_NE(nullptr, ka::dynamic_downcast<kafw::Arena>(agent->GetParent()));
        }
        // The alarm is a character whose type record does not say so.
        ka::Character* const character = dynamic_cast<ka::Character*>(agent);
        if (kind.depth == kNone) {
            EXPECT_EQ(nullptr, character);
            continue;
        }
        ASSERT_NE(nullptr, character);
        ka::Vector3 const at = character->GetPosition();
        EXPECT_EQ(Fixed(100), at.x);
        EXPECT_EQ(Fixed(200), at.y);
        EXPECT_EQ(kind.depth == kRule ? Depth(200) : Fixed(kind.z), at.z);
    }
    EXPECT_EQ(Data("A1_Globe"), DataOf(Object<game::SimpleInteractable>()));
    EXPECT_EQ(Data("A1_Light"), DataOf(Object<game::Candle>()));
    EXPECT_EQ(Data("A1_SecretDoor"), DataOf(Object<game::ActivityDoor>()));
    EXPECT_EQ(Data("A1_Doors_Library"), DataOf(Object<game::LevelDoor>()));
}

TEST_F(LevelElementFactoriesTest, DepthRuleHalvesAndScalesRoundingDown)
{
    struct Case {
        double centre, depth;
    };
    Case const cases[] = {{0.0, 292.0}, {100.0, 192.390625}, {240.0, 52.9375}, {1.0, 291.00390625}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.centre);
        EXPECT_EQ(Fixed::FromScaledDouble(c.depth * 65536.0),
                  game::DepthOfCentre(Fixed::FromScaledDouble(c.centre * 65536.0)));
    }
    // c x 240 >> 16 rounds toward minus infinity: a hair above the top
    // stays at 292.0, a hair below it drops to the step behind.
    EXPECT_EQ(Fixed(292), game::DepthOfCentre(Fixed::FromRaw(1)));
    EXPECT_EQ(Fixed::FromRaw(0x1240000 + 272), game::DepthOfCentre(Fixed::FromRaw(-1)));
}

TEST_F(LevelElementFactoriesTest, StepOrdersShowInWhereLightsAndHullsEnd)
{
    std::uint32_t const light = game::LightSourceBase::kKeyLight;
    // A style with a pair, to tell who takes styles: index 9.
    static ka::KeyValuePair const pairs[] = {{ka::Agent::kKeyIndex, 9u}};
    static ka::AgentStyle const style("BenchStyle", pairs, 1u);
    kafw::StyleManager::sm_pInstance->Load(&style, 1u);
    stealthbench::BenchLevel level;
    level.global.push_back(stealthbench::PlayerSpawn(240, 136));
    level.automatic = {
        {game::CandleFactory::kElementTypeId, 40, 100, {{light, 0u}}, style.m_uId},
        {game::LightInteractableFactory::kElementTypeId, 80, 100, {{light, 0u}}},
        {game::TrainFactory::kElementTypeId, 120, 100, {{light, 1u}}},
        {game::ParentAlarmFactory::kElementTypeId, 160, 100, {{ka::Agent::kKeyIndex, 7u}}, style.m_uId},
        {game::ParentAlarmFactory::kElementTypeId, 200, 100, {{light, 0u}}},
        {game::BedFactory::kElementTypeId, 240, 100, {{ka::Agent::kKeyIndex, 3u}}, style.m_uId},
        {game::GongFactory::kElementTypeId, 280, 100, {}, style.m_uId},
        {game::LightInteractableFactory::kElementTypeId, 320, 100, {{ka::Agent::kKeyIndex, 4u}}, style.m_uId},
    };
    EnterLevel(level);
    Fixed const half = m_pScene->GetLightScale().x;

    // Candle R A I P D: its light, added by the attributes, follows the move
    // after Init; the hull was sized at the origin by Init and is not yet moved.
    game::Candle* const candle = Object<game::Candle>();
    ASSERT_NE(nullptr, candle->GetLight());
    EXPECT_EQ(ka::Vector2(Fixed(40) * half, Fixed(100) * half), candle->GetLight()->m_Position);
    EXPECT_EQ(Fixed(-8), candle->GetCollisionHull()->getPosition().y) << "Init before the position";
    // The gong (P D R S A I) was placed before Init sized its hull.
    EXPECT_EQ(Fixed(92), Object<game::Gong>()->GetCollisionHull()->getPosition().y);
    // Styles: taken by the gong, then overridden by attributes (S before A);
    // the candle, the alarm and the bed take none.
    EXPECT_EQ(9u, Object<game::Gong>()->GetIndex());
    EXPECT_EQ(4u, Object<game::LightInteractable>(1)->GetIndex());
    EXPECT_NE(9u, Object<game::Candle>()->GetIndex());

    // Lamp R S A P I: placed after its attributes gave it a light.
    game::LightInteractable* const lamp = Object<game::LightInteractable>();
    ASSERT_NE(nullptr, lamp->GetLight());
    EXPECT_EQ(ka::Vector2(Fixed(80) * half, Fixed(100) * half), lamp->GetLight()->m_Position);
    // Train P R S A I: the light came after the move and waits for the next one.
    game::Train* const train = Object<game::Train>();
    ASSERT_NE(nullptr, train->GetLight());
    EXPECT_EQ(ka::Vector2(), train->GetLight()->m_Position);
    EXPECT_EQ(&m_pScene->m_TrainGlowTexture, train->GetLight()->m_pTexture);

    // Alarm R, light 2, A, I, P, no style: texture 2 unless the attributes add a newer light.
    game::ParentAlarm* const alarm = Object<game::ParentAlarm>(0);
    EXPECT_EQ(&m_pScene->m_AlarmTexture, alarm->GetLight()->m_pTexture);
    EXPECT_EQ(7u, alarm->GetIndex());
    EXPECT_EQ(ka::Vector2(Fixed(160) * half, Fixed(100) * half), alarm->GetLight()->m_Position);
    EXPECT_EQ(Depth(100), alarm->GetTileAnimation()->GetPosition().z);
    EXPECT_EQ(&m_pScene->m_GlowTexture, Object<game::ParentAlarm>(1)->GetLight()->m_pTexture);

    // Bed R A P2 Dc I, no style.
    game::Bed* const bed = Object<game::Bed>();
    EXPECT_EQ(3u, bed->GetIndex());
    EXPECT_EQ(Depth(100), bed->GetPosition().z);
    EXPECT_EQ(Fixed(240), bed->GetPosition().x);
}

TEST_F(LevelElementFactoriesTest, EnemiesTakeTheRivalLooksInTurnAndDoorsFollowTheStyle)
{
    static ka::AgentStyle const style("YUF", nullptr, 0u);
    kafw::StyleManager::sm_pInstance->Load(&style, 1u);
    std::uint32_t const enemy = game::EnemyFactory::kElementTypeId;
    std::uint32_t const door = game::LevelDoorFactory::kElementTypeId;
    stealthbench::BenchLevel level;
    level.global = {stealthbench::PlayerSpawn(240, 136),
                    {enemy, 0, 0, {}},
                    {enemy, 0, 0, {{game::Enemy::kKeyKind, 1u}}},
                    {enemy, 0, 0, {{game::Enemy::kKeyKind, 2u}}},
                    {enemy, 0, 0, {}},
                    {enemy, 0, 0, {}}};
    level.automatic = {{door, 0, 0, {}},
                       {door, 0, 0, {}, style.m_uId},
                       {door, 0, 0, {{game::LevelDoor::kKeyStaircase, 0u}}, style.m_uId}};
    EnterLevel(level);
    std::vector<game::Enemy*> const enemies = Objects<game::Enemy>();
    ASSERT_EQ(5u, enemies.size());
    // The rival counter lives as long as the program: read where it stands.
    std::vector<ka::TileAnimData*> const rivals = {Data("A1_Rival1"), Data("A1_Rival2"), Data("A1_Rival3")};
    std::size_t first = 0;
    while (first < 3 && rivals[first] != DataOf(enemies[0])) {
        ++first;
    }
    ASSERT_LT(first, 3u) << "a basic enemy is a rival";
    EXPECT_EQ(Data("A1_Judge"), DataOf(enemies[1]));
    EXPECT_EQ(1u, enemies[1]->m_eKind) << "the kind still reaches the enemy";
    EXPECT_EQ(rivals[(first + 1) % 3], DataOf(enemies[2])) << "a kind other than 1 is a basic enemy";
    EXPECT_EQ(rivals[(first + 2) % 3], DataOf(enemies[3]));
    EXPECT_EQ(rivals[first], DataOf(enemies[4])) << "the fourth basic enemy starts the turn again";

    // The turn goes on in the next level.
    level.automatic.clear();
    level.global = {stealthbench::PlayerSpawn(240, 136), {enemy, 0, 0, {}}};
    EnterLevel(level, 14u);
    char const* const names[] = {"A1_Rival1", "A1_Rival2", "A1_Rival3"};
    EXPECT_EQ(Data(names[(first + 1) % 3]), DataOf(Object<game::Enemy>()));

    std::vector<game::LevelDoor*> doors;
    level.global = {stealthbench::PlayerSpawn(240, 136)};
    level.automatic = {{door, 0, 0, {}}, {door, 0, 0, {}, style.m_uId},
                       {door, 0, 0, {{game::LevelDoor::kKeyStaircase, 0u}}, style.m_uId}};
    EnterLevel(level, 15u);
    doors = Objects<game::LevelDoor>();
    ASSERT_EQ(3u, doors.size());
    EXPECT_EQ(Data("A1_Doors_Library"), DataOf(doors[0]));
    EXPECT_EQ(Data("A1_Doors_YUF"), DataOf(doors[1]));
    EXPECT_EQ(Data("A1_Staircase"), DataOf(doors[2]));
}

// Mended: a noise toy entry without "type" built a prop of no kind with an
// empty animation name. Now the entry is skipped; a kind outside the table
// still builds a toy (empty name, no scare).
TEST_F(LevelElementFactoriesTest, NoiseToyWithoutTypeBuildsNothing)
{
    std::uint32_t const toy = game::SimpleInteractableFactory::kElementTypeId;
    stealthbench::BenchLevel level;
    level.global = {stealthbench::PlayerSpawn(240, 136)};
    level.automatic = {{toy, 10, 10, {}}, {toy, 20, 10, {{kKeyType, 0x12345678u}}}, {toy, 30, 10, {{kKeyType, kGlobe}}}};
    EnterLevel(level);
    std::vector<game::SimpleInteractable*> const toys = Objects<game::SimpleInteractable>();
    ASSERT_EQ(2u, toys.size());
    EXPECT_TRUE(Printed("without \"type\""));
    EXPECT_EQ(Fixed(20), toys[0]->GetPosition().x);
    EXPECT_EQ(0x12345678u, toys[0]->m_uKind);
    EXPECT_EQ(0, toys[0]->m_iFearValue);
    EXPECT_EQ(Fixed(30), toys[1]->GetPosition().x);
    EXPECT_EQ(2, toys[1]->m_iFearValue);
}

}  // namespace
