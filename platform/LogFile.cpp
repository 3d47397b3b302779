/*
 * Appends learning-log records as single lines to one log file, shared through Instance. Append
 * resolves the path, encodes the record's type and fields with LogLine::Encode, and writes while
 * holding a process-wide mutex. Failures are reported on the debug channel and returned as false.
 */
#include "platform/LogFile.h"

#include "platform/DebugMPI.h"
#include "platform/LogData.h"
#include "platform/internal/LogLine.h"
#include "platform/internal/PathText.h"
#include "platform/internal/PlatformState.h"

#include <cstdio>
#include <mutex>

namespace {

void Report(char const* what, std::string const& detail)
{
    Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CLogFile: %s %s\n", what, detail.c_str());
}

// One writer at a time, so that lines never interleave.
std::mutex& AppendMutex()
{
    static std::mutex mutex;
    return mutex;
}

}  // namespace

CLogFile::CLogFile(char const* fileName) : m_pFileName(fileName) {}

CLogFile* CLogFile::Instance()
{
    // The log is constructed on the first call, which C++ makes thread-safe, and later calls
    // return the same object.
    static CLogFile s_logFile(LogLine::kLearningLogFile);
    return &s_logFile;
}

bool CLogFile::IsProfileSet() const
{
    std::lock_guard<std::mutex> lock(PlatformState::Mutex());
    // The flag is read under the platform state's mutex.
    return PlatformState::Get().profileSet;
}

bool CLogFile::Append(CLogData const& record)
{
    std::string const path = LogLine::LogPath(m_pFileName);
    if (path.empty()) {
        Report("no device root set; record dropped:", record.GetType());
        return false;
    }
    // Encoding happens before the lock is taken, so only the file write is serialized.
    std::string const line = LogLine::Encode(record.GetType(), record.GetFields());
    std::lock_guard<std::mutex> lock(AppendMutex());
    // AppendText returns null on success. Otherwise it returns a message, which is reported
    // together with the path.
    if (char const* const failure = PathText::AppendText(path, line)) {
        Report(failure, path);
        return false;
    }
    return true;
}
