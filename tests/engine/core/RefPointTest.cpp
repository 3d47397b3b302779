/*
 * Checks reference points built by their factory from an agent entry. A point takes the entry's
 * position, its name from the id attribute and its context pool from the entry's scene, and
 * attributes win over a style's values. A point becomes findable by name only after its container
 * has added it during an update, and it is never found at a position. An entry whose scene is
 * missing or has no pool builds nothing. The fixture gives each entry a scene and a container
 * owned by a probe agent named arena, and it destroys every agent left in the container at the
 * end.
 */
#include "engine/core/AgentContainer.h"
#include "engine/core/AgentEntry.h"
#include "engine/core/AgentFactoryManager.h"
#include "engine/core/AgentStyle.h"
#include "engine/core/AttributeList.h"
#include "engine/core/HashString.h"
#include "engine/core/RefPoint.h"
#include "engine/core/RefPointFactory.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AgentProbes.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

using agenttest::Log;

class RefPointTest : public testsupport::DeviceTest {
protected:
    // m_Owner must be built before m_Container, which takes its address; the member order below
    // gives that.
    RefPointTest() : m_Owner(m_Scene.m_Pool, "arena", m_Log), m_Container(&m_Owner)
    {
        // Cleared first, so fields not set here start at zero.
        m_Entry = {};
        m_Entry.m_uType = ka::RefPointFactory::kElementTypeId;
        m_Entry.m_Position = ka::Vector3(12, -4, 0);
        m_Entry.m_pScene = &m_Scene;
        m_Entry.m_pContainer = &m_Container;
    }
    // Agents added to the container are destroyed here; tests that build a point without adding it
    // delete it themselves.
    ~RefPointTest() override { m_Container.DestroyAllAgents(); }

    agenttest::TestScene m_Scene;
    Log m_Log;
    agenttest::ProbeAgent m_Owner;
    ka::AgentContainer m_Container;
    ka::AgentEntry m_Entry;
    ka::RefPointFactory m_Factory;
    // The name hash given to each point through the id attribute.
    std::uint32_t const m_uExit = ka::HashString("Exit");
};

TEST_F(RefPointTest, FactoryBuildsAnInitialisedPointAtTheEntryWithoutAParent)
{
    EXPECT_EQ(ka::HashString("RefPoint"), m_Factory.GetElementTypeId());
    ka::KeyValuePair const pairs[] = {{ka::Agent::kKeyId, m_uExit}};

    // No parent is passed, so GetParent stays null until a container adds the point.
    ka::Agent* agent = m_Factory.CreateAgent(&m_Entry, nullptr, ka::AttributeList(pairs, 1u));
    ka::RefPoint* point = ka::dynamic_downcast<ka::RefPoint>(agent);
    ASSERT_NE(nullptr, point);
    EXPECT_EQ(ka::Vector3(12, -4, 0), point->GetPosition());
    EXPECT_EQ(m_uExit, point->GetName());
    EXPECT_TRUE(point->IsInitialised());
    EXPECT_EQ(nullptr, point->GetParent());
    EXPECT_EQ(&m_Scene.m_Pool, &point->GetContextPool());
    EXPECT_EQ(nullptr, point->GetAnimation());
    EXPECT_STREQ("RefPoint", point->GetTypeInfo()->m_szName);
    // The type info names RefPoint and gives Entity as its parent type.
    EXPECT_EQ(&ka::Entity::typeInfo, point->GetTypeInfo()->m_pParent);
    delete agent;
}

TEST_F(RefPointTest, IsFoundByNameOnlyOnceItsContainerHasAddedIt)
{
    ka::KeyValuePair const pairs[] = {{ka::Agent::kKeyId, m_uExit}};
    ka::Agent* point = nullptr;
    agenttest::ProbeAgent* spawner = new agenttest::ProbeAgent(m_Scene.m_Pool, "spawner", m_Log);
    // Builds and adds the point during the container's own update, when the container does not yet
    // report it by name.
    spawner->m_OnUpdate = [&] {
        point = m_Factory.CreateAgent(&m_Entry, nullptr, ka::AttributeList(pairs, 1u));
        m_Container.AddAgent(point);
        EXPECT_EQ(nullptr, m_Container.GetAgentByName(m_uExit));
    };
    m_Container.AddAgent(spawner);
    m_Container.Update(16u);
    spawner->m_OnUpdate = nullptr;

    // After the update, the point is found by name, by the typed lookup as well, and has the
    // container's owner as its parent.
    EXPECT_EQ(point, m_Container.GetAgentByName(m_uExit));
    EXPECT_EQ(point, m_Container.GetAgentByName<ka::RefPoint>(m_uExit));
    EXPECT_EQ(&m_Owner, point->GetParent());
}

TEST_F(RefPointTest, AttributesOverrideTheStyle)
{
    // The style disables the point and sets index 8. The attributes only enable it, so the index
    // still comes from the style.
    ka::KeyValuePair const stylePairs[] = {{ka::Agent::kKeyEnable, 0u}, {ka::Agent::kKeyIndex, 8u}};
    ka::KeyValuePair const pairs[] = {{ka::Agent::kKeyEnable, 1u}};
    ka::AgentStyle const style("Hidden", stylePairs, 2u);

    ka::Agent* point = m_Factory.CreateAgent(&m_Entry, &style, ka::AttributeList(pairs, 1u));
    EXPECT_TRUE(point->IsEnabled());
    EXPECT_EQ(8u, point->GetIndex());
    delete point;

    // Without attributes, the style's disable applies.
    point = m_Factory.CreateAgent(&m_Entry, &style, ka::AttributeList());
    EXPECT_FALSE(point->IsEnabled());
    delete point;
}

TEST_F(RefPointTest, IsNeverFoundAtAPoint)
{
    m_Container.AddAgent(m_Factory.CreateAgent(&m_Entry, nullptr, ka::AttributeList()));
    // Nothing is found, even at the point's own position (12, -4).
    EXPECT_EQ(nullptr, m_Container.FindEntityAtPoint(ka::Vector2(12, -4)));
}

TEST_F(RefPointTest, ManagerBuildsPointsThroughTheRegisteredFactory)
{
    ka::AgentFactoryManager manager;
    // Given this factory and an entry typed as a RefPoint, the manager builds a RefPoint.
    manager.Register(new ka::RefPointFactory());
    ka::Agent* point = manager.CreateAgent(&m_Entry, nullptr, ka::AttributeList());
    EXPECT_NE(nullptr, ka::dynamic_downcast<ka::RefPoint>(point));
    delete point;
}

TEST_F(RefPointTest, AnElementWhoseSceneHasNoPoolBuildsNothing)
{
    agenttest::BareScene bare;
    // A scene without a pool and a null scene both build nothing, and each writes one debug line.
    m_Entry.m_pScene = &bare;
    EXPECT_EQ(nullptr, m_Factory.CreateAgent(&m_Entry, nullptr, ka::AttributeList()));
    m_Entry.m_pScene = nullptr;
    EXPECT_EQ(nullptr, m_Factory.CreateAgent(&m_Entry, nullptr, ka::AttributeList()));
    EXPECT_EQ(2u, PlatformControl::GetDebugLines().size());
}

}  // namespace
