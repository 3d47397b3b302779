// Singleton that reports the child's learning events to the platform's
// learning log: one record per event. It keeps a stack of the contexts
// entered ("Title", "Game", "Area", "Activity") only to pair each LogEnter
// with its LogLeave. Start records are written only while a player profile
// is set; every other record whenever it is asked for. Main thread only.
#pragma once

#include "framework/app/Logger_pf.h"
#include "framework/app/LoggerData.h"

#include <cstdint>
#include <list>
#include <string>

namespace kafw {

class Logger : public Logger_pf {
public:
    static Logger* sm_pInstance;  // null before Create and after Destroy

    // Creates the logger unless one exists.
    static void Create();
    // Deletes the logger, if any.
    static void Destroy();

    virtual ~Logger();
    Logger(Logger const&) = delete;
    Logger& operator=(Logger const&) = delete;

    // Pushes the name, then writes "Title" or "Activity" start records (with a
    // profile set); other names write nothing.
    void LogEnter(std::string const& name, EnterData& data);
    // Pops the most recent context (whatever the name), then writes the
    // "Title" or "Activity" exit record; other names write nothing.
    void LogLeave(std::string const& name, LeaveData& data);

    void LogAnswer(std::uint32_t questionId, std::string question, std::string answer, bool correct);
    void LogHint(std::uint32_t questionId, std::string text);
    void LogTutorialStart(std::string tutorial);
    // The id is cut to 16 bits.
    void LogBadge(std::uint32_t id);
    // Level text "<level>", or "<level>.<sublevel>" when the sublevel is not 0.
    void LogLevelUp(std::uint8_t level, std::uint8_t sublevel);
    void LogLevelDown(std::uint8_t level, std::uint8_t sublevel);
    // Level text "<level>", or "<level>.<sublevel>" when the sublevel is not "0".
    void LogLevelUp(std::uint8_t level, std::string const& sublevel);
    void LogLevelDown(std::uint8_t level, std::string const& sublevel);
    // Curriculum-list start and exit; each also prints a line.
    void LogCYOStart(std::string id, std::string level);
    void LogCYOExit(std::string id, std::string level);

    // Accepted and ignored.
    void LogPause();
    void LogResume();
    void LogPowerStatus(std::string status);
    void LogDebug(DebugData data);
    void LogError(ErrorData data);

    // The contexts entered and not yet left, most recent last.
    std::list<std::string> const& GetContexts() const { return m_contexts; }

private:
    Logger();

    std::list<std::string> m_contexts;
};

}  // namespace kafw
