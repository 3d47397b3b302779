// Learning-log and player-profile parts of the control interface.
#include "platform/control/PlatformControl.h"

#include "platform/DebugMPI.h"
#include "platform/internal/LogLine.h"
#include "platform/internal/PlatformState.h"
#include "platform/internal/ProfileFile.h"

#include <cstdio>
#include <fstream>

namespace PlatformControl {

void SetProfileSet(bool set)
{
    std::lock_guard<std::mutex> lock(PlatformState::Mutex());
    PlatformState::Get().profileSet = set;
}

namespace {

std::vector<LogRecord> ReadLog(std::string const& path)
{
    std::vector<LogRecord> records;
    // A missing or unopenable file leaves the stream failed, so the loop never runs and the result
    // is empty.
    std::ifstream file(path, std::ios::binary);
    std::string line;
    std::size_t lineNumber = 0;
    while (std::getline(file, line)) {
        // The count includes skipped lines and starts at 1, so the debug message names the line's
        // real position in the file.
        ++lineNumber;
        LogRecord record;
        // A line that does not decode is reported and dropped; reading continues with the next
        // line.
        if (!LogLine::Decode(line, record.type, record.fields)) {
            Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CLogFile: %s line %zu unreadable; skipped\n", path.c_str(),
                                                         lineNumber);
            continue;
        }
        records.push_back(record);
    }
    return records;
}

void RemoveLog(std::string const& path)
{
    // An empty path means there is no log location, so nothing is removed. The result of
    // std::remove is ignored, so a missing file is not an error.
    if (!path.empty()) {
        std::remove(path.c_str());
    }
}

}  // namespace

std::vector<LogRecord> GetLearningLog()
{
    return ReadLog(LogLine::LogPath());
}

void ClearLearningLog()
{
    RemoveLog(LogLine::LogPath());
}

std::vector<LogRecord> GetAppManagerLog()
{
    return ReadLog(LogLine::LogPath(LogLine::kAppManagerLogFile));
}

void ClearAppManagerLog()
{
    RemoveLog(LogLine::LogPath(LogLine::kAppManagerLogFile));
}

namespace {

ProfileFile::Data ReadProfile(std::string const& path)
{
    ProfileFile::Data data;
    // With an empty path nothing is read, and a default Data is returned.
    if (!path.empty()) {
        ProfileFile::Read(path, data);
    }
    return data;
}

}  // namespace

void SetPlayerGrade(std::uint32_t player, std::uint32_t grade)
{
    std::string const path = ProfileFile::PathOf(player);
    // This is a read-modify-write, so badges already in the file survive a grade change.
    ProfileFile::Data data = ReadProfile(path);
    data.grade = grade;
    // Without a profile path the new grade is dropped.
    if (!path.empty()) {
        ProfileFile::Write(path, data);
    }
}

std::uint32_t GetPlayerGrade(std::uint32_t player)
{
    return ReadProfile(ProfileFile::PathOf(player)).grade;
}

void SetPlayerBadges(std::uint32_t player, std::vector<std::uint32_t> const& badges)
{
    std::string const path = ProfileFile::PathOf(player);
    // Same pattern as SetPlayerGrade, here keeping the stored grade.
    ProfileFile::Data data = ReadProfile(path);
    data.badges = badges;
    if (!path.empty()) {
        ProfileFile::Write(path, data);
    }
}

std::vector<std::uint32_t> GetPlayerBadges(std::uint32_t player)
{
    return ReadProfile(ProfileFile::PathOf(player)).badges;
}

}  // namespace PlatformControl
