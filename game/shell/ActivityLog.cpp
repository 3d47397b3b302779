/*
 * Writes activity enter and leave records under the "Activity" context. Each call does nothing
 * when no logger exists, and level starts use the fixed level text.
 */
#include "game/shell/ActivityLog.h"

#include "framework/app/Logger.h"

namespace game {

namespace {

char const kActivityContext[] = "Activity";
char const kLevelText[] = "1.1";

}  // namespace

void LogActivityStart(char const* activityId, char const* levelText)
{
    if (kafw::Logger::sm_pInstance == nullptr) {
        return;
    }
    kafw::EnterData data;
    data.SetText(activityId);
    // The activity id goes in through SetText, and firstText is left empty.
    data.firstText = "";
    data.secondText = levelText;
    kafw::Logger::sm_pInstance->LogEnter(kActivityContext, data);
}

void LogLevelStart(char const* activityId)
{
    LogActivityStart(activityId, kLevelText);
}

void LogActivityExit(std::uint32_t reason)
{
    if (kafw::Logger::sm_pInstance == nullptr) {
        return;
    }
    kafw::LeaveData data;
    data.exitReason = reason;
    data.value = 0;
    kafw::Logger::sm_pInstance->LogLeave(kActivityContext, data);
}

}  // namespace game
