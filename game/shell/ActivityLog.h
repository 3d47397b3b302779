// The learning-log records of activity starts and exits that the scene
// manager writes; nothing without a logger.
#pragma once

#include <cstdint>

namespace game {

// "Activity" start: the row's activity id, "" and the level text ("1.1", "2.3").
void LogActivityStart(char const* activityId, char const* levelText);
// The start of a stealth level: level text "1.1".
void LogLevelStart(char const* activityId);
// "Activity" exit: {reason, 0}.
void LogActivityExit(std::uint32_t reason);

}  // namespace game
