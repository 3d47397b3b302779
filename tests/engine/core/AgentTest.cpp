/*
 * Tests of the Agent base class lifecycle (init, enable, deinit, destroy), its action keys and the
 * Entity subclass. ProbeAgent and ProbeEntity write each hook they run into a Log. DestroyListener
 * records every event it gets, so the destroy test can check the event's source, type and data.
 */
#include "engine/core/Agent.h"
#include "engine/core/Entity.h"
#include "engine/core/HashString.h"
#include "tests/support/AgentProbes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using agenttest::Log;
using agenttest::ProbeAgent;
using agenttest::ProbeEntity;

// Counts destruction announcements.
class DestroyListener : public ka::EventListener<ka::Agent> {
public:
    // Records each event with no filter on its type.
    void OnEventOccurred(ka::Agent* source, ka::EventData const* data) override
    {
        m_Sources.push_back(source);
        m_Types.push_back(data->m_uType);
        m_Data.push_back(data->m_uData);
    }

    std::vector<ka::Agent*> m_Sources;
    std::vector<std::uint32_t> m_Types;
    std::vector<std::uint32_t> m_Data;
};

class AgentTest : public ::testing::Test {
protected:
    agenttest::TestScene m_Scene;
    Log m_Log;
};

// Enable and disable hooks fire only when the state "initialised and enabled" changes. In
// "disabled before init", Init logs only init and the later On logs enable. In "deinit while
// enabled", Deinit logs deinit then disable, and Off/On afterwards log nothing.
TEST_F(AgentTest, EnableHooksRunExactlyOnEnteringAndLeavingInitialisedAndEnabled)
{
    enum Op { kInit, kDeinit, kOn, kOff };
    struct Case {
        char const* name;
        std::vector<Op> ops;
        Log expected;
    };
    Case const cases[] = {
        {"init while enabled", {kInit}, {"a:init", "a:enable"}},
        {"disabled before init", {kOff, kInit, kOn}, {"a:init", "a:enable"}},
        {"enable an enabled agent", {kOn, kInit, kOn}, {"a:init", "a:enable"}},
        {"enable before init", {kOff, kOn}, {}},
        {"disable then deinit", {kInit, kOff, kDeinit}, {"a:init", "a:enable", "a:disable", "a:deinit"}},
        {"deinit while enabled", {kInit, kDeinit, kOff, kOn}, {"a:init", "a:enable", "a:deinit", "a:disable"}},
        {"deinit a disabled agent", {kOff, kDeinit}, {"a:deinit"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh log for each case, so the previous probe's "a:deleted" does not carry over.
        Log log;
        {
            ProbeAgent agent(m_Scene.m_Pool, "a", log);
            for (Op op : c.ops) {
                switch (op) {
                case kInit: agent.Init(); break;
                case kDeinit: agent.Deinit(); break;
                case kOn: agent.Enable(true); break;
                case kOff: agent.Enable(false); break;
                }
            }
            // Checked before the probe leaves scope, because its destruction appends "a:deleted".
            EXPECT_EQ(c.expected, log);
        }
        // Deleting runs no hook of the derived class.
        EXPECT_EQ("a:deleted", log.back());
    }
}

TEST_F(AgentTest, StartsEnabledValidUninitialisedWithoutNameIndexOrParent)
{
    ProbeAgent agent(m_Scene.m_Pool, "a", m_Log);
    EXPECT_TRUE(agent.IsEnabled());
    EXPECT_TRUE(agent.IsValid());
    EXPECT_FALSE(agent.IsInitialised());
    EXPECT_EQ(0u, agent.GetName());
    // Index and run default to 0xffffffff, and the name defaults to 0.
    EXPECT_EQ(0xffffffffu, agent.GetIndex());
    EXPECT_EQ(0xffffffffu, agent.GetRun());
    EXPECT_EQ(nullptr, agent.GetParent());
    EXPECT_EQ(&m_Scene.m_Pool, &agent.GetContextPool());
}

TEST_F(AgentTest, HandleActionTakesTheBaseKeysAndRefusesOthers)
{
    struct Case {
        char const* key;
        std::uint32_t value;
        bool entity;
        bool handled;
        std::uint32_t name, index, run;
        bool enabled;
    };
    // A plain agent takes index, enable and id, but refuses run. The entity also takes run.
    // Refused keys change nothing, and enable with value 2 counts as enabled.
    Case const cases[] = {
        {"index", 7u, false, true, 0u, 7u, 0xffffffffu, true},
        {"enable", 0u, false, true, 0u, 0xffffffffu, 0xffffffffu, false},
        {"enable", 2u, false, true, 0u, 0xffffffffu, 0xffffffffu, true},
        {"id", 0x1234u, false, true, 0x1234u, 0xffffffffu, 0xffffffffu, true},
        {"run", 3u, false, false, 0u, 0xffffffffu, 0xffffffffu, true},
        {"colour", 3u, false, false, 0u, 0xffffffffu, 0xffffffffu, true},
        {"run", 3u, true, true, 0u, 0xffffffffu, 3u, true},
        {"index", 9u, true, true, 0u, 9u, 0xffffffffu, true},
        {"enable", 0u, true, true, 0u, 0xffffffffu, 0xffffffffu, false},
        {"id", 0x55u, true, true, 0x55u, 0xffffffffu, 0xffffffffu, true},
        {"colour", 3u, true, false, 0u, 0xffffffffu, 0xffffffffu, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.entity ? " on an entity" : " on an agent"));
        ProbeAgent agent(m_Scene.m_Pool, "a", m_Log);
        ProbeEntity entity(m_Scene.m_Pool, "e", m_Log);
        // Calls go through the base reference, so the entity's override of HandleAction is what
        // gets tested.
        ka::Agent& target = c.entity ? static_cast<ka::Agent&>(entity) : agent;
        EXPECT_EQ(c.handled, target.HandleAction(ka::HashString(c.key), c.value));
        EXPECT_EQ(c.name, target.GetName());
        EXPECT_EQ(c.index, target.GetIndex());
        EXPECT_EQ(c.run, target.GetRun());
        EXPECT_EQ(c.enabled, target.IsEnabled());
    }
}

TEST_F(AgentTest, DerivedKeysGoFirstAndTheRestReachTheBase)
{
    ProbeAgent agent(m_Scene.m_Pool, "a", m_Log);
    // The derived key is handled by ProbeAgent, and the index key falls through to the base.
    EXPECT_TRUE(agent.HandleAction(ProbeAgent::kKeySize, 12u));
    EXPECT_TRUE(agent.HandleAction(ka::Agent::kKeyIndex, 4u));
    EXPECT_EQ(12u, agent.m_uSize);
    EXPECT_EQ(4u, agent.GetIndex());
}

TEST_F(AgentTest, DestroyTellsTheParentThenTheListenersOnceAndDeletesNothing)
{
    ProbeAgent parent(m_Scene.m_Pool, "parent", m_Log);
    ProbeAgent* child = new ProbeAgent(m_Scene.m_Pool, "child", m_Log);
    child->SetParent(&parent);
    child->Init();
    DestroyListener listener;
    child->AddListener(&listener);
    // Clears the parent, child and init entries so only the effects of Destroy remain.
    m_Log.clear();

    child->Destroy();
    // The second call must add neither a parent message nor an event.
    child->Destroy();

    EXPECT_EQ((Log{"parent:child=child"}), m_Log);
    ASSERT_EQ(1u, listener.m_Sources.size());
    EXPECT_EQ(child, listener.m_Sources[0]);
    EXPECT_EQ(0u, listener.m_Types[0]);
    EXPECT_EQ(0u, listener.m_Data[0]);
    // After Destroy the child is invalid but still initialised and not deleted, so the test must
    // delete it.
    EXPECT_FALSE(child->IsValid());
    EXPECT_TRUE(child->IsInitialised());
    delete child;
}

TEST_F(AgentTest, EntityEntersAndLeavesPhysicsWithTheEnabledState)
{
    ProbeEntity entity(m_Scene.m_Pool, "e", m_Log);
    entity.Init();
    entity.Enable(false);
    entity.Enable(true);
    entity.Deinit();
    // Physics is entered and left each time the entity enters or leaves "initialised and enabled".
    EXPECT_EQ((Log{"e:physics+", "e:physics-", "e:physics+", "e:physics-"}), m_Log);
    // The qualified call runs Entity's own GetAnimation rather than any override in ProbeEntity.
    EXPECT_EQ(nullptr, static_cast<ka::Entity&>(entity).ka::Entity::GetAnimation());
    EXPECT_TRUE(entity.GetTypeInfo()->IsA(ka::Agent::typeInfo));
    EXPECT_STREQ("Entity", ka::Entity::typeInfo.m_szName);
    EXPECT_EQ(&ka::Agent::typeInfo, ka::Entity::typeInfo.m_pParent);
}

}  // namespace
