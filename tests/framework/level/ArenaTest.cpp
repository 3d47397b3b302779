/*
 * Checks kafw::Arena read from the text body of an arena chunk written by LevelTextWriter. It
 * covers the bounds, entries, attributes and action lists the arena parses, and its refusal of
 * counts the text cannot back. Read keeps the stream in m_In so each test can see whether the
 * arena left it failed. After Init and Load the arena builds one agent per entry, applying style
 * then entry attributes. The later tests run action lists, physics hooks, enabling, spawn lookup,
 * the guard-driven done state and Unload.
 */
#include "framework/level/Arena.h"

#include "engine/core/AgentStyle.h"
#include "engine/core/KeyValuePair.h"
#include "framework/level/PlatformerCharacter.h"
#include "framework/level/SpawnPoint.h"
#include "framework/level/SpawnPointFactory.h"
#include "framework/level/StyleManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/framework/level/LevelSceneFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace leveltest {
namespace {

typedef ka::FixedPoint<long, 16u> Fixed;
using testsupport::LevelTextWriter;

constexpr std::uint32_t kPlayer = ka::HashString("Player");
constexpr std::uint32_t kSize = agenttest::ProbeAgent::kKeySize;

class ArenaTest : public LevelSceneTest {
protected:
    void SetUp() override
    {
        LevelSceneTest::SetUp();
        MakeWithProbes();
    }

    // The body of an arena chunk (the text after its id).
    static std::string Body(LevelTextWriter::Arena const& arena,
                            LevelTextWriter::Counts const& counts = LevelTextWriter::Counts())
    {
        // The writer's first line is the chunk id; everything after the first newline is the body
        // the Arena constructor reads.
        std::string const text = LevelTextWriter().AddArena(LevelTextWriter::kArena, arena, counts).Text();
        return text.substr(text.find('\n') + 1);
    }

    std::unique_ptr<kafw::Arena> Read(std::string const& body)
    {
        // The stream is kept in the fixture rather than locally, so it outlives the call and its
        // fail state can be checked after construction.
        m_In.reset(new std::istringstream(body));
        return std::unique_ptr<kafw::Arena>(new kafw::Arena(*m_pScene, *m_In));
    }

    std::unique_ptr<std::istringstream> m_In;
};

TEST_F(ArenaTest, ReadsEntriesAttributesAndActionListsWithSignedHashes)
{
    LevelTextWriter::Arena arena;
    arena.left = -10;
    arena.right = 500;
    arena.top = 5;
    arena.bottom = 300;
    arena.entries = {{kProbeType, 10, -20, {{kSize, 3u}, {0x00597832u, kPlayer}}},
                     {kPlayer, 30, 40, {}, 7u},
                     {kProbeType, 50, 60, {{kSize, 0xFFFFFFFFu}}}};
    // Totals: attributes 2 + 0 + 1 = 3 and actions 1 + 0 + 2 = 3, indexed across all entries and
    // lists in order, as the checks below on index 1 and 2 show.
    arena.actionLists = {{{0u, kSize, 9u}}, {}, {{2u, kSize, 4u}, {0u, kSize, kPlayer}}};
    std::string const body = Body(arena);
    // kPlayer's hash is above 2^31, so the writer prints it as a negative 32-bit number; the
    // reader must take it back as the unsigned value.
    ASSERT_NE(body.find("-900379022"), std::string::npos) << "\"Player\" is written signed";
    std::unique_ptr<kafw::Arena> read = Read(body);

    EXPECT_FALSE(m_In->fail());
    EXPECT_EQ(read->GetLeft(), -10);
    EXPECT_EQ(read->GetRight(), 500);
    EXPECT_EQ(read->GetTop(), 5);
    EXPECT_EQ(read->GetBottom(), 300);
    // An arena read this way has no arena index, so it reports -1.
    EXPECT_EQ(read->GetArenaIndex(), -1);
    ASSERT_EQ(read->GetEntryCount(), 3u);
    ASSERT_EQ(read->GetAttributeCount(), 3u);
    ka::AgentEntry const& second = read->GetEntries()[1];
    EXPECT_EQ(second.m_uType, kPlayer);
    EXPECT_EQ(second.m_uStyle, 7u);
    EXPECT_EQ(second.m_Position, ka::Vector3(Fixed(30), Fixed(40), Fixed()));
    // Each entry points back to the scene and to the arena as its container.
    EXPECT_EQ(second.m_pScene, m_pScene.get());
    EXPECT_EQ(second.m_pContainer, static_cast<ka::AgentContainer*>(read.get()));
    EXPECT_EQ(read->GetAttributes()[1].m_uValue, kPlayer);
    EXPECT_EQ(read->GetAttributes()[2].m_uValue, 0xFFFFFFFFu);
    ASSERT_EQ(read->GetActionListCount(), 3u);
    ASSERT_EQ(read->GetActionCount(), 3u);
    EXPECT_EQ(read->GetActionLists()[1].m_uCount, 0u);
    EXPECT_EQ(read->GetActionLists()[2].m_uCount, 2u);
    EXPECT_EQ(read->GetActionLists()[2].m_pActions[1].m_uValue, kPlayer);
    EXPECT_EQ(read->GetActionLists()[0].m_pContext, m_pScene->GetAgentContext());
}

// Counts that the text or the arrays cannot back, and cut bodies: refused
// with a debug line, nothing kept, the stream failed.
TEST_F(ArenaTest, LyingOrCutBodiesAreRefused)
{
    LevelTextWriter::Arena arena;
    arena.right = 100;
    arena.entries = {{kProbeType, 1, 2, {{kSize, 1u}, {kSize, 2u}}}, {kProbeType, 3, 4, {{kSize, 3u}}}};
    arena.actionLists = {{{0u, kSize, 5u}, {1u, kSize, 6u}}};
    // Replaces the count fields the writer prints; the cases pass -1 for the counts that are not
    // under test.
    auto counts = [](std::int64_t e, std::int64_t a, std::int64_t l, std::int64_t n) {
        LevelTextWriter::Counts c;
        c.entries = e;
        c.attributes = a;
        c.actionLists = l;
        c.actions = n;
        return c;
    };
    std::string const whole = Body(arena);
    struct Case {
        char const* name;
        std::string body;
        char const* message;
    };
    // A huge count is refused before any reading because it exceeds the text left. In the
    // attribute case the body declares 2 attributes but the entries need 2 + 1, so the second
    // entry asks for 1 with none of the 2 left; the action case declares 1 while the list takes 2.
    // The cut cases stop in the head, inside the first probe entry's line, or 4 characters before
    // the end. A word where a number belongs and a value above 2^32 − 1 are refused too.
    std::vector<Case> const cases = {
        {"huge entry count", Body(arena, counts(4000000000, -1, -1, -1)), "exceed the text left"},
        {"huge attribute count", Body(arena, counts(-1, 4000000000, -1, -1)), "exceed the text left"},
        {"huge action count", Body(arena, counts(-1, -1, -1, 1500000000)), "exceed the text left"},
        {"attribute sum above the total", Body(arena, counts(-1, 2, -1, -1)), "takes 1 attributes, 0 of 2"},
        {"list sizes above the total", Body(arena, counts(-1, -1, -1, 1)), "takes 2 actions, 1 of 1"},
        {"cut in the head", "Arena 0 0 100 0", "head cut short"},
        {"cut in an entry", whole.substr(0, whole.find("\n", whole.find(std::to_string(kProbeType))) - 3),
         "cut short"},
        {"cut in the actions", whole.substr(0, whole.size() - 4), "actions cut short"},
        {"a word for a number", "Arena 0 0 100 0 100 one 0 0 0", "head cut short"},
        {"a value beyond 32 bits", "Arena 0 0 100 0 100 1 0 0 0\n1 E 0 0 0 4294967296", "cut short"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformControl::ClearDebugLines();
        std::unique_ptr<kafw::Arena> read = Read(c.body);
        EXPECT_TRUE(m_In->fail());
        EXPECT_EQ(read->GetEntryCount(), 0u);
        EXPECT_EQ(read->GetEntries().size(), 0u);
        EXPECT_EQ(read->GetActionLists().size(), 0u);
        // However the read failed, nothing is kept, so Init and Load afterwards build no agent.
        EXPECT_TRUE(Printed(c.message));
        read->Init();
        read->Load();
        EXPECT_EQ(read->GetAgentCount(), 0u);
    }
}

TEST_F(ArenaTest, LoadingBuildsTheAgentsOnceStyleBeforeAttributes)
{
    static ka::KeyValuePair const pairs[] = {{kSize, 11u}, {ka::Agent::kKeyIndex, 4u}};
    static ka::AgentStyle const style("Big", pairs, 2u);
    // Registers the one style with the style manager so that entries can name it by its id.
    kafw::StyleManager::sm_pInstance->Load(&style, 1u);
    LevelTextWriter::Arena arena;
    arena.entries = {{kProbeType, 10, 20, {}},
                     {kAgentType, 0, 0, {{kSize, 3u}}, style.m_uId},
                     {kAgentType, 0, 0, {{kSize, 5u}}, 999u},
                     {kAgentType, 0, 0, {}, style.m_uId}};
    std::unique_ptr<kafw::Arena> read = Read(Body(arena));
    read->Init();
    read->Load();
    // A second Load builds nothing more; the count stays at four.
    read->Load();

    ASSERT_EQ(read->GetAgentCount(), 4u);
    agenttest::ProbeEntity* const entity = dynamic_cast<agenttest::ProbeEntity*>(read->GetAgentById(0u));
    ASSERT_NE(entity, nullptr);
    // The entity for entry 0 is named e0, placed at its entry's position, parented to the arena
    // and already initialised.
    EXPECT_EQ(entity->m_Name, "e0");
    EXPECT_EQ(entity->GetPosition(), ka::Vector3(Fixed(10), Fixed(20), Fixed()));
    EXPECT_EQ(entity->GetParent(), read.get());
    EXPECT_TRUE(entity->IsInitialised());
    struct Case {
        std::uint32_t agent;
        std::uint32_t size;
        std::uint32_t index;
    };
    Case const cases[] = {
        {1u, 3u, 4u},                  // the entry's own size after the style's
        {2u, 5u, ka::Agent::kNoIndex},  // an unknown style id is no style
        {3u, 11u, 4u},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.agent);
        agenttest::ProbeAgent* const agent = dynamic_cast<agenttest::ProbeAgent*>(read->GetAgentById(c.agent));
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->m_uSize, c.size);
        EXPECT_EQ(agent->GetIndex(), c.index);
    }
}

TEST_F(ArenaTest, EntriesWithoutAFactoryOrAnAgentAreSkipped)
{
    LevelTextWriter::Arena arena;
    // 0x12345678 has no factory and is printed in decimal; kNullType builds no agent, so entry 1
    // yields nothing, and only the probe entry makes an agent.
    arena.entries = {{0x12345678u, 0, 0, {}}, {kNullType, 0, 0, {}}, {kProbeType, 0, 0, {}}};
    std::unique_ptr<kafw::Arena> read = Read(Body(arena));
    read->Init();
    read->Load();
    ASSERT_EQ(read->GetAgentCount(), 1u);
    EXPECT_TRUE(Printed("element type 305419896 without a factory"));
    EXPECT_TRUE(Printed("built nothing for entry 1"));
}

TEST_F(ArenaTest, ActionsReachTheirAgentsAndBadIndicesAreSkipped)
{
    LevelTextWriter::Arena arena;
    arena.entries = {{kAgentType, 0, 0, {}}, {kAgentType, 0, 0, {}}};
    // Actions name agents by entry index. Index 1 gets size 5, and 7 lies past the two agents, so
    // it is skipped with a message. Agent 0 gets 8 then 9, so the later action wins.
    arena.actionLists = {{{1u, kSize, 5u}, {7u, kSize, 6u}, {0u, kSize, 8u}, {0u, kSize, 9u}}};
    std::unique_ptr<kafw::Arena> read = Read(Body(arena));
    read->Init();
    read->Load();
    read->Execute(read->GetActionLists()[0]);
    EXPECT_EQ(dynamic_cast<agenttest::ProbeAgent*>(read->GetAgentById(0u))->m_uSize, 9u);
    EXPECT_EQ(dynamic_cast<agenttest::ProbeAgent*>(read->GetAgentById(1u))->m_uSize, 5u);
    EXPECT_TRUE(Printed("action 1 names agent 7 of 2"));
}

TEST_F(ArenaTest, DoneOnceNoGuardIsLeft)
{
    std::unique_ptr<kafw::Arena> empty = Read(Body(LevelTextWriter::Arena()));
    empty->Init();
    EXPECT_FALSE(empty->IsDone());
    // An update before Load does not count: the arena is done only after it is loaded and an
    // update finds no guard.
    empty->Update(0u);
    EXPECT_FALSE(empty->IsDone()) << "not loaded: no update";
    empty->Load();
    empty->Update(0u);
    EXPECT_TRUE(empty->IsDone());

    std::unique_ptr<kafw::Arena> guarded = Read(Body(LevelTextWriter::Arena()));
    guarded->Init();
    guarded->Load();
    kafw::PlatformerCharacter* const guard = new kafw::PlatformerCharacter(*m_pScene->GetContextPool(), nullptr);
    // Makes the character an arena guard; while it is one, updates leave the arena not done.
    guard->HandleAction(kafw::PlatformerCharacter::kKeyGuard, 1u);
    guard->Init();
    guarded->AddExternalAgent(guard);
    guarded->Update(0u);
    EXPECT_FALSE(guarded->IsDone());
    guard->SetArenaGuard(false);
    guarded->Update(0u);
    EXPECT_TRUE(guarded->IsDone());
    // Setting the guard again after the arena is done does not undo it.
    guard->SetArenaGuard(true);
    guarded->Update(0u);
    EXPECT_TRUE(guarded->IsDone()) << "once done, always done";
}

TEST_F(ArenaTest, SpawnPositionsByIdOrTheFirst)
{
    std::unique_ptr<kafw::Arena> none = Read(Body(LevelTextWriter::Arena()));
    none->Init();
    none->Load();
    // With no spawn point, id 0 gives the zero vector.
    EXPECT_EQ(none->GetSpawnPos(0u), ka::Vector3());

    LevelTextWriter::Arena arena;
    arena.entries = {{kProbeType, 1, 1, {}},
                     {kafw::SpawnPointFactory::kElementTypeId, 10, 20, {{kafw::SpawnPoint::kKeySpawnId, 7u}}},
                     {kafw::SpawnPointFactory::kElementTypeId, 30, 40, {{kafw::SpawnPoint::kKeySpawnId, 9u}}}};
    std::unique_ptr<kafw::Arena> read = Read(Body(arena));
    read->Init();
    read->Load();
    struct Case {
        std::uint32_t id;
        ka::Vector3 expected;
    };
    // Id 0 takes the first spawn point, 9 the one carrying that id, and the unknown 8 gives the
    // zero vector.
    Case const cases[] = {
        {0u, ka::Vector3(Fixed(10), Fixed(20), Fixed())},
        {9u, ka::Vector3(Fixed(30), Fixed(40), Fixed())},
        {8u, ka::Vector3()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(read->GetSpawnPos(c.id), c.expected);
    }
}

// Logs its physics hooks.
class HookEntity : public agenttest::ProbeEntity {
public:
    using agenttest::ProbeEntity::ProbeEntity;
    void PrePhysics() override { m_Log.push_back(m_Name + ":pre"); }
    void PostPhysics() override { m_Log.push_back(m_Name + ":post"); }
};

TEST_F(ArenaTest, EnablingReachesEveryAgentAndPhysicsHooksTheEnabledEntities)
{
    LevelTextWriter::Arena arena;
    arena.entries = {{kProbeType, 0, 0, {}}, {kAgentType, 0, 0, {}}};
    std::unique_ptr<kafw::Arena> read = Read(Body(arena));
    read->Init();
    read->Load();
    // Enable passes the flag to every agent and leaves the arena paused while it is false.
    read->Enable(false);
    for (ka::Agent* agent : read->GetAgents()) {
        EXPECT_FALSE(agent->IsEnabled());
    }
    EXPECT_TRUE(read->IsPaused());
    read->Enable(true);
    for (ka::Agent* agent : read->GetAgents()) {
        EXPECT_TRUE(agent->IsEnabled());
    }
    EXPECT_FALSE(read->IsPaused());
    EXPECT_FALSE(read->IsUpdating());

    // External agents added after Load take part in the physics hooks, but only the enabled one
    // logs.
    HookEntity* const on = new HookEntity(*m_pScene->GetContextPool(), "on", m_Log);
    HookEntity* const off = new HookEntity(*m_pScene->GetContextPool(), "off", m_Log);
    on->Init();
    off->Init();
    off->Enable(false);
    read->AddExternalAgent(on);
    read->AddExternalAgent(off);
    m_Log.clear();
    read->PrePhysics();
    EXPECT_TRUE(read->IsUpdating()) << "held from PrePhysics to PostPhysics";
    read->PostPhysics();
    EXPECT_FALSE(read->IsUpdating());
    EXPECT_EQ(m_Log, (agenttest::Log{"on:pre", "on:post"}));

    // Unload drops every agent, the external ones included, and clears the loaded state.
    read->Unload();
    EXPECT_EQ(read->GetAgentCount(), 0u);
    EXPECT_FALSE(read->IsLoaded());
}

}  // namespace
}  // namespace leveltest
