/*
 * Keeps the milestone names as the lines of one text file under the device root: Get reads the
 * whole file and Add appends one line. Both hold a file mutex of their own, separate from the
 * platform state mutex, which only guards the lookup of the root. Add does not look for
 * duplicates, and nothing here rewrites or shortens the file.
 */
#include "platform/Milestones.h"

#include "platform/DebugMPI.h"
#include "platform/internal/PathText.h"
#include "platform/internal/PlatformState.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>

namespace {

void Report(char const* what, std::string const& detail)
{
    Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CMilestones: %s %s\n", what, detail.c_str());
}

// Reads the root under the platform mutex and gives an empty path while no root is set, which both
// callers take as "no file".
std::string MilestonesPath()
{
    std::lock_guard<std::mutex> lock(PlatformState::Mutex());
    std::string const& root = PlatformState::Get().root;
    return root.empty() ? std::string() : PathText::Join(root, "Milestones.txt");
}

// Serializes reads and appends within this process, so Get never reads a line that Add is still
// writing.
std::mutex& FileMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Whether the file exists and its last byte is not a line feed.
bool EndsUnfinished(std::string const& path)
{
    FILE* const file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    bool unfinished = false;
    // On an empty file the seek before its start fails, so an empty file counts as finished and
    // Add writes no extra line feed.
    if (std::fseek(file, -1, SEEK_END) == 0) {
        int const last = std::fgetc(file);
        unfinished = last != EOF && last != '\n';
    }
    std::fclose(file);
    return unfinished;
}

}  // namespace

CMilestones* CMilestones::Instance()
{
    static CMilestones s_milestones;
    return &s_milestones;
}

std::vector<std::string> CMilestones::Get() const
{
    std::vector<std::string> names;
    std::string const path = MilestonesPath();
    if (path.empty()) {
        return names;
    }
    std::string text;
    {
        std::lock_guard<std::mutex> lock(FileMutex());
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            return names;
        }
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::size_t start = 0;
    // Splits on line feeds; e.g. "a\r\n\nb" gives "a" and "b", with the carriage return cut and
    // the empty line dropped.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();  // a last line without its line feed still counts
        }
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r') {
            --stop;
        }
        if (stop > start) {
            names.emplace_back(text, start, stop - start);
        }
        start = end + 1;
    }
    return names;
}

bool CMilestones::Add(std::string const& name)
{
    // A line break in the name would turn it into two names on the next Get.
    if (name.empty() || name.find_first_of("\r\n") != std::string::npos) {
        Report("name refused:", name.empty() ? std::string("(empty)") : name);
        return false;
    }
    std::string const path = MilestonesPath();
    if (path.empty()) {
        Report("no device root set; milestone dropped:", name);
        return false;
    }
    // The check of the last byte and the append happen under one lock, so no other Add can append
    // between them.
    std::lock_guard<std::mutex> lock(FileMutex());
    // A last line without its line feed must not swallow the new name.
    std::string const line = (EndsUnfinished(path) ? "\n" : "") + name + "\n";
    // AppendText returns a failure message, or null once the line is written.
    if (char const* const failure = PathText::AppendText(path, line)) {
        Report(failure, path);
        return false;
    }
    return true;
}
