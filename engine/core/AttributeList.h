// A view of a run of level attributes that can be applied to an agent.
#pragma once

#include "engine/core/KeyValuePair.h"

#include <cstdint>

namespace ka {

class Agent;

// {pairs, count}; does not own the pairs.
struct AttributeList {
    AttributeList() : m_pPairs(nullptr), m_uCount(0u) {}
    AttributeList(KeyValuePair const* pairs, std::uint32_t count) : m_pPairs(pairs), m_uCount(count) {}

    // HandleAction(key, value) for each pair from first to last, results
    // ignored: unknown keys are skipped, a key given twice ends with the later value.
    void Apply(Agent* agent) const;
    // The first pair with that key; null when none (also for an empty list).
    KeyValuePair const* FindAttribute(std::uint32_t key) const;

    KeyValuePair const* m_pPairs;
    std::uint32_t m_uCount;
};

}  // namespace ka
