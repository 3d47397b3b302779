// A queue of scripted steps run one at a time: each Update starts the first
// step if needed, updates it, and removes it when it has finished, so at
// most one step finishes per Update and the next starts on the next. The
// sequencer owns its steps: a removed step is terminated if it was started
// and deleted. Steps may append steps while they run (they go to the end).
// Main thread only.
#pragma once

#include "framework/app/SequencerItem.h"

#include <cstdint>
#include <list>

namespace kafw {

class Sequencer {
public:
    typedef std::list<SequencerItem*> ItemList;
    typedef ItemList::iterator Position;

    Sequencer() = default;
    virtual ~Sequencer();
    Sequencer(Sequencer const&) = delete;
    Sequencer& operator=(Sequencer const&) = delete;

    bool IsEmpty() const { return m_Items.empty(); }
    Position End() { return m_Items.end(); }
    Position Begin() { return m_Items.begin(); }

    Position AppendItem(SequencerItem* item);
    // count steps in array order; the position of the list's last step (the
    // end when the list stays empty).
    Position AppendItems(SequencerItem* const* items, std::int32_t count);
    Position InsertBefore(Position position, SequencerItem* item);
    // At the end position the step goes to the end.
    Position InsertAfter(Position position, SequencerItem* item);
    // First, unless the first step has started: then second.
    Position Prepend(SequencerItem* item);
    // Removes the first step (the list must not be empty).
    void PopItem();
    void Empty();
    // Removes the first step with that id, or every one (all); true when any
    // was removed. Only a started step is terminated.
    bool TerminateItemID(std::uint32_t id, bool all);
    // How many queued steps have that id.
    std::uint32_t HasSeqID(std::uint32_t id) const;

    void Update(std::uint32_t ms);

private:
    // Terminates the step if it was started, then deletes it.
    static void Finish(SequencerItem* item);
    // Unlinks the step, then finishes it.
    void Remove(SequencerItem* item);

    ItemList m_Items;
};

}  // namespace kafw
