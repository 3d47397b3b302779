/*
 * Creates and destroys the badge singleton and keeps the title's badge table. Each award goes
 * through the platform half before the entry is marked locally.
 */
#include "framework/app/BadgeManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Settings.h"

namespace kafw {

namespace {

bool AwardAllBadges()
{
    // Read afresh on every call, so a change to the setting takes effect at once; with no settings
    // object it counts as off.
    ka::Settings const* const settings = ka::Settings::s_pSettings;
    return settings != nullptr && settings->GetBoolValue("Award All Badges");
}

}  // namespace

BadgeManager* BadgeManager::sm_pInstance = nullptr;

void BadgeManager::Create()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new BadgeManager();
    }
}

void BadgeManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

BadgeManager::BadgeManager() : m_pBadges(nullptr), m_numBadges(0), m_numAwarded(0) {}

BadgeManager::~BadgeManager() = default;

void BadgeManager::SetBadges(Badge* badges, std::uint32_t count)
{
    m_pBadges = badges;
    // A null table counts as empty, whatever count says.
    m_numBadges = badges != nullptr ? count : 0;
    for (std::uint32_t i = 0; i < m_numBadges; ++i) {
        if (AwardAllBadges() || m_pBadges[i].awarded) {
            ++m_numAwarded;
        }
    }
}

void BadgeManager::AwardBadge(std::uint32_t index)
{
    Badge* const badge = Entry(index);
    if (badge == nullptr) {
        return;
    }
    // The platform call comes first and runs on every award, even for an entry already marked.
    BadgeManager_pf::AwardBadge(index, badge->id);
    MarkAwarded(*badge);
}

void BadgeManager::AwardAchievement(std::uint32_t index)
{
    Badge* const badge = Entry(index);
    if (badge == nullptr) {
        return;
    }
    BadgeManager_pf::AwardAchievement(badge->id);
    MarkAwarded(*badge);
}

void BadgeManager::MarkAwarded(Badge& badge)
{
    // Under Award All Badges the entry was already counted by SetBadges, so it is not counted
    // again.
    if (AwardAllBadges() || badge.awarded) {
        return;
    }
    badge.awarded = true;
    ++m_numAwarded;
}

BadgeManager::Badge* BadgeManager::Entry(std::uint32_t index)
{
    KA_ASSERT(index < m_numBadges);
    return index < m_numBadges ? &m_pBadges[index] : nullptr;
}

}  // namespace kafw
