/*
 * Tests of how a factory manager sends element entries to a factory chosen by type id, and of the
 * attribute lists and styles those factories apply. NamedFactory builds ProbeAgent objects that
 * carry its name, and it counts its own deletion through a counter owned by the caller. That lets
 * a test tell which factory built an agent and whether the manager deleted a factory. Reports of
 * unknown types and bad unregistering are checked through the debug lines from PlatformControl.
 */
#include "engine/core/AgentEntry.h"
#include "engine/core/AgentFactory.h"
#include "engine/core/AgentFactoryManager.h"
#include "engine/core/AgentStyle.h"
#include "engine/core/AttributeList.h"
#include "engine/core/HashString.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AgentProbes.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using agenttest::Log;
using agenttest::ProbeAgent;

// Builds probes named after itself; counts its own deletion.
class NamedFactory : public ka::AgentFactory {
public:
    NamedFactory(std::uint32_t type, std::string name, Log& log, int* deletions = nullptr)
        : m_uType(type), m_Name(std::move(name)), m_Log(log), m_pDeletions(deletions)
    {
    }
    // The counter is touched only when one was given, so a factory the manager deletes needs none.
    ~NamedFactory() override
    {
        if (m_pDeletions != nullptr) {
            ++*m_pDeletions;
        }
    }

    // The style is applied before the attributes, so an attribute can override a style value. Init
    // runs last, once every key is in.
    ka::Agent* CreateAgent(ka::AgentEntry* entry, ka::AgentStyle const* style, ka::AttributeList const& attributes) override
    {
        // Both entry and its m_pScene are dereferenced unchecked, so they must be non-null here.
        ProbeAgent* const agent = new ProbeAgent(*entry->m_pScene->GetContextPool(), m_Name, m_Log);
        if (style != nullptr) {
            style->Apply(agent);
        }
        attributes.Apply(agent);
        agent->Init();
        return agent;
    }
    std::uint32_t GetElementTypeId() const override { return m_uType; }

    std::uint32_t m_uType;
    std::string m_Name;
    Log& m_Log;
    // Owned by the caller, and null means deletions are not counted.
    int* m_pDeletions;
};

class AgentFactoryManagerTest : public testsupport::DeviceTest {
protected:
    // Zeroes the entry, then sets only its type and the fixture scene. The entry must not outlive
    // the fixture.
    ka::AgentEntry Entry(std::uint32_t type)
    {
        ka::AgentEntry entry = {};
        entry.m_uType = type;
        entry.m_pScene = &m_Scene;
        return entry;
    }

    agenttest::TestScene m_Scene;
    Log m_Log;
    // Factories are registered and looked up by these hashed ids.
    std::uint32_t const m_uDoor = ka::HashString("Door");
    std::uint32_t const m_uLamp = ka::HashString("Lamp");
};

TEST_F(AgentFactoryManagerTest, HandsEachElementToTheFactoryOfItsType)
{
    ka::AgentFactoryManager manager;
    manager.Register(new NamedFactory(m_uDoor, "door", m_Log));
    manager.Register(new NamedFactory(m_uLamp, "lamp", m_Log));
    // One index pair with value 3, which must show up on the built agent.
    ka::KeyValuePair const pairs[] = {{ka::Agent::kKeyIndex, 3u}};

    ka::AgentEntry entry = Entry(m_uLamp);
    ka::Agent* agent = manager.CreateAgent(&entry, nullptr, ka::AttributeList(pairs, 1u));
    ASSERT_NE(nullptr, agent);
    EXPECT_EQ("lamp", agenttest::NameOf(agent));
    EXPECT_EQ(3u, agent->GetIndex());
    EXPECT_TRUE(agent->IsInitialised());
    delete agent;
}

// Registering a second factory for a type swaps it in without deleting the first. The first goes
// back to the test, which deletes it itself. The count is 0 inside the scope and 1 once the
// manager deletes "second".
TEST_F(AgentFactoryManagerTest, ALaterFactoryForTheSameTypeReplacesTheEarlierOne)
{
    int deletions = 0;
    NamedFactory* first = new NamedFactory(m_uDoor, "first", m_Log, &deletions);
    {
        ka::AgentFactoryManager manager;
        manager.Register(first);
        manager.Register(new NamedFactory(m_uDoor, "second", m_Log, &deletions));
        EXPECT_EQ("second", static_cast<NamedFactory*>(manager.GetFactory(m_uDoor))->m_Name);

        ka::AgentEntry entry = Entry(m_uDoor);
        ka::Agent* agent = manager.CreateAgent(&entry, nullptr, ka::AttributeList());
        EXPECT_EQ("second", agenttest::NameOf(agent));
        delete agent;
        EXPECT_EQ(0, deletions);
    }
    // The manager deleted the factory it held; the replaced one is the caller's again.
    EXPECT_EQ(1, deletions);
    delete first;
}

TEST_F(AgentFactoryManagerTest, UnRegisteringDropsTheEntryWithoutDeletingTheFactory)
{
    int deletions = 0;
    NamedFactory door(m_uDoor, "door", m_Log, &deletions);
    NamedFactory lamp(m_uLamp, "lamp", m_Log, &deletions);
    {
        ka::AgentFactoryManager manager;
        manager.Register(&door);
        manager.UnRegister(&door);
        EXPECT_EQ(nullptr, manager.GetFactory(m_uDoor));
        EXPECT_TRUE(PlatformControl::GetDebugLines().empty());

        // Unregistering a factory that was never registered writes one debug line, while removing
        // a registered one writes none.
        manager.UnRegister(&lamp);
        EXPECT_EQ(1u, PlatformControl::GetDebugLines().size());
    }
    EXPECT_EQ(0, deletions);
}

TEST_F(AgentFactoryManagerTest, AnElementOfAnUnknownTypeIsReportedAndBuildsNothing)
{
    ka::AgentFactoryManager manager;
    manager.Register(new NamedFactory(m_uDoor, "door", m_Log));
    ka::AgentEntry entry = Entry(m_uLamp);
    EXPECT_EQ(nullptr, manager.CreateAgent(&entry, nullptr, ka::AttributeList()));
    // Two failed calls but one debug line, so only one of them is reported.
    EXPECT_EQ(nullptr, manager.CreateAgent(nullptr, nullptr, ka::AttributeList()));
    std::vector<std::string> const lines = PlatformControl::GetDebugLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("no factory"));
    // An empty log shows that no probe was built, since building one logs its init.
    EXPECT_TRUE(m_Log.empty());
}

class AttributeListTest : public ::testing::Test {
protected:
    agenttest::TestScene m_Scene;
    Log m_Log;
    // Built after m_Scene and m_Log because it holds references to both, so the member order
    // matters.
    ProbeAgent m_Agent{m_Scene.m_Pool, "a", m_Log};
};

// Pairs are applied in order: index 1, then 2, leaves 2. The unknown "colour" key is skipped
// without stopping the pairs after it.
TEST_F(AttributeListTest, AppliesPairsInOrderSkippingUnknownKeys)
{
    ka::KeyValuePair const pairs[] = {
        {ka::Agent::kKeyIndex, 1u},
        {ka::HashString("colour"), 9u},
        {ka::Agent::kKeyEnable, 0u},
        {ka::Agent::kKeyIndex, 2u},
    };
    ka::AttributeList(pairs, 4u).Apply(&m_Agent);
    EXPECT_EQ(2u, m_Agent.GetIndex());
    EXPECT_FALSE(m_Agent.IsEnabled());

    ProbeAgent untouched(m_Scene.m_Pool, "b", m_Log);
    // A default list and a zero-count list both leave the defaults: index 0xffffffff and enabled.
    ka::AttributeList().Apply(&untouched);
    ka::AttributeList(pairs, 0u).Apply(&untouched);
    EXPECT_EQ(0xffffffffu, untouched.GetIndex());
    EXPECT_TRUE(untouched.IsEnabled());
}

// Key 20 appears at positions 1 and 3, and the lookup answers position 1. Key 40 and an empty list
// give null.
TEST_F(AttributeListTest, FindAttributeAnswersTheFirstPairWithTheKey)
{
    ka::KeyValuePair const pairs[] = {{10u, 1u}, {20u, 2u}, {30u, 3u}, {20u, 4u}};
    ka::AttributeList const list(pairs, 4u);
    struct Case {
        std::uint32_t key;
        int expected;  // index of the pair, or -1
    };
    Case const cases[] = {{10u, 0}, {30u, 2}, {20u, 1}, {40u, -1}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.key);
        // Compares addresses, so the result must point into the caller's array.
        EXPECT_EQ(c.expected < 0 ? nullptr : &pairs[c.expected], list.FindAttribute(c.key));
    }
    EXPECT_EQ(nullptr, ka::AttributeList().FindAttribute(10u));
}

TEST_F(AttributeListTest, StyleIsNamedByItsHashAndAppliedLikeAList)
{
    ka::KeyValuePair const pairs[] = {{ProbeAgent::kKeySize, 5u}};
    ka::AgentStyle const style("Spooky", pairs, 1u);
    EXPECT_EQ(ka::HashString("Spooky"), style.m_uId);
    EXPECT_STREQ("Spooky", style.m_szName);
    style.Apply(&m_Agent);
    EXPECT_EQ(5u, m_Agent.m_uSize);

    // A 40-character name is stored cut to 31 characters, but the id hashes all 40. A default
    // style has id 0.
    std::string const longName(40, 'x');
    ka::AgentStyle const cut(longName.c_str(), nullptr, 0u);
    EXPECT_EQ(std::string(31, 'x'), cut.m_szName);
    EXPECT_EQ(ka::HashString(longName.c_str()), cut.m_uId);
    EXPECT_EQ(0u, ka::AgentStyle().m_uId);
}

}  // namespace
