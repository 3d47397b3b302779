/*
 * Tests ka::AgentContainer, which holds agents for an owner agent. Adding an agent sets the owner
 * as its parent, Update walks the enabled agents in order, and requests to add, remove or destroy
 * made while the container is updating are queued and applied after the walk. Probe agents write
 * lines such as "a:deinit" into one shared log, so each case checks the exact order of parent
 * changes, deinitialisation, disabling and deletion. Other cases cover lookup by name, type and
 * position, DeinitAllAgents and DestroyAllAgents, an agent outliving its container, and
 * AgentEngine as a container with no owner.
 */
#include "engine/core/AgentContainer.h"
#include "engine/core/AgentEngine.h"
#include "engine/core/HashString.h"
#include "tests/support/AgentProbes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using agenttest::Log;
using agenttest::ProbeAgent;
using agenttest::ProbeEntity;

// A container whose owner is a probe named "owner"; agents are made with
// Make and start initialised and held.
class AgentContainerTest : public ::testing::Test {
protected:
    // The scene, log and owner are declared before the container, so they exist when it is built
    // and still exist when the destructor's DestroyAllAgents runs.
    AgentContainerTest() : m_Owner(m_Scene.m_Pool, "owner", m_Log), m_Container(&m_Owner) {}

    ~AgentContainerTest() override { m_Container.DestroyAllAgents(); }

    // Agents are made on the heap and initialised first. With add false the agent is held by
    // nothing, and the test must delete or destroy it itself.
    ProbeAgent* Make(std::string const& name, bool add = true)
    {
        ProbeAgent* const agent = new ProbeAgent(m_Scene.m_Pool, name, m_Log);
        agent->Init();
        if (add) {
            m_Container.AddAgent(agent);
        }
        return agent;
    }

    // The names of the held agents, in order.
    std::vector<std::string> Held() const
    {
        std::vector<std::string> names;
        for (ka::Agent* agent : m_Container.GetAgents()) {
            names.push_back(agenttest::NameOf(agent));
        }
        return names;
    }

    // Counts the log lines that match exactly.
    long Count(std::string const& line) const { return std::count(m_Log.begin(), m_Log.end(), line); }

    agenttest::TestScene m_Scene;
    Log m_Log;
    ProbeAgent m_Owner;
    ka::AgentContainer m_Container;
};

TEST_F(AgentContainerTest, AddingSetsTheOwnerAsParentOnceAndDestructionDeletesOnce)
{
    ProbeAgent* a = Make("a");
    // The second add of the same agent is ignored: one parent line and one entry.
    m_Container.AddAgent(a);
    EXPECT_EQ(1u, Count("a:parent=owner"));
    EXPECT_EQ(&m_Owner, a->GetParent());
    EXPECT_EQ((std::vector<std::string>{"a"}), Held());

    m_Log.clear();
    // Outside an update, destruction is immediate. The owner hears of it first, then the parent is
    // cleared and the agent is deinitialised, disabled and deleted.
    a->Destroy();
    EXPECT_EQ((Log{"owner:child=a", "a:parent=null", "a:deinit", "a:disable", "a:deleted"}), m_Log);
    EXPECT_TRUE(Held().empty());
}

TEST_F(AgentContainerTest, RemovingStopsListeningAndKeepsTheAgentAlive)
{
    ProbeAgent* a = Make("a");
    ProbeAgent* stranger = Make("stranger", false);
    m_Log.clear();

    // Removing an agent the container does not hold does nothing and logs nothing.
    m_Container.RemoveAgent(stranger);
    EXPECT_TRUE(m_Log.empty());

    m_Container.RemoveAgent(a);
    EXPECT_EQ((Log{"a:parent=null"}), m_Log);
    EXPECT_FALSE(m_Container.ContainsAgent(a));
    // After removal the container no longer acts on the agent's destruction, so nothing is deleted
    // and the agent stays initialised; the test frees both agents itself.
    a->Destroy();
    EXPECT_EQ(0u, Count("a:deleted"));
    EXPECT_TRUE(a->IsInitialised());
    delete a;
    delete stranger;
}

TEST_F(AgentContainerTest, DestroyingOutsideAnUpdateDeletesAtOnceHeldOrNot)
{
    Make("a");
    ProbeAgent* stranger = Make("stranger", false);
    m_Log.clear();
    m_Container.DestroyAgent(stranger);
    EXPECT_EQ((Log{"stranger:deinit", "stranger:disable", "stranger:deleted"}), m_Log);
    EXPECT_EQ((std::vector<std::string>{"a"}), Held());
}

TEST_F(AgentContainerTest, UpdatesEnabledAgentsInOrderUnlessPaused)
{
    ProbeAgent* a = Make("a");
    ProbeAgent* b = Make("b");
    Make("c");
    b->Enable(false);
    m_Log.clear();

    m_Container.Update(16u);
    EXPECT_EQ((Log{"a:update", "c:update"}), m_Log);
    // Disabled b is skipped, and each updated agent receives the frame's delta as given.
    EXPECT_EQ(16u, a->m_uLastDelta);

    m_Log.clear();
    m_Container.Pause();
    m_Container.Update(16u);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_TRUE(m_Container.IsPaused());

    m_Container.Resume();
    m_Container.Update(16u);
    EXPECT_EQ((Log{"a:update", "c:update"}), m_Log);
}

TEST_F(AgentContainerTest, AppliesRemovalsThenDestructionsThenAdditionsAfterTheWalk)
{
    ProbeAgent* a = Make("a");
    ProbeAgent* c = Make("c");
    ProbeAgent* d = Make("d");
    ProbeAgent* b = Make("b", false);
    // All three requests come during the walk and are queued. The log shows them applied after d's
    // update, as removal, then destruction, then addition.
    a->m_OnUpdate = [&] {
        m_Container.AddAgent(b);
        m_Container.DestroyAgent(c);
        m_Container.RemoveAgent(d);
        // Nothing changes under the walk.
        EXPECT_EQ((std::vector<std::string>{"a", "c", "d"}), Held());
    };
    m_Log.clear();

    m_Container.Update(16u);
    EXPECT_EQ((Log{"a:update", "c:update", "d:update", "d:parent=null", "c:parent=null", "c:deinit", "c:disable",
                   "c:deleted", "b:parent=owner"}),
              m_Log);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Held());

    // The new agent is first updated in the next frame.
    a->m_OnUpdate = nullptr;
    m_Log.clear();
    m_Container.Update(16u);
    EXPECT_EQ((Log{"a:update", "b:update"}), m_Log);
    // d was only removed, so it was never deleted.
    delete d;
}

TEST_F(AgentContainerTest, AnAgentThatDestroysItselfIsDeletedAfterTheFrame)
{
    ProbeAgent* a = Make("a");
    Make("b");
    // The owner is told at once, but the deletion waits until b has been updated.
    a->m_OnUpdate = [a] { a->Destroy(); };
    m_Log.clear();

    m_Container.Update(16u);
    EXPECT_EQ((Log{"a:update", "owner:child=a", "b:update", "a:parent=null", "a:deinit", "a:disable", "a:deleted"}),
              m_Log);
    EXPECT_EQ((std::vector<std::string>{"b"}), Held());
}

TEST_F(AgentContainerTest, AnAgentRemovedAndDestroyedInOneUpdateIsStillDeleted)
{
    ProbeAgent* a = Make("a");
    ProbeAgent* b = Make("b");
    a->m_OnUpdate = [&] {
        m_Container.DestroyAgent(b);
        // Destroying and then removing the same agent in one update: the removal does not cancel
        // the destruction.
        m_Container.RemoveAgent(b);
    };
    m_Log.clear();
    m_Container.Update(16u);
    EXPECT_EQ((Log{"a:update", "b:update", "b:parent=null", "b:deinit", "b:disable", "b:deleted"}), m_Log);
}

TEST_F(AgentContainerTest, RequestsMadeWhileTheQueuesAreAppliedActAtOnce)
{
    ProbeAgent* a = Make("a");
    ProbeAgent* b = Make("b");
    ProbeAgent* c = Make("c");
    a->m_OnUpdate = [&] { m_Container.DestroyAgent(b); };
    // b's deinit runs while the queue is applied, so its request to destroy c acts at once: c is
    // deleted inside b's teardown, before b's own deletion.
    b->m_OnDeinit = [&] { m_Container.DestroyAgent(c); };
    m_Log.clear();
    m_Container.Update(16u);
    EXPECT_EQ((Log{"a:update", "b:update", "c:update", "b:parent=null", "b:deinit", "b:disable", "c:parent=null",
                   "c:deinit", "c:disable", "c:deleted", "b:deleted"}),
              m_Log);
    EXPECT_EQ((std::vector<std::string>{"a"}), Held());
}

TEST_F(AgentContainerTest, PausedContainerStillAppliesItsQueues)
{
    Make("a");
    ProbeAgent* b = Make("b");
    // The owner defers requests by marking the container as updating.
    m_Container.SetUpdating(true);
    m_Container.DestroyAgent(b);
    m_Container.SetUpdating(false);
    EXPECT_TRUE(m_Container.ContainsAgent(b));
    m_Container.Pause();
    m_Log.clear();

    // While paused, no agent updates, yet the queued destruction is still carried out.
    m_Container.Update(16u);
    EXPECT_EQ((Log{"b:parent=null", "b:deinit", "b:disable", "b:deleted"}), m_Log);
}

// Fault mended: destructions are applied before additions, so an agent both
// added and destroyed in one update was deleted and then added.
TEST_F(AgentContainerTest, AnAgentDestroyedWhileItsAdditionIsQueuedIsNeverAdded)
{
    ProbeAgent* a = Make("a");
    ProbeAgent* b = Make("b", false);
    // b is added and destroyed in the same update: it is deleted once and never receives the owner
    // as parent.
    a->m_OnUpdate = [&] {
        m_Container.AddAgent(b);
        m_Container.DestroyAgent(b);
    };
    m_Container.Update(16u);
    EXPECT_EQ(1u, Count("b:deleted"));
    EXPECT_EQ((std::vector<std::string>{"a"}), Held());
    EXPECT_EQ(0u, Count("b:parent=owner"));
}

// Fault mended: an agent dropped by RemoveAllAgents still lists the
// container; adding it again listed the container twice and its destruction
// was requested twice.
TEST_F(AgentContainerTest, ReAddingAfterRemoveAllListensOnlyOnce)
{
    ProbeAgent* a = Make("a");
    // RemoveAllAgents empties the list but leaves the owner as each agent's parent.
    m_Container.RemoveAllAgents();
    EXPECT_TRUE(Held().empty());
    EXPECT_EQ(&m_Owner, a->GetParent());

    m_Container.AddAgent(a);
    // After re-adding, one destruction deletes a once and leaves nothing held.
    a->Destroy();
    EXPECT_EQ(1u, Count("a:deleted"));
    EXPECT_TRUE(Held().empty());
}

TEST_F(AgentContainerTest, TwoDestructionRequestsInOneUpdateDeleteOnce)
{
    ProbeAgent* a = Make("a");
    ProbeAgent* b = Make("b");
    // b is asked to go twice in one frame, by the container and by itself; it is deleted once.
    a->m_OnUpdate = [&] { m_Container.DestroyAgent(b); };
    b->m_OnUpdate = [b] { b->Destroy(); };
    m_Container.Update(16u);
    EXPECT_EQ(1u, Count("b:deleted"));
    EXPECT_EQ((std::vector<std::string>{"a"}), Held());
}

TEST_F(AgentContainerTest, LooksAgentsUpByPositionNameAndType)
{
    ProbeAgent* a = Make("a");
    ProbeAgent* b = Make("b");
    ProbeEntity* e = new ProbeEntity(m_Scene.m_Pool, "e", m_Log);
    m_Container.AddAgent(e);
    std::uint32_t const door = ka::HashString("Door");
    // The kKeyId action gives each agent the name hash door.
    a->HandleAction(ka::Agent::kKeyId, door);
    b->HandleAction(ka::Agent::kKeyId, door);
    e->HandleAction(ka::Agent::kKeyId, door);

    // The first holder of a name in order wins; the typed form skips agents that are not of that
    // type.
    EXPECT_EQ(a, m_Container.GetAgentByName(door));
    EXPECT_EQ(e, m_Container.GetAgentByName<ProbeEntity>(door));
    EXPECT_EQ(nullptr, m_Container.GetAgentByName(ka::HashString("Window")));
    EXPECT_EQ(nullptr, m_Container.GetAgentByName<ProbeEntity>(ka::HashString("Window")));

    // Only a and b come back as ProbeAgent; e is not counted as one.
    std::vector<ProbeAgent*> probes;
    m_Container.GetAgentsByType(probes);
    EXPECT_EQ((std::vector<ProbeAgent*>{a, b}), probes);
    // Matches are appended, so an entry already in the vector stays in front.
    std::vector<ka::Entity*> entities{nullptr};
    m_Container.GetAgentsByType(entities);
    EXPECT_EQ((std::vector<ka::Entity*>{nullptr, e}), entities);

    // Ids here are positions in the held order: a is 0, b is 1 and e is 2, while 3 and 0xffffffff
    // lie past the end.
    EXPECT_EQ(b, m_Container.GetAgentById(1u));
    EXPECT_EQ(nullptr, m_Container.GetAgentById(3u));
    EXPECT_EQ(nullptr, m_Container.GetAgentById(0xffffffffu));
}

TEST_F(AgentContainerTest, DeinitAllKeepsTheAgentsAndDestroyAllDeletesThemQuietly)
{
    ProbeAgent* a = Make("a");
    Make("b");
    ProbeAgent* c = Make("c", false);
    // Marking the container as updating queues c's addition.
    m_Container.SetUpdating(true);
    m_Container.AddAgent(c);
    m_Container.SetUpdating(false);
    m_Log.clear();

    // DeinitAllAgents first applies the queued addition, then deinitialises and disables each
    // agent in order, keeping all of them held.
    m_Container.DeinitAllAgents();
    EXPECT_EQ((Log{"c:parent=owner", "a:deinit", "a:disable", "b:deinit", "b:disable", "c:deinit", "c:disable"}),
              m_Log);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Held());

    a->Init();
    m_Log.clear();
    // a was initialised again, yet DestroyAllAgents logs only the parent change and the deletion
    // for each agent.
    m_Container.DestroyAllAgents();
    EXPECT_EQ((Log{"a:parent=null", "a:deleted", "b:parent=null", "b:deleted", "c:parent=null", "c:deleted"}), m_Log);
    EXPECT_TRUE(Held().empty());
}

TEST_F(AgentContainerTest, DestroyAllDeletesEachAgentOnceWhenDestructorsMakeRequests)
{
    ProbeAgent* a = Make("a");
    ProbeAgent* b = Make("b");
    // An agent that takes a sibling with it when it goes.
    struct Holder : ProbeAgent {
        Holder(ka::ContextPool& pool, Log& log, ka::AgentContainer& container, ka::Agent* sibling)
            : ProbeAgent(pool, "holder", log), m_Container(container), m_pSibling(sibling)
        {
        }
        ~Holder() override { m_Container.DestroyAgent(m_pSibling); }
        ka::AgentContainer& m_Container;
        ka::Agent* m_pSibling;
    };
    Holder* holder = new Holder(m_Scene.m_Pool, m_Log, m_Container, b);
    m_Container.AddAgent(holder);
    // Removing and re-adding a moves it to the end.
    m_Container.RemoveAgent(a);
    m_Container.AddAgent(a);  // now b, holder, a
    holder->m_pSibling = a;   // a comes after the holder

    // The holder's destructor asks to destroy a, which the walk has not reached yet; each agent is
    // still deleted once.
    m_Container.DestroyAllAgents();
    EXPECT_EQ(1u, Count("a:deleted"));
    EXPECT_EQ(1u, Count("b:deleted"));
    EXPECT_EQ(1u, Count("holder:deleted"));
    EXPECT_TRUE(Held().empty());
}

TEST_F(AgentContainerTest, AContainerGoneBeforeItsAgentsIsNotToldOfTheirDestruction)
{
    ProbeAgent* a = Make("a", false);
    {
        ka::AgentContainer arena(&m_Owner);
        // arena is destroyed at the end of this block while it still holds a.
        arena.AddAgent(a);
    }
    a->Destroy();  // must not reach the deleted container
    // Nothing is deleted, so the test frees a itself.
    EXPECT_EQ(0u, Count("a:deleted"));
    delete a;
}

TEST(AgentEngine, HasNoOwnerPreparesAgentsForUnloadAndDeletesThemWhenItGoes)
{
    agenttest::TestScene scene;
    Log log;
    {
        ka::AgentEngine engine;
        EXPECT_EQ(nullptr, engine.GetOwner());
        ProbeAgent* a = new ProbeAgent(scene.m_Pool, "a", log);
        engine.AddAgent(a);
        engine.AddAgent(new ProbeAgent(scene.m_Pool, "b", log));
        EXPECT_TRUE(engine.ContainsAgent(a));
        log.clear();
        // PrepareForUnload calls each agent's unload hook in order; OutputDebugInformation adds no
        // lines to the log.
        engine.PrepareForUnload();
        engine.OutputDebugInformation();
        EXPECT_EQ((Log{"a:unload", "b:unload"}), log);
        log.clear();
    }
    // Leaving the block destroys the engine, which clears each agent's parent and deletes it, in
    // order.
    EXPECT_EQ((Log{"a:parent=null", "a:deleted", "b:parent=null", "b:deleted"}), log);
}

}  // namespace
