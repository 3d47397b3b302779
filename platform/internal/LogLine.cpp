/*
 * Builds the log files' paths from the device root, and turns log records into tab-separated lines
 * and back. Encode escapes backslash, tab, line feed and carriage return, so no field text can
 * split a field or a line. Decode undoes exactly those four escapes.
 */
#include "platform/internal/LogLine.h"

#include "platform/internal/PlatformState.h"

namespace LogLine {

char const* const kLearningLogFile = "LearningLog.txt";
char const* const kAppManagerLogFile = "AppManagerLog.txt";

namespace {

void AppendEscaped(std::string& line, std::string const& text)
{
    for (char const c : text) {
        switch (c) {
        case '\\': line += "\\\\"; break;
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += c; break;
        }
    }
}

}  // namespace

std::string LogPath()
{
    return LogPath(kLearningLogFile);
}

std::string LogPath(char const* fileName)
{
    // The root is read and copied while the shared state's mutex is held.
    std::lock_guard<std::mutex> lock(PlatformState::Mutex());
    std::string const& root = PlatformState::Get().root;
    return root.empty() ? std::string() : root + "/Log/" + fileName;
}

std::string Encode(std::string const& type, std::vector<std::string> const& fields)
{
    std::string line;
    AppendEscaped(line, type);
    for (std::string const& field : fields) {
        line += '\t';
        AppendEscaped(line, field);
    }
    line += '\n';
    return line;
}

bool Decode(std::string const& line, std::string& type, std::vector<std::string>& fields)
{
    if (line.empty()) {
        return false;
    }
    // Starting with one empty part makes the text before the first tab the type: A, tab, b, tab
    // gives type A and the fields b and an empty one.
    std::vector<std::string> parts(1);
    for (std::string::size_type i = 0; i < line.size(); ++i) {
        char const c = line[i];
        if (c == '\t') {
            parts.emplace_back();
            continue;
        }
        if (c != '\\') {
            parts.back() += c;
            continue;
        }
        // A backslash as the last character is an unfinished escape.
        if (++i == line.size()) {
            return false;
        }
        switch (line[i]) {
        case '\\': parts.back() += '\\'; break;
        case 't': parts.back() += '\t'; break;
        case 'n': parts.back() += '\n'; break;
        case 'r': parts.back() += '\r'; break;
        default: return false;
        }
    }
    type = parts.front();
    fields.assign(parts.begin() + 1, parts.end());
    return true;
}

}  // namespace LogLine
