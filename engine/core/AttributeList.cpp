/*
 * Walks a non-owning array of key/value pairs in order, either feeding each pair to an agent or
 * stopping at the first matching key. A null array acts as an empty one.
 */
#include "engine/core/AttributeList.h"

#include "engine/core/Agent.h"

namespace ka {

void AttributeList::Apply(Agent* agent) const
{
    if (agent == nullptr || m_pPairs == nullptr) {
        return;
    }
    for (std::uint32_t i = 0; i < m_uCount; ++i) {
        agent->HandleAction(m_pPairs[i].m_uKey, m_pPairs[i].m_uValue);
    }
}

KeyValuePair const* AttributeList::FindAttribute(std::uint32_t key) const
{
    if (m_pPairs == nullptr) {
        return nullptr;
    }
    for (std::uint32_t i = 0; i < m_uCount; ++i) {
        if (m_pPairs[i].m_uKey == key) {
            return &m_pPairs[i];
        }
    }
    return nullptr;
}

}  // namespace ka
