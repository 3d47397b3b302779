// A list that its owner fills and shuffles, and that then hands its items out
// one by one so that none repeats before all have come up; after the last it
// starts over in the same order.
#pragma once

#include "engine/core/AutomationPrintf.h"
#include "engine/core/GameHost.h"
#include "engine/core/RandomExhaustiveBase.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ka {

// Holds copies of its items (pointers are not followed). The position of the
// next item is an index, so appending never invalidates it. Main thread only.
template <typename T>
class RandomExhaustiveList : public RandomExhaustiveBase {
public:
    // Empty, shuffling on, nothing handed out, not reset.
    RandomExhaustiveList() : m_uNext(0u), m_bShuffleEnabled(true), m_uHandedOut(0u), m_bReset(false) {}
    virtual ~RandomExhaustiveList() = default;

    // Appends item at the end.
    void Add(T const& item) { m_Items.push_back(item); }
    // Empties the list: position and count back to the start, reset flag off.
    void Clear()
    {
        m_Items.clear();
        m_uNext = 0u;
        m_uHandedOut = 0u;
        m_bReset = false;
    }

    // Unless this list's switch or the global one forbids it: for i = 1 to
    // count - 1 swaps items i and GetRandomU32(i + 1), then goes back to the
    // first item with nothing handed out. When forbidden, nothing changes at all.
    void Shuffle()
    {
        if (!m_bShuffleEnabled || ms_disableAllShuffling) {
            return;
        }
        for (std::size_t i = 1u; i < m_Items.size(); ++i) {
            std::size_t const j = GameHost::GetRandomU32(static_cast<std::uint32_t>(i + 1u));
            std::swap(m_Items[i], m_Items[j]);
        }
        m_uNext = 0u;
        m_uHandedOut = 0u;
    }

    // Back to the first item with nothing handed out, reset flag on, then Shuffle.
    void Reset()
    {
        m_uNext = 0u;
        m_uHandedOut = 0u;
        m_bReset = true;
        Shuffle();
    }

    // A copy of the next item. Once as many as the list holds have been handed
    // out it starts over at the first without reshuffling. An empty list answers a default item
    // with a debug line.
    T GetNext()
    {
        if (m_Items.empty()) {
            AutomationPrintf("RandomExhaustiveList::GetNext: the list is empty\n");
            return T();
        }
        if (m_uHandedOut >= m_Items.size()) {
            m_uNext = 0u;
            m_uHandedOut = 0u;
        } else if (m_uNext >= m_Items.size()) {
            // Started part-way through (SetPosition): the pass goes on at the first.
            m_uNext = 0u;
        }
        T item = m_Items[m_uNext];
        ++m_uNext;
        ++m_uHandedOut;
        return item;
    }

    std::size_t Size() const { return m_Items.size(); }
    T& operator[](std::size_t index) { return m_Items[index]; }
    T const& operator[](std::size_t index) const { return m_Items[index]; }
    // The items in their current order, for owners that fill or walk them directly.
    std::vector<T>& GetItems() { return m_Items; }
    std::vector<T> const& GetItems() const { return m_Items; }
    // Items handed out since the last start.
    std::uint32_t GetHandedOut() const { return m_uHandedOut; }
    // Index of the item GetNext answers next.
    std::size_t GetPosition() const { return m_uNext; }
    // Moves to index (0 when it is past the end); the count is left alone.
    void SetPosition(std::size_t index) { m_uNext = index < m_Items.size() ? index : 0u; }
    void SetShuffleEnabled(bool on) { m_bShuffleEnabled = on; }
    bool IsShuffleEnabled() const { return m_bShuffleEnabled; }
    // Whether Reset has run since construction or the last Clear.
    bool IsReset() const { return m_bReset; }

private:
    std::vector<T> m_Items;
    std::size_t m_uNext;
    bool m_bShuffleEnabled;
    std::uint32_t m_uHandedOut;
    bool m_bReset;
};

}  // namespace ka
