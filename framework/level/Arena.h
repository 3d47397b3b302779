// A region of a level with the agents placed in it: an agent of the scene's
// agent engine and, at once, the container that owns, updates, enables and
// finds those agents. It reads its region, agent entries, attributes and
// action lists from an arena body of the level file, builds its agents
// through the scene's factories when loaded, passes the physics hooks on to
// its entities and is done once no arena guard is left in it.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/ActionList.h"
#include "engine/core/Agent.h"
#include "engine/core/AgentContainer.h"
#include "engine/core/AgentEntry.h"
#include "engine/core/KeyValuePair.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <istream>
#include <vector>

namespace ka {
class Entity;
class Scene;
}

namespace kafw {

// Main thread only. The scene must have a context pool (agents are built on
// it) and should have a factory manager. The container is marked as updating
// while loading, enabling and from PrePhysics to PostPhysics, so that changes
// requested meanwhile are queued.
class Arena : public ka::Agent, public ka::AgentContainer {
    KA_DECLARE_TYPE_INFO()

    // Room for this many agents in the container.
    static constexpr std::uint32_t kReserve = 75u;

    // Not loaded, not done, index -1; then Initialise(in).
    Arena(ka::Scene& scene, std::istream& in);
    // The same without reading: no rectangle, no entries (a cell of an
    // automatic arena).
    explicit Arena(ka::Scene& scene);
    // Unload when loaded.
    ~Arena() override;

    // Updates the container when loaded, initialised and enabled, then sets
    // the done flag once CheckDone says so (it stays set).
    void Update(std::uint32_t deltaMs) override;

    // Into the container, queued while it updates.
    virtual void AddExternalAgent(ka::Agent* agent);
    virtual void RemoveExternalAgent(ka::Agent* agent);
    // When loaded, initialised and enabled: the enabled entities and the
    // arenas among the agents, in order.
    virtual void PrePhysics();
    virtual void PostPhysics();
    // Builds the agents of the entries (once): an entry whose type has no
    // factory, or whose factory answers null, is reported and skipped.
    virtual void Load();
    // Deinitialises and destroys every agent (when loaded).
    virtual void Unload();
    // Reads an arena body: name, a number, left, right, top, bottom, the
    // entry, attribute, action-list and action counts, the entries with their
    // attribute pairs, the list sizes and the actions. A count the text cannot
    // hold, attribute or list sizes beyond their totals, or a cut body are
    // refused with a debug line: the arena keeps no entries or actions, the
    // stream is failed and the result is false.
    virtual bool Initialise(std::istream& in);

    // For each action of the list in order, HandleAction(key, value) of the
    // agent at its index; an index naming no agent is reported and skipped.
    void Execute(ka::ActionList& list);
    // False while an agent is a PlatformerCharacter that guards the arena.
    bool CheckDone();
    // The position of the first spawn point (id 0) or of the first with that
    // spawn id; the origin when there is none.
    ka::Vector3 GetSpawnPos(std::uint32_t id);
    // The rectangle in red, through the current camera.
    virtual void DrawBounds();
    // The address and, 15 pixels higher, the arena index of every enabled
    // character, in green.
    void DrawDebugHandles();

    void SetRectangle(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom);
    std::int32_t GetLeft() const { return m_iLeft; }
    std::int32_t GetRight() const { return m_iRight; }
    std::int32_t GetTop() const { return m_iTop; }
    std::int32_t GetBottom() const { return m_iBottom; }
    std::int32_t GetArenaIndex() const { return m_iArenaIndex; }
    void SetArenaIndex(std::int32_t index) { m_iArenaIndex = index; }
    std::uint32_t GetEntryCount() const { return m_uEntryCount; }
    std::uint32_t GetAttributeCount() const { return m_uAttributeCount; }
    std::uint32_t GetActionListCount() const { return m_uActionListCount; }
    std::uint32_t GetActionCount() const { return m_uActionCount; }
    std::vector<ka::AgentEntry> const& GetEntries() const { return m_Entries; }
    std::vector<ka::KeyValuePair> const& GetAttributes() const { return m_Attributes; }
    // The lists point into the arena's actions.
    std::vector<ka::ActionList>& GetActionLists() { return m_ActionLists; }
    bool IsLoaded() const { return m_bLoaded; }
    bool IsDone() const { return m_bDone; }

protected:
    // Builds the agent of entry index, whose pairs start at attribute offset;
    // null (reported) when it cannot be built.
    ka::Agent* CreateEntryAgent(std::uint32_t index, std::uint32_t offset);
    // The style, the factory and the pairs of each entry: entry i's pairs
    // follow those of entries 0 to i - 1. Visits every entry in order.
    template <typename Visit>
    void ForEachEntry(Visit visit)
    {
        std::uint32_t offset = 0u;
        for (std::uint32_t i = 0; i < m_uEntryCount; ++i) {
            visit(i, offset);
            offset += m_Entries[i].m_uAttributeCount;
        }
    }
    // Forgets every entry, pair and action (after a refused body).
    void ClearBody();

    std::int32_t m_iLeft;
    std::int32_t m_iRight;
    std::int32_t m_iTop;
    std::int32_t m_iBottom;
    std::uint32_t m_uEntryCount;
    std::uint32_t m_uAttributeCount;
    std::uint32_t m_uActionListCount;
    std::uint32_t m_uActionCount;
    std::int32_t m_iArenaIndex;
    std::vector<ka::KeyValuePair> m_Attributes;
    std::vector<ka::AgentEntry> m_Entries;
    std::vector<ka::ActionList> m_ActionLists;
    std::vector<ka::Action> m_Actions;
    ka::Scene& m_Scene;
    bool m_bLoaded;
    bool m_bDone;

    // Enables or disables every agent and resumes or pauses the container (when loaded).
    void EnableImpl() override;
    void DisableImpl() override;

private:
    bool ReadEntries(std::istream& in);
    bool ReadActions(std::istream& in);
    void SetAllEnabled(bool on);
    // The hook on every enabled entity and every arena among the agents, in order.
    void PassPhysicsHook(void (ka::Entity::*entityHook)(), void (Arena::*arenaHook)());
};

}  // namespace kafw
