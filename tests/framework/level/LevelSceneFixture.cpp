/*
 * Implements the level-scene test fixture. ProbeFactory builds logging probe agents as real
 * factories do. TestScrollerScene adds the test's pools, registers the standard and pending
 * factories, and logs physics and stylus callbacks into m_Log. LevelSceneTest creates the engine
 * services and destroys them after releasing its single scene.
 */
#include "tests/framework/level/LevelSceneFixture.h"

#include "engine/core/AgentEntry.h"
#include "engine/core/AgentStyle.h"
#include "engine/core/AttributeList.h"
#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "engine/core/PathRegistry.h"
#include "engine/physics/CollisionPool.h"
#include "framework/level/SpawnPointFactory.h"
#include "framework/level/StyleManager.h"
#include "framework/level/VolumeFactory.h"
#include "platform/control/PlatformControl.h"

#include <gtest/gtest.h>

namespace leveltest {

ProbeFactory::ProbeFactory(std::uint32_t type, Kind kind, agenttest::Log& log, std::string prefix)
    : m_uType(type), m_eKind(kind), m_Log(log), m_Prefix(std::move(prefix))
{
}

ka::Agent* ProbeFactory::CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style,
                                     ka::AttributeList const& attributes)
{
    // A null result returns before the counter moves, so it uses up no name number.
    if (m_eKind == kNothing) {
        return nullptr;
    }
    ka::ContextPool& pool = *entry->m_pScene->GetContextPool();
    // The count is per factory and post-incremented, so the first name is the prefix followed by
    // "0".
    std::string const name = m_Prefix + std::to_string(m_iBuilt++);
    ka::Agent* agent = nullptr;
    if (m_eKind == kEntity) {
        agenttest::ProbeEntity* const entity = new agenttest::ProbeEntity(pool, name, m_Log);
        entity->SetPosition(entry->m_Position);
        agent = entity;
    } else {
        agent = new agenttest::ProbeAgent(pool, name, m_Log);
    }
    // The agent is parented to the owner of its container, or to nothing when there is no
    // container.
    agent->SetParent(entry->m_pContainer != nullptr ? entry->m_pContainer->GetOwner() : nullptr);
    // The style is applied first, then the attributes, then Init, so Init runs with both in place.
    if (style != nullptr) {
        style->Apply(agent);
    }
    attributes.Apply(agent);
    agent->Init();
    return agent;
}

TestScrollerScene::TestScrollerScene(std::string level, std::string background, kafw::ScrollerSceneInitData data)
    : kafw::ScrollerScene(20u, data), m_Level(std::move(level)), m_Background(std::move(background))
{
}

void TestScrollerScene::SetupPhysics()
{
    for (char const* name : {"Wall", "Ladder", "PassThrough", "Trigger", "Other"}) {
        // All five pools get the same definition.
        m_CollisionPoolMap.AddDefinition(name, 0xff0000ffu, false);
    }
}

void TestScrollerScene::RegisterFactories()
{
    m_AgentFactoryManager.Register(new kafw::VolumeFactory());
    m_AgentFactoryManager.Register(new kafw::SpawnPointFactory());
    for (ka::AgentFactory* factory : m_Pending) {
        m_AgentFactoryManager.Register(factory);
    }
    // The manager now holds the factories; clearing the list keeps a later call from registering
    // them twice.
    m_Pending.clear();
}

void TestScrollerScene::PrePhysics()
{
    // "pre" is logged before the base step and "post" after it, so the two entries bracket the
    // physics update.
    m_Log.push_back("pre");
    kafw::ScrollerScene::PrePhysics();
}

void TestScrollerScene::PostPhysics()
{
    kafw::ScrollerScene::PostPhysics();
    m_Log.push_back("post");
}

namespace {

std::string Place(char const* what, ka::Vector2 const& p)
{
    // ToInt drops the fraction, so the log holds whole coordinates only.
    return std::string(what) + " " + std::to_string(p.x.ToInt()) + "," + std::to_string(p.y.ToInt());
}

}  // namespace

void TestScrollerScene::StylusDown(ka::Vector2 position)
{
    m_Log.push_back(Place("down", position));
}

void TestScrollerScene::StylusHeld(ka::Vector2 position)
{
    m_Log.push_back(Place("held", position));
}

void TestScrollerScene::StylusUp(ka::Vector2 position)
{
    m_Log.push_back(Place("up", position));
}

void LevelSceneTest::SetUp()
{
    ScreenGLTest::SetUp();
    // Services are created after the screen set-up, and TearDown destroys them in reverse order.
    ka::GameHost::Create();
    ka::PathRegistry::Create();
    ka::Input::Create(1);
    kafw::StyleManager::Create();
}

void LevelSceneTest::TearDown()
{
    // The scene goes first, while the services it may use still exist.
    m_pScene.reset();
    kafw::StyleManager::Destroy();
    ka::Input::Destroy();
    ka::PathRegistry::Destroy();
    ka::GameHost::Destroy();
    ScreenGLTest::TearDown();
}

void LevelSceneTest::SaveLevel(testsupport::LevelTextWriter const& level, std::string const& name)
{
    ASSERT_TRUE(level.Save(LevelFolder(), name));
}

TestScrollerScene& LevelSceneTest::Make(std::string const& level, kafw::ScrollerSceneInitData data)
{
    // The old scene is released before the new one is built, so two scenes never exist at once.
    m_pScene.reset();
    m_pScene.reset(new TestScrollerScene(level, "Background", data));
    return *m_pScene;
}

TestScrollerScene& LevelSceneTest::Enter(std::string const& level, kafw::ScrollerSceneInitData data)
{
    Make(level, data).Enter();
    return *m_pScene;
}

TestScrollerScene& LevelSceneTest::MakeWithProbes()
{
    TestScrollerScene& scene = Make();
    scene.AddFactory(new ProbeFactory(kProbeType, ProbeFactory::kEntity, m_Log));
    scene.AddFactory(new ProbeFactory(kAgentType, ProbeFactory::kAgent, m_Log, "a"));
    scene.AddFactory(new ProbeFactory(kNullType, ProbeFactory::kNothing, m_Log));
    scene.SetupPhysics();
    // Pools are set up before factories are registered, and registration happens now rather than
    // on Enter.
    scene.RegisterFactories();
    return scene;
}

bool LevelSceneTest::Printed(std::string const& text)
{
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        // Any substring of any captured line counts as a match.
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::uint32_t LevelSceneTest::HullsIn(std::string const& name)
{
    ka::CollisionPool* const pool = m_pScene->GetCollisionPoolMap().GetPool(ka::HashString(name.c_str()));
    // An unknown pool name counts as 0 hulls.
    return pool != nullptr ? pool->GetHullCount() : 0u;
}

}  // namespace leveltest
