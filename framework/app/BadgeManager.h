// Singleton that keeps the title's badges: a table handed over by the title
// (not owned; it must outlive the manager or be replaced), whether each is
// awarded, and how many are. Awarding always reaches the platform (profile
// badge or log record); only the local flag and count change once. With the
// setting "Award All Badges" on, every badge counts as awarded and awarding
// changes no flag or count. Main thread only.
#pragma once

#include "framework/app/BadgeManager_pf.h"

#include <cstdint>

namespace kafw {

class BadgeManager : public BadgeManager_pf {
public:
    // 12 bytes, as the title keeps it.
    struct Badge {
        std::uint32_t number;  // the title's badge number; not read here
        std::uint32_t id;      // id in the player profile and in achievement records
        bool awarded;
    };

    static BadgeManager* sm_pInstance;  // null before Create and after Destroy

    // Creates the manager unless one exists.
    static void Create();
    // Deletes the manager, if any.
    static void Destroy();

    virtual ~BadgeManager();
    BadgeManager(BadgeManager const&) = delete;
    BadgeManager& operator=(BadgeManager const&) = delete;

    // Keeps the table and adds to the awarded count (which is not reset) one
    // for each entry awarded, or every entry with "Award All Badges" on.
    void SetBadges(Badge* badges, std::uint32_t count);
    // Adds the entry's badge to the current player's profile, then marks and
    // counts the entry when it was not awarded yet.
    void AwardBadge(std::uint32_t index);
    // Logs the entry's id as an achievement, then marks and counts the entry
    // as AwardBadge does.
    void AwardAchievement(std::uint32_t index) override;

    Badge* m_pBadges;           // the title's table, not owned; null at start
    std::uint32_t m_numBadges;  // entries in the table
    std::uint32_t m_numAwarded; // entries counted as awarded

private:
    BadgeManager();

    void MarkAwarded(Badge& badge);
    // Null (and an assertion) for an index outside the table.
    Badge* Entry(std::uint32_t index);
};

static_assert(sizeof(BadgeManager::Badge) == 12, "a badge entry is 12 bytes");

}  // namespace kafw
