/*
 * Builds a style record from a name and borrowed pairs, and applies those pairs to an agent
 * through a temporary AttributeList.
 */
#include "engine/core/AgentStyle.h"

#include "engine/core/AttributeList.h"
#include "engine/core/HashString.h"

#include <cstring>

namespace ka {

AgentStyle::AgentStyle() : m_pPairs(nullptr), m_uCount(0u), m_uId(0u), m_szName() {}

AgentStyle::AgentStyle(char const* name, KeyValuePair const* pairs, std::uint32_t count)
    : m_pPairs(pairs), m_uCount(count), m_uId(name != nullptr ? HashString(name) : 0u), m_szName()
{
    if (name != nullptr) {
        // m_szName() zero-fills all 32 bytes, so copying at most 31 characters leaves a
        // terminator: a 40-character name keeps its first 31.
        std::strncpy(m_szName, name, kNameSize - 1u);
    }
}

void AgentStyle::Apply(Agent* agent) const
{
    AttributeList(m_pPairs, m_uCount).Apply(agent);
}

}  // namespace ka
