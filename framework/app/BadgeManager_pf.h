// The badge manager's platform half: awarding reaches the current player's
// profile (a badge) or the learning log (an achievement). Holds nothing.
#pragma once

#include <cstdint>

namespace kafw {

class BadgeManager_pf {
public:
    virtual ~BadgeManager_pf();

    // Adds the badge id to the current player's profile (written at once).
    // The index is not used here.
    virtual void AwardBadge(std::uint32_t index, std::uint32_t id);
    // Prints "Awarding Achievement: <id>" and appends an achievement record
    // with the id cut to 16 bits.
    virtual void AwardAchievement(std::uint32_t id);
    // 99 for every argument.
    virtual std::uint32_t GetBadgeAchievementId(std::uint32_t badge);
};

}  // namespace kafw
