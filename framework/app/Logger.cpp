/*
 * Turns learning events into the platform's log records. Each Log method builds one record and
 * hands it to Append, and enter and leave also push and pop the context stack. Two local tables
 * map exit reasons to the records' own exit codes. Level numbers are formatted as text before they
 * are logged.
 */
#include "framework/app/Logger.h"

#include "engine/core/AutomationPrintf.h"
#include "framework/app/ExitReason.h"
#include "platform/LogDataVelmar.h"

namespace kafw {

namespace {

namespace Records = LogData::Velmar;

// Levels and sublevels of any size: the text is built to fit.
std::string LevelText(std::uint8_t level, std::uint8_t sublevel)
{
    // Example: level 3 with sublevel 2 gives "3.2"; level 3 with sublevel 0 gives "3".
    std::string text = std::to_string(level);
    if (sublevel != 0) {
        text += "." + std::to_string(sublevel);
    }
    return text;
}

std::string LevelText(std::uint8_t level, std::string const& sublevel)
{
    std::string text = std::to_string(level);
    // Only the exact text "0" drops the dot, so level 4 with "" gives "4." and with "00" gives
    // "4.00".
    if (sublevel != "0") {
        text += "." + sublevel;
    }
    return text;
}

std::uint8_t TitleExitCode(std::uint32_t reason)
{
    // Title exit codes: reason 0 gives 1, reason 4 gives 2, and every other reason, including the
    // framework's 2 and 7, gives 3.
    switch (reason) {
    case ExitReason::eExitReason0: return 1;
    case ExitReason::eExitReason4: return 2;
    default: return 3;
    }
}

std::uint8_t ActivityExitCode(std::uint32_t reason)
{
    // Activity exit codes: reasons 2 and 3 share code 1, 4 gives 4, 7 gives 5, and every other
    // reason gives 3.
    switch (reason) {
    case ExitReason::eExitReason2:
    case ExitReason::eExitReason3: return 1;
    case ExitReason::eExitReason4: return 4;
    case ExitReason::eExitReason7: return 5;
    default: return 3;
    }
}

}  // namespace

// Null until Create. A second Create keeps the first logger and its context stack.
Logger* Logger::sm_pInstance = nullptr;

void Logger::Create()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new Logger();
    }
}

void Logger::Destroy()
{
    // Deleting null does nothing, so Destroy may run twice; the reset pointer lets a later Create
    // build a fresh logger.
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

Logger::Logger() = default;
Logger::~Logger() = default;

void Logger::LogEnter(std::string const& name, EnterData& data)
{
    // The name is pushed before the profile check, so the stack stays paired with LogLeave even
    // when no record is written.
    m_contexts.push_back(name);
    if (name == "Title") {
        if (IsProfileSet()) {
            // Flag() reads only the low byte of the second word, which is where SetFlag stored it.
            Append(Records::CTitleStart(data.number, data.firstText, data.secondText, data.Flag()));
        }
    } else if (name == "Activity") {
        if (IsProfileSet()) {
            // For "Activity" the second word is read back as a text pointer, so the caller must
            // have filled it with SetText.
            Append(Records::CActivityStart(data.Text(), data.firstText, data.secondText));
        }
    }
}

void Logger::LogLeave(std::string const& name, LeaveData& data)
{
    // An unmatched leave finds nothing to pop.
    if (!m_contexts.empty()) {
        m_contexts.pop_back();
    }
    if (name == "Title") {
        Append(Records::CTitleExit(TitleExitCode(data.exitReason)));
    } else if (name == "Activity") {
        Append(Records::CActivityExit(data.value, ActivityExitCode(data.exitReason)));
    }
}

void Logger::LogAnswer(std::uint32_t questionId, std::string question, std::string answer, bool correct)
{
    if (correct) {
        Append(Records::CCorrectAnswer(questionId, question.c_str(), answer.c_str()));
    } else {
        Append(Records::CWrongAnswer(questionId, question.c_str(), answer.c_str()));
    }
}

void Logger::LogHint(std::uint32_t questionId, std::string text)
{
    Append(Records::CHintRequest(questionId, text.c_str()));
}

void Logger::LogTutorialStart(std::string tutorial)
{
    Append(Records::CTutorialStart(tutorial.c_str()));
}

void Logger::LogBadge(std::uint32_t id)
{
    // Example: id 65537 is logged as 1.
    Append(Records::CAchievementEarned(static_cast<std::uint16_t>(id)));
}

void Logger::LogLevelUp(std::uint8_t level, std::uint8_t sublevel)
{
    Append(Records::CLevelUp(LevelText(level, sublevel).c_str()));
}

void Logger::LogLevelDown(std::uint8_t level, std::uint8_t sublevel)
{
    Append(Records::CLevelDown(LevelText(level, sublevel).c_str()));
}

void Logger::LogLevelUp(std::uint8_t level, std::string const& sublevel)
{
    Append(Records::CLevelUp(LevelText(level, sublevel).c_str()));
}

void Logger::LogLevelDown(std::uint8_t level, std::string const& sublevel)
{
    Append(Records::CLevelDown(LevelText(level, sublevel).c_str()));
}

void Logger::LogCYOStart(std::string id, std::string level)
{
    ka::AutomationPrintf("Logging CCyoStart ID:%s Level:%s", id.c_str(), level.c_str());
    Append(Records::CCyoStart(id.c_str(), level.c_str()));
}

void Logger::LogCYOExit(std::string id, std::string level)
{
    ka::AutomationPrintf("Logging LogCYOExit ID:%s Level:%s", id.c_str(), level.c_str());
    Append(Records::CCyoExit(id.c_str(), level.c_str()));
}

void Logger::LogPause() {}
void Logger::LogResume() {}
void Logger::LogPowerStatus(std::string) {}
void Logger::LogDebug(DebugData) {}
void Logger::LogError(ErrorData) {}

}  // namespace kafw
