/*
 * Keeps one shared registry that maps style ids to style records the caller keeps alive. Create
 * must run before sm_pInstance is used, and a second Create keeps the first instance; Destroy
 * frees it and sets it back to null.
 */
#include "framework/level/StyleManager.h"

namespace kafw {

StyleManager* StyleManager::sm_pInstance = nullptr;

void StyleManager::Create()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new StyleManager();
    }
}

void StyleManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void StyleManager::Load(ka::AgentStyle const* styles, std::uint32_t count)
{
    if (styles == nullptr) {
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        // Stores the address of the array element, so the array must outlive its use here. A count
        // of 0 enters nothing, and a record with id 0 is stored but GetStyle never returns it.
        m_Styles[styles[i].m_uId] = &styles[i];
    }
}

ka::AgentStyle const* StyleManager::GetStyle(std::uint32_t id) const
{
    if (id == 0) {
        return nullptr;
    }
    auto const found = m_Styles.find(id);
    return found == m_Styles.end() ? nullptr : found->second;
}

}  // namespace kafw
