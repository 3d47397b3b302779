/*
 * Reads and writes the curriculum content file as a key-value text file. Read goes through
 * KeyValueFile into a string map, then checks Completion and Count, the optional ID and one Value,
 * optional Audio and optional Status per entry; data changes only on success. Write builds the
 * same keys, refuses text KeyValueFile could not give back unchanged, makes the folder and writes
 * the map. Problems go out as debug lines.
 */
#include "platform/internal/CyoFile.h"

#include "platform/DebugMPI.h"
#include "platform/internal/KeyValueFile.h"
#include "platform/internal/PathText.h"
#include "platform/internal/PlatformState.h"

#include <cerrno>
#include <map>

namespace CyoFile {

namespace {

void Report(std::string const& path, char const* what, std::size_t line)
{
    Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CCyo: %s: %s (line %zu); no content\n", path.c_str(), what,
                                                 line);
}

// A text KeyValueFile gives back unchanged: no line break or NUL, no blank at either end.
bool Storable(std::string const& text)
{
    // The three-byte string constructor is needed so the NUL is part of the set searched; a plain
    // literal would end at it.
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos && KeyValueFile::Trim(text) == text;
}

// Entry i's key for a field.
std::string Key(char const* field, std::uint32_t index)
{
    // For example Key("Status", 2) gives "Status2"; keys are numbered from 0.
    return field + std::to_string(index);
}

}  // namespace

std::string PathOf(std::int32_t type)
{
    // The root is read under the shared state's lock, since the control interface may set it from
    // another thread.
    std::lock_guard<std::mutex> lock(PlatformState::Mutex());
    std::string const& root = PlatformState::Get().root;
    return root.empty() ? std::string() : root + "/Curriculum/Cyo" + std::to_string(type) + ".txt";
}

bool Read(std::string const& path, Data& data)
{
    // Cleared first, so every false return leaves data empty rather than half filled.
    data = Data();
    std::map<std::string, std::string> values;
    KeyValueFile::Problem problem;
    switch (KeyValueFile::Read(path, values, problem)) {
    case KeyValueFile::Result::Missing:
        return false;
    case KeyValueFile::Result::Malformed:
        Report(path, problem.what, problem.line);
        return false;
    case KeyValueFile::Result::Read:
        break;
    }
    auto const number = [&values](std::string const& key, std::uint32_t& value) {
        auto const found = values.find(key);
        return found != values.end() && KeyValueFile::ParseU32(found->second, value);
    };
    Data read;
    std::uint32_t count = 0;
    if (!number("Completion", read.completion) || !number("Count", count)) {
        Report(path, "Completion or Count missing or not a decimal number", 0);
        return false;
    }
    if (count > kMaxEntries) {
        Report(path, "Count above 4096", 0);
        return false;
    }
    // ID is optional; operator[] on the local map gives an empty string when it is absent.
    read.id = values["ID"];
    read.entries.resize(count);
    // With Count 3, Value0 to Value2 must exist; keys at 3 or above are ignored.
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry& entry = read.entries[i];
        auto const value = values.find(Key("Value", i));
        if (value == values.end()) {
            Report(path, "an entry below Count has no Value", 0);
            return false;
        }
        entry.value = value->second;
        // A missing Audio gives an empty string.
        entry.audio = values[Key("Audio", i)];
        std::uint32_t status = 0;
        // A missing Status counts as 0; a present one must parse and fit an int32_t, so
        // "2147483648" is refused.
        if (values.count(Key("Status", i)) != 0 && (!number(Key("Status", i), status) || status > 0x7FFFFFFFu)) {
            Report(path, "a Status is not a decimal number of 0 .. 2147483647", 0);
            return false;
        }
        entry.status = static_cast<std::int32_t>(status);
    }
    data = read;
    return true;
}

bool Write(std::string const& path, Data const& data)
{
    std::map<std::string, std::string> values = {{"Completion", std::to_string(data.completion)},
                                                 {"Count", std::to_string(data.entries.size())}};
    // Storability is gathered over all fields so that nothing is written unless every one passes.
    bool storable = Storable(data.id) && data.entries.size() <= kMaxEntries;
    // An empty ID is left out, which Read takes back as empty.
    if (!data.id.empty()) {
        values["ID"] = data.id;
    }
    for (std::uint32_t i = 0; i < data.entries.size(); ++i) {
        Entry const& entry = data.entries[i];
        // Negative statuses are refused because Read only accepts 0 and above.
        storable = storable && Storable(entry.value) && Storable(entry.audio) && entry.status >= 0;
        values[Key("Value", i)] = entry.value;
        values[Key("Audio", i)] = entry.audio;
        values[Key("Status", i)] = std::to_string(entry.status);
    }
    if (!storable) {
        Zendrak::Ostral::CDebugMPI(0x400).DebugOut(
            1, "CCyo: %s: a text with a line break, NUL or outer blank, a negative status or too many entries\n",
            path.c_str());
        return false;
    }
    PathText::MakeFolders(path.substr(0, path.rfind('/')));
    if (!KeyValueFile::Write(path, values)) {
        Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CCyo: cannot write %s (errno %d)\n", path.c_str(), errno);
        return false;
    }
    return true;
}

}  // namespace CyoFile
