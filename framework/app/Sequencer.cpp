/*
 * Runs a queue of owned SequencerItem steps one at a time. Only the front item is initialised and
 * updated, and it leaves the queue once its Update returns false. Items are added by append,
 * insert or prepend. They are removed by id, by popping or by emptying. Every removal path goes
 * through Finish, which terminates active items and deletes them.
 */
#include "framework/app/Sequencer.h"

#include <algorithm>

namespace kafw {

Sequencer::~Sequencer()
{
    Empty();
}

// Terminate runs only for an item that is still active; the item is deleted either way.
void Sequencer::Finish(SequencerItem* item)
{
    if (item->IsActive()) {
        item->SetActive(false);
        item->Terminate();
    }
    delete item;
}

Sequencer::Position Sequencer::AppendItem(SequencerItem* item)
{
    return m_Items.insert(m_Items.end(), item);
}

Sequencer::Position Sequencer::AppendItems(SequencerItem* const* items, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i) {
        m_Items.push_back(items[i]);
    }
    // Returns the last item's position, which is not one of the added items when count is 0; an
    // empty queue gives end().
    return m_Items.empty() ? m_Items.end() : std::prev(m_Items.end());
}

Sequencer::Position Sequencer::InsertBefore(Position position, SequencerItem* item)
{
    return m_Items.insert(position, item);
}

Sequencer::Position Sequencer::InsertAfter(Position position, SequencerItem* item)
{
    // Appends after end() instead of calling std::next on it, which would be undefined.
    if (position == m_Items.end()) {
        return m_Items.insert(m_Items.end(), item);
    }
    return m_Items.insert(std::next(position), item);
}

Sequencer::Position Sequencer::Prepend(SequencerItem* item)
{
    // A running front item keeps its place: the new item goes second, so it runs next.
    if (!m_Items.empty() && m_Items.front()->IsActive()) {
        return m_Items.insert(std::next(m_Items.begin()), item);
    }
    return m_Items.insert(m_Items.begin(), item);
}

void Sequencer::PopItem()
{
    SequencerItem* const item = m_Items.front();
    m_Items.pop_front();
    Finish(item);
}

void Sequencer::Empty()
{
    while (!m_Items.empty()) {
        PopItem();
    }
}

bool Sequencer::TerminateItemID(std::uint32_t id, bool all)
{
    bool removed = false;
    // erase returns the following position, so the loop goes on safely; with all false, only the
    // first match is removed.
    for (Position it = m_Items.begin(); it != m_Items.end();) {
        if ((*it)->GetID() != id) {
            ++it;
            continue;
        }
        SequencerItem* const item = *it;
        it = m_Items.erase(it);
        Finish(item);
        removed = true;
        if (!all) {
            break;
        }
    }
    return removed;
}

// Returns how many queued items carry the id, 0 for none.
std::uint32_t Sequencer::HasSeqID(std::uint32_t id) const
{
    std::uint32_t count = 0;
    for (SequencerItem const* item : m_Items) {
        count += item->GetID() == id ? 1u : 0u;
    }
    return count;
}

void Sequencer::Update(std::uint32_t ms)
{
    if (m_Items.empty()) {
        return;
    }
    SequencerItem* const item = m_Items.front();
    if (!item->IsActive()) {
        item->SetActive(true);
        item->Initialize();
        // Initialize can deactivate its item to refuse to run; the item is then removed without
        // Update and, being inactive, without Terminate.
        if (!item->IsActive()) {
            Remove(item);
            return;
        }
    }
    // A false return ends the step; the next front item starts on the next Update, not this one.
    if (!item->Update(ms)) {
        Remove(item);
    }
}

void Sequencer::Remove(SequencerItem* item)
{
    // Found by pointer: a step may have put others in front of itself.
    Position const at = std::find(m_Items.begin(), m_Items.end(), item);
    if (at != m_Items.end()) {
        m_Items.erase(at);
        Finish(item);
    }
}

}  // namespace kafw
