/*
 * Reads an arena chunk of level text into flat vectors: the arena's rectangle, agent entries with
 * their attribute pairs, and action lists that point into one shared action array. Load then
 * builds one agent per entry through the scene's factories and holds them as its container; Unload
 * deinitialises and destroys them. While loaded, initialised and enabled, Update and the physics
 * hooks pass on to the agents, recursing into arenas held inside. The arena counts as done once no
 * arena guard is left. Execute runs an action list against agents found by id, and the debug draws
 * show the bounds and each enabled character.
 */
#include "framework/level/Arena.h"

#include "engine/character/Character.h"
#include "engine/core/AgentFactoryManager.h"
#include "engine/core/AttributeList.h"
#include "engine/core/AutomationPrintf.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/DebugOverlay.h"
#include "framework/level/LevelText.h"
#include "framework/level/PlatformerCharacter.h"
#include "framework/level/SpawnPoint.h"
#include "framework/level/StyleManager.h"

#include <cstdint>

namespace kafw {

KA_DEFINE_TYPE_INFO(Arena, ka::Agent);

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// Numbers of an entry before its pairs: type, style, pair count, x, y (and a name).
constexpr std::uint32_t kEntryTokens = 6u;
// Each attribute is a key and a value; each action an agent id, a key and a value.
constexpr std::uint32_t kPairTokens = 2u;
constexpr std::uint32_t kActionTokens = 3u;

}  // namespace

// The result of Initialise is not kept: a refused chunk leaves an arena with no entries, which
// then loads nothing.
Arena::Arena(ka::Scene& scene, std::istream& in) : Arena(scene)
{
    Initialise(in);
}

// Nothing is read here; counts stay 0 and the arena index is -1 as constructed.
Arena::Arena(ka::Scene& scene)
    : ka::Agent(*scene.GetContextPool()),
      ka::AgentContainer(this, kReserve),
      m_iLeft(0),
      m_iRight(0),
      m_iTop(0),
      m_iBottom(0),
      m_uEntryCount(0u),
      m_uAttributeCount(0u),
      m_uActionListCount(0u),
      m_uActionCount(0u),
      m_iArenaIndex(-1),
      m_Scene(scene),
      m_bLoaded(false),
      m_bDone(false)
{
}

Arena::~Arena()
{
    // The qualified call runs this class's Unload even from the destructor, and only for a loaded
    // arena.
    if (m_bLoaded) {
        Arena::Unload();
    }
}

bool Arena::Initialise(std::istream& in)
{
    std::uint32_t ignored = 0u;
    // Head order: a name, one unsigned that is read and dropped, left, right, top, bottom, then
    // the entry, attribute, action-list and action counts.
    if (!LevelText::SkipName(in) || !LevelText::ReadUnsigned(in, ignored) || !LevelText::ReadSigned(in, m_iLeft) ||
        !LevelText::ReadSigned(in, m_iRight) || !LevelText::ReadSigned(in, m_iTop) ||
        !LevelText::ReadSigned(in, m_iBottom) || !LevelText::ReadUnsigned(in, m_uEntryCount) ||
        !LevelText::ReadUnsigned(in, m_uAttributeCount) || !LevelText::ReadUnsigned(in, m_uActionListCount) ||
        !LevelText::ReadUnsigned(in, m_uActionCount)) {
        ka::AutomationPrintf("Arena: chunk head cut short\n");
        ClearBody();
        LevelText::Refuse(in);
        return false;
    }
    // Every entry, pair, list size and action is a run of numbers in the
    // text: counts that more text than is left would have to hold are lies.
    std::uint64_t const tokens = std::uint64_t(m_uEntryCount) * kEntryTokens +
                                 std::uint64_t(m_uActionListCount) + std::uint64_t(m_uActionCount) * kActionTokens;
    // Sums in 64 bits so a huge count cannot wrap to a small one. Example: 2 entries, 3 lists and
    // 4 actions need 2*6 + 3 + 4*3 = 27 numbers; attributes are checked apart at 2 each.
    if (!LevelText::CountFits(in, tokens, 1u) || !LevelText::CountFits(in, m_uAttributeCount, kPairTokens)) {
        ka::AutomationPrintf("Arena: counts %u entries, %u attributes, %u lists, %u actions exceed the text left\n",
                             m_uEntryCount, m_uAttributeCount, m_uActionListCount, m_uActionCount);
        // Counts go back to 0 along with the vectors, so a refused arena looks empty rather than
        // half read.
        ClearBody();
        LevelText::Refuse(in);
        return false;
    }
    // Entries with their pairs come first in the text, then the action-list sizes and the actions.
    if (!ReadEntries(in) || !ReadActions(in)) {
        ClearBody();
        LevelText::Refuse(in);
        return false;
    }
    return true;
}

bool Arena::ReadEntries(std::istream& in)
{
    // Both vectors are sized up front; each entry's pairs then take the next run of m_Attributes,
    // in entry order.
    m_Attributes.assign(m_uAttributeCount, ka::KeyValuePair{0u, 0u});
    m_Entries.assign(m_uEntryCount, ka::AgentEntry());
    std::uint32_t pairs = 0u;
    for (std::uint32_t i = 0; i < m_uEntryCount; ++i) {
        ka::AgentEntry& entry = m_Entries[i];
        Fixed x;
        Fixed y;
        if (!LevelText::ReadUnsigned(in, entry.m_uType) || !LevelText::SkipName(in) ||
            !LevelText::ReadUnsigned(in, entry.m_uStyle) || !LevelText::ReadUnsigned(in, entry.m_uAttributeCount) ||
            !LevelText::ReadWhole(in, x) || !LevelText::ReadWhole(in, y)) {
            ka::AutomationPrintf("Arena: entry %u of %u cut short\n", i, m_uEntryCount);
            return false;
        }
        // pairs never passes the total, so the subtraction cannot wrap. Example: 5 pairs in all, 3
        // used, an entry asking for 4 sees only 2 left and is refused.
        if (entry.m_uAttributeCount > m_uAttributeCount - pairs) {
            ka::AutomationPrintf("Arena: entry %u takes %u attributes, %u of %u are left\n", i,
                                 entry.m_uAttributeCount, m_uAttributeCount - pairs, m_uAttributeCount);
            return false;
        }
        entry.m_Position = ka::Vector3(x, y, Fixed());
        // Each entry records its scene and container for the factory that later builds its agent.
        entry.m_pScene = &m_Scene;
        entry.m_pContainer = this;
        for (std::uint32_t k = 0; k < entry.m_uAttributeCount; ++k, ++pairs) {
            std::int32_t value = 0;
            if (!LevelText::ReadUnsigned(in, m_Attributes[pairs].m_uKey) || !LevelText::ReadSigned(in, value)) {
                ka::AutomationPrintf("Arena: attributes of entry %u cut short\n", i);
                return false;
            }
            // Values are read signed and kept as their 32-bit pattern, so -1 is stored as
            // 0xFFFFFFFF.
            m_Attributes[pairs].m_uValue = static_cast<std::uint32_t>(value);
        }
    }
    return true;
}

bool Arena::ReadActions(std::istream& in)
{
    m_ActionLists.assign(m_uActionListCount, ka::ActionList());
    m_Actions.assign(m_uActionCount, ka::Action{0u, 0u, 0u});
    std::uint32_t used = 0u;
    // All list sizes come before any action; each list points at the next run of m_Actions, so
    // m_Actions must not be resized while the lists are in use.
    for (std::uint32_t i = 0; i < m_uActionListCount; ++i) {
        std::uint32_t size = 0u;
        if (!LevelText::ReadUnsigned(in, size)) {
            ka::AutomationPrintf("Arena: action-list sizes cut short\n");
            return false;
        }
        // Sizes may add up to less than the action count; the extra actions are still read but
        // belong to no list. Example: 10 actions, 7 used, a list of size 4 sees 3 left and is
        // refused.
        if (size > m_uActionCount - used) {
            ka::AutomationPrintf("Arena: action list %u takes %u actions, %u of %u are left\n", i, size,
                                 m_uActionCount - used, m_uActionCount);
            return false;
        }
        m_ActionLists[i] = ka::ActionList(m_Scene.GetAgentContext(), size, m_Actions.data() + used);
        used += size;
    }
    // Actions are read in one run after every size, filling the storage the lists already point
    // into.
    for (ka::Action& action : m_Actions) {
        std::int32_t value = 0;
        if (!LevelText::ReadUnsigned(in, action.m_uAgent) || !LevelText::ReadUnsigned(in, action.m_uKey) ||
            !LevelText::ReadSigned(in, value)) {
            ka::AutomationPrintf("Arena: actions cut short\n");
            return false;
        }
        action.m_uValue = static_cast<std::uint32_t>(value);
    }
    return true;
}

void Arena::ClearBody()
{
    m_uEntryCount = 0u;
    m_uAttributeCount = 0u;
    m_uActionListCount = 0u;
    m_uActionCount = 0u;
    m_Attributes.clear();
    m_Entries.clear();
    m_ActionLists.clear();
    m_Actions.clear();
}

ka::Agent* Arena::CreateEntryAgent(std::uint32_t index, std::uint32_t offset)
{
    // offset is where this entry's pairs start in m_Attributes.
    ka::AgentEntry& entry = m_Entries[index];
    ka::AgentFactoryManager* const factories = m_Scene.GetAgentFactoryManagerPtr();
    // An entry whose type has no factory is logged and skipped; Load goes on with the rest.
    if (factories == nullptr || factories->GetFactory(entry.m_uType) == nullptr) {
        ka::AutomationPrintf("Arena: entry %u has element type %u without a factory; skipped\n", index, entry.m_uType);
        return nullptr;
    }
    ka::AttributeList const attributes(m_Attributes.data() + offset, entry.m_uAttributeCount);
    ka::AgentStyle const* const style =
        StyleManager::sm_pInstance != nullptr ? StyleManager::sm_pInstance->GetStyle(entry.m_uStyle) : nullptr;
    ka::Agent* const agent = factories->CreateAgent(&entry, style, attributes);
    if (agent == nullptr) {
        ka::AutomationPrintf("Arena: the factory of element type %u built nothing for entry %u; skipped\n",
                             entry.m_uType, index);
    }
    return agent;
}

void Arena::Load()
{
    if (m_bLoaded) {
        return;
    }
    // m_bLoaded is set before any agent is built, so a nested Load returns at once; ProcessQueues
    // runs only after the updating flag is cleared.
    SetUpdating(true);
    m_bLoaded = true;
    ForEachEntry([this](std::uint32_t index, std::uint32_t offset) {
        if (ka::Agent* const agent = CreateEntryAgent(index, offset)) {
            DoAddAgent(agent);
        }
    });
    SetUpdating(false);
    ProcessQueues();
}

void Arena::Unload()
{
    if (!m_bLoaded) {
        return;
    }
    // Cleared first, so a nested Unload during teardown does nothing; every agent is deinitialised
    // before any is destroyed.
    m_bLoaded = false;
    DeinitAllAgents();
    DestroyAllAgents();
}

void Arena::Update(std::uint32_t deltaMs)
{
    // An unloaded, uninitialised or disabled arena neither updates its agents nor checks for done.
    if (!m_bLoaded || !IsInitialised() || !IsEnabled()) {
        return;
    }
    ka::AgentContainer::Update(deltaMs);
    // m_bDone latches: once every guard is gone, CheckDone is not run again.
    if (!m_bDone) {
        m_bDone = CheckDone();
    }
}

void Arena::AddExternalAgent(ka::Agent* agent)
{
    AddAgent(agent);
}

void Arena::RemoveExternalAgent(ka::Agent* agent)
{
    RemoveAgent(agent);
}

void Arena::PrePhysics()
{
    if (!m_bLoaded || !IsInitialised() || !IsEnabled()) {
        return;
    }
    // The updating flag stays set from PrePhysics until PostPhysics, spanning the physics step.
    SetUpdating(true);
    PassPhysicsHook(&ka::Entity::PrePhysics, &Arena::PrePhysics);
}

void Arena::PostPhysics()
{
    if (!m_bLoaded || !IsInitialised() || !IsEnabled()) {
        return;
    }
    PassPhysicsHook(&ka::Entity::PostPhysics, &Arena::PostPhysics);
    SetUpdating(false);
}

void Arena::PassPhysicsHook(void (ka::Entity::*entityHook)(), void (Arena::*arenaHook)())
{
    // Size is read on each pass; disabled entities are skipped, while nested arenas are always
    // called and apply their own checks.
    for (std::size_t i = 0; i < m_Agents.size(); ++i) {
        ka::Agent* const agent = m_Agents[i];
        if (ka::Entity* const entity = ka::dynamic_downcast<ka::Entity>(agent)) {
            if (entity->IsEnabled()) {
                (entity->*entityHook)();
            }
        } else if (Arena* const arena = ka::dynamic_downcast<Arena>(agent)) {
            (arena->*arenaHook)();
        }
    }
}

void Arena::EnableImpl()
{
    SetAllEnabled(true);
}

void Arena::DisableImpl()
{
    SetAllEnabled(false);
}

void Arena::SetAllEnabled(bool on)
{
    if (!m_bLoaded) {
        return;
    }
    // Restored rather than cleared: enabling may happen inside a walk of
    // this container (an arena held by another arena).
    bool const wasUpdating = IsUpdating();
    SetUpdating(true);
    for (std::size_t i = 0; i < m_Agents.size(); ++i) {
        // Each agent is switched before the container itself resumes or pauses.
        m_Agents[i]->Enable(on);
    }
    if (on) {
        Resume();
    } else {
        Pause();
    }
    SetUpdating(wasUpdating);
}

void Arena::Execute(ka::ActionList& list)
{
    // A list with no action storage runs nothing.
    for (std::uint32_t i = 0; i < list.m_uCount && list.m_pActions != nullptr; ++i) {
        ka::Action const& action = list.m_pActions[i];
        ka::Agent* const agent = GetAgentById(action.m_uAgent);
        // An unknown agent id skips only that action; the rest of the list still runs.
        if (agent == nullptr) {
            ka::AutomationPrintf("Arena: action %u names agent %u of %u; skipped\n", i, action.m_uAgent,
                                 GetAgentCount());
            continue;
        }
        agent->HandleAction(action.m_uKey, action.m_uValue);
    }
}

bool Arena::CheckDone()
{
    // Done once no agent, enabled or not, is a PlatformerCharacter marked as an arena guard; an
    // arena with no agents is done at once.
    for (ka::Agent* agent : m_Agents) {
        PlatformerCharacter* const character = ka::dynamic_downcast<PlatformerCharacter>(agent);
        if (character != nullptr && character->IsArenaGuard()) {
            return false;
        }
    }
    return true;
}

ka::Vector3 Arena::GetSpawnPos(std::uint32_t id)
{
    for (ka::Agent* agent : m_Agents) {
        SpawnPoint* const spawn = ka::dynamic_downcast<SpawnPoint>(agent);
        // Id 0 takes the first spawn point in agent order; with no match the zero vector comes
        // back.
        if (spawn != nullptr && (id == 0u || spawn->GetSpawnId() == id)) {
            return spawn->GetPosition();
        }
    }
    return ka::Vector3();
}

void Arena::SetRectangle(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom)
{
    // Same left, right, top, bottom order as the chunk head.
    m_iLeft = left;
    m_iRight = right;
    m_iTop = top;
    m_iBottom = bottom;
}

void Arena::DrawBounds()
{
    ka::Vector3 const red(Fixed(1), Fixed(), Fixed());
    ka::Vector3 const corners[4] = {
        ka::Vector3(Fixed(m_iLeft), Fixed(m_iTop), Fixed()),
        ka::Vector3(Fixed(m_iRight), Fixed(m_iTop), Fixed()),
        ka::Vector3(Fixed(m_iRight), Fixed(m_iBottom), Fixed()),
        ka::Vector3(Fixed(m_iLeft), Fixed(m_iBottom), Fixed()),
    };
    for (int i = 0; i < 4; ++i) {
        // (i + 1) % 4 links the last corner back to the first, closing the box with four red
        // lines.
        ka::DebugOverlay::AddLine(false, corners[i], corners[(i + 1) % 4], ka::Camera::s_pCurrentCamera, red, 1u);
    }
}

void Arena::DrawDebugHandles()
{
    ka::Vector3 const green(Fixed(), Fixed(1), Fixed());
    for (ka::Agent* agent : m_Agents) {
        ka::Character* const character = ka::dynamic_downcast<ka::Character>(agent);
        if (character == nullptr || !character->IsEnabled()) {
            continue;
        }
        ka::Vector3 position = character->GetPosition();
        // Each enabled character shows its address, cut to unsigned, and 15 units lower in y the
        // arena index, which is -1 as constructed.
        ka::DebugOverlay::AddString(false, position, ka::Camera::s_pCurrentCamera, green, "0x%x",
                                    static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(agent)));
        position.y -= Fixed(15);
        ka::DebugOverlay::AddString(false, position, ka::Camera::s_pCurrentCamera, green, "%d", m_iArenaIndex);
    }
}

}  // namespace kafw
