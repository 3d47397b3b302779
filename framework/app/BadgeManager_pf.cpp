/*
 * Sends badge awards to the current player's profile, and achievement awards to an automation
 * print and the log file.
 */
#include "framework/app/BadgeManager_pf.h"

#include "engine/core/AutomationPrintf.h"
#include "platform/LogDataVelmar.h"
#include "platform/LogFile.h"
#include "platform/PlayerProfile.h"
#include "platform/RazSystem.h"

namespace kafw {

BadgeManager_pf::~BadgeManager_pf() = default;

void BadgeManager_pf::AwardBadge(std::uint32_t, std::uint32_t id)
{
    RAZ::CSystem const system;
    // A profile object is built for the current player id just to add the badge.
    RAZ::CPlayerProfile(system.GetCurrentPlayerID()).AddBadge(id);
}

void BadgeManager_pf::AwardAchievement(std::uint32_t id)
{
    ka::AutomationPrintf("Awarding Achievement: %d\n", static_cast<int>(id));
    CLogFile::Instance()->Append(LogData::Velmar::CAchievementEarned(static_cast<std::uint16_t>(id)));
}

std::uint32_t BadgeManager_pf::GetBadgeAchievementId(std::uint32_t)
{
    return 99;
}

}  // namespace kafw
