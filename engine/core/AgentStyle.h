// A named level style: attributes shared by every element that names it,
// applied before the element's own.
#pragma once

#include "engine/core/KeyValuePair.h"

#include <cstdint>

namespace ka {

class Agent;

// {pairs, count, id, name}; does not own the pairs. id is the HashString of
// the name; a style id of 0 means no style.
struct AgentStyle {
    static constexpr std::uint32_t kNameSize = 32u;

    // No pairs, id 0, empty name.
    AgentStyle();
    // The name is kept NUL-padded, cut to its first 31 characters; the id is
    // the hash of the name as given (0 for a null name).
    AgentStyle(char const* name, KeyValuePair const* pairs, std::uint32_t count);

    // As AttributeList::Apply.
    void Apply(Agent* agent) const;

    KeyValuePair const* m_pPairs;
    std::uint32_t m_uCount;
    std::uint32_t m_uId;
    char m_szName[kNameSize];
};

}  // namespace ka
