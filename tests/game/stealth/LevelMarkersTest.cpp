// The invisible markers of a stealth level: tutorial triggers, graph points
// and enemy pause points as the level file builds them.
#include "engine/physics/CollisionInfo.h"
#include "framework/level/Volume.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/EnemyPausePoint.h"
#include "game/stealth/GraphPoint.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/TutorialTrigger.h"
#include "tests/game/stealth/A1ScenePlaySupport.h"
#include "tests/game/stealth/EnemyFixture.h"

#include <gtest/gtest.h>

namespace {

// The tutorial id given to the trigger as an attribute and used as the key into the scene's
// first-tutorial map.
constexpr std::uint32_t kTutorial = 0x00972309u;  // the enemy tutorial

class LevelMarkersTest : public enemytest::EnemyFixture {};

TEST_F(LevelMarkersTest, ATutorialTriggerStartsItsTutorialOnlyTheFirstTime)
{
    // Enter takes separate element lists. The graph point and pause point go in the first list and
    // the trigger in the last.
    Enter({{game::GraphPointFactory::kElementTypeId, 60, 70, {}},
           {game::EnemyPausePointFactory::kElementTypeId, 100, 100,
            {{kafw::Volume::kKeyWidth, 20u}, {kafw::Volume::kKeyHeight, 30u}}}},
          {}, {},
          {{game::TutorialTriggerFactory::kElementTypeId, 200, 120,
            {{game::TutorialTrigger::kKeyTutorial, kTutorial}, {kafw::Volume::kKeyWidth, 40u}}}});
    // The volume at index 1 among those the fixture finds, downcast; null if it is not a
    // TutorialTrigger.
    game::TutorialTrigger* const trigger = ka::dynamic_downcast<game::TutorialTrigger>(Object<kafw::Volume>(1));
    ASSERT_NE(nullptr, trigger);
    EXPECT_EQ(kTutorial, trigger->m_uTutorialId);
    EXPECT_EQ(Fixed(40), trigger->GetWidth()) << "other attributes reach the volume";
    EXPECT_FALSE(trigger->m_bTriggered);

    // A reference into the scene's static map whose first member is true while the tutorial is
    // still due. RearmTutorials makes it due again, so the second touch can show that the trigger
    // plays nothing more.
    auto& due = game::A1Scene::s_FirstTutorialPerPowerMap[kTutorial];
    playtest::RearmTutorials();
    ASSERT_TRUE(due.first);
    ka::CollisionInfo const touch(trigger->GetHull(), true, ka::InteractionType::Notify);
    trigger->OnCollision(touch);
    EXPECT_TRUE(trigger->m_bTriggered);
    EXPECT_FALSE(due.first) << "the tutorial was played";
    playtest::RearmTutorials();
    trigger->OnCollision(touch);
    EXPECT_TRUE(due.first) << "a second touch plays nothing";

    game::EnemyPausePoint* const point = Object<game::EnemyPausePoint>();
    ASSERT_NE(nullptr, point);
    EXPECT_EQ(Fixed(20), point->GetWidth());
    // The pause point is registered under its class name and pooled by that name's hash.
    EXPECT_EQ(game::EnemyPausePoint::typeInfo.m_szName, std::string("EnemyPausePoint"));
    EXPECT_EQ(ka::HashString("EnemyPausePoint"), point->GetPoolId());

    game::GraphPoint* const graphPoint = Object<game::GraphPoint>();
    ASSERT_NE(nullptr, graphPoint);
    // Three frames run, yet the graph point keeps its entry position with z 0.
    Frame(3);
    EXPECT_EQ(ka::Vector3(Fixed(60), Fixed(70), Fixed()), graphPoint->GetPosition()) << "kept as the level put it";
}

}  // namespace
