// Props of a stealth level on the stealth bench: a level of the test's
// entries (and paths) entered as scene 13, the props' sounds and voice lines
// written as files, and what the props fire and play recorded.
#pragma once

#include "engine/core/EventSource.h"
#include "game/stealth/InteractableBase.h"
#include "tests/support/StealthBench.h"

#include <cstdint>
#include <string>
#include <vector>

namespace propbench {

// Every event type a prop fires, in order.
class EventLog : public ka::EventListener<game::InteractableBase> {
public:
    void OnEventOccurred(game::InteractableBase*, ka::EventData const* data) override { types.push_back(data->m_uType); }
    std::vector<std::uint32_t> types;
};

class PropFixture : public stealthbench::StealthBench {
protected:
    typedef testsupport::LevelTextWriter::Entry Entry;
    typedef testsupport::LevelTextWriter::PathRecord PathRecord;

    void SetUp() override;

    // The level with a player spawn, the entries in the automatic arena and the paths.
    void Enter(std::vector<Entry> const& automatic, std::vector<PathRecord> const& paths = {});
    // A straight path from (x0, y) to (x1, y) through its middle, arc lengths in whole units.
    static PathRecord Straight(std::int32_t x0, std::int32_t x1, std::int32_t y);
    // Starts of sound files whose name holds name since the audio log was cleared.
    static int Played(std::string const& name);
    // The saved u32 at offset, and setting it.
    static std::uint32_t Saved(std::size_t offset);
    static void Save(std::size_t offset, std::uint32_t value);
    static bool HasBadge(int badge);
    // The prop's current state id; 0 before its machine starts.
    static std::uint32_t StateOf(game::InteractableBase const& prop);
    static std::uint32_t SequenceOf(game::InteractableBase& prop);
};

}  // namespace propbench
