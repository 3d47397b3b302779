/*
 * Keeps an intrusive singly linked registry of live service objects, each tied to one context
 * pool. Construction pushes an object onto the head, destruction unlinks it, and Of searches
 * linearly from the head, so the newest object for a pool is found first.
 */
#include "game/stealth/StealthSceneServices.h"

namespace game {

StealthSceneServices* StealthSceneServices::s_pFirst = nullptr;

StealthSceneServices::StealthSceneServices(ka::ContextPool const& pool) : m_pPool(&pool), m_pNext(s_pFirst)
{
    s_pFirst = this;
}

StealthSceneServices::~StealthSceneServices()
{
    // Walks the links by address, so removing the head and removing an inner node work the same
    // way.
    for (StealthSceneServices** link = &s_pFirst; *link != nullptr; link = &(*link)->m_pNext) {
        if (*link == this) {
            *link = m_pNext;
            break;
        }
    }
}

StealthSceneServices* StealthSceneServices::Of(ka::ContextPool const& pool)
{
    for (StealthSceneServices* services = s_pFirst; services != nullptr; services = services->m_pNext) {
        if (services->m_pPool == &pool) {
            return services;
        }
    }
    return nullptr;
}

}  // namespace game
