/*
 * Reads and writes a player's profile file of key-value lines through KeyValueFile, keeping a
 * grade and a list of badge ids. PathOf places the file under the device root. Read parses each
 * value as its line is read and copies the result out only when the whole file passes, so a bad
 * file leaves a fresh profile. Write joins the badges back into one space-separated line and
 * rewrites the file.
 */
#include "platform/internal/ProfileFile.h"

#include "platform/DebugMPI.h"
#include "platform/internal/KeyValueFile.h"
#include "platform/internal/PathText.h"
#include "platform/internal/PlatformState.h"

#include <algorithm>
#include <cerrno>
#include <map>

namespace ProfileFile {

namespace {

void Report(char const* what, std::string const& path, std::size_t line)
{
    Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CPlayerProfile: %s: %s (line %zu); using a fresh profile\n",
                                                 path.c_str(), what, line);
}

using KeyValueFile::ParseU32;

// Ids separated by single spaces; an empty text is no badge.
bool ParseBadges(std::string const& text, std::vector<std::uint32_t>& badges)
{
    // Cleared first, so the list holds only this text's ids.
    badges.clear();
    if (text.empty()) {
        return true;
    }
    std::string::size_type start = 0;
    while (start <= text.size()) {
        std::string::size_type end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::uint32_t id = 0;
        if (!ParseU32(text.substr(start, end - start), id)) {
            return false;
        }
        // A repeated id is kept once, at its first place: "3 7 3" gives {3, 7}.
        if (std::find(badges.begin(), badges.end(), id) == badges.end()) {
            badges.push_back(id);
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string PathOf(std::uint32_t player)
{
    // The root is read under the platform mutex because other threads may change the device state.
    std::lock_guard<std::mutex> lock(PlatformState::Mutex());
    std::string const& root = PlatformState::Get().root;
    return root.empty() ? std::string() : root + "/Profiles/Player" + std::to_string(player) + ".txt";
}

bool Read(std::string const& path, Data& data)
{
    // Reset first, so a missing file and every false return leave a fresh profile.
    data = Data();
    std::map<std::string, std::string> values;
    Data read;
    // Parses Grade and Badges into the local copy as their lines are read; that copy reaches data
    // only after the whole file has been read.
    auto const check = [&read](std::string const& key, std::string const& value) -> char const* {
        if (key == "Grade" && !ParseU32(value, read.grade)) {
            return "Grade is not a 32-bit decimal number";
        }
        if (key == "Badges" && !ParseBadges(value, read.badges)) {
            return "Badges are not decimal ids separated by spaces";
        }
        return nullptr;
    };
    KeyValueFile::Problem problem;
    // The check's message and the line where it failed come back in problem, which Report passes
    // on to the debug output.
    switch (KeyValueFile::Read(path, values, problem, check)) {
    case KeyValueFile::Result::Missing:
        return true;
    case KeyValueFile::Result::Malformed:
        Report(problem.what, path, problem.line);
        return false;
    case KeyValueFile::Result::Read:
        break;
    }
    data = read;
    return true;
}

bool Write(std::string const& path, Data const& data)
{
    std::string badges;
    for (std::uint32_t const id : data.badges) {
        // Ids are joined with single spaces and no space at either end, the form ParseBadges reads
        // back.
        badges += (badges.empty() ? "" : " ") + std::to_string(id);
    }
    std::map<std::string, std::string> const values = {{"Grade", std::to_string(data.grade)}, {"Badges", badges}};
    // Makes the folder named by the text before the last slash, so the profile's folder exists
    // before the write.
    PathText::MakeFolders(path.substr(0, path.rfind('/')));
    if (!KeyValueFile::Write(path, values)) {
        Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CPlayerProfile: cannot write %s (errno %d)\n", path.c_str(),
                                                     errno);
        return false;
    }
    return true;
}

}  // namespace ProfileFile
