/*
 * Reads and writes whole key=value files. Read parses line by line into a temporary map and hands
 * it over only when every line has passed. Write produces the same format through an atomically
 * replaced file, so a failed write leaves the old file in place. Fail fills in the Problem and
 * yields Malformed in one step.
 */
#include "platform/internal/KeyValueFile.h"

#include "platform/AtomicFile.h"

#include <cstdio>
#include <cstdlib>

namespace KeyValueFile {

namespace {

const std::size_t kMaxFileBytes = 64 * 1024;

Result Fail(Problem& problem, char const* what, std::size_t line)
{
    problem.what = what;
    problem.line = line;
    return Result::Malformed;
}

}  // namespace

bool ParseU32(std::string const& text, std::uint32_t& value)
{
    // Ten digits cover the largest value. "4294967296" passes this test but fails the range check
    // below, and 11 digits fail even with leading zeros.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    unsigned long long const parsed = std::strtoull(text.c_str(), nullptr, 10);
    if (parsed > 0xFFFFFFFFull) {
        return false;
    }
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

std::string Trim(std::string const& text)
{
    std::string::size_type const first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    std::string::size_type const last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

Result Read(std::string const& path, std::map<std::string, std::string>& values, Problem& problem,
            EntryCheck const& check)
{
    FILE* const file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return Result::Missing;
    }
    std::string text;
    char buffer[4096];
    std::size_t got;
    // Reading stops once more than 64 KiB is held, so an oversized file is detected after at most
    // one extra buffer rather than being read whole.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() <= kMaxFileBytes) {
        text.append(buffer, got);
    }
    std::fclose(file);
    if (text.size() > kMaxFileBytes) {
        return Fail(problem, "file larger than 64 KiB", 0);
    }
    std::map<std::string, std::string> read;
    std::size_t lineNumber = 0;
    std::string::size_type start = 0;
    while (start < text.size()) {
        // A line ends at "\n", "\r\n" or a lone "\r": none of them is part of
        // a value, which could not be written back otherwise.
        std::string::size_type end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string const line = text.substr(start, end - start);
        // Skips two characters only for CR LF; a lone CR or LF skips one. A final line feed leaves
        // start at the end of the text, so no empty last line is counted.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++lineNumber;
        if (line.find('\0') != std::string::npos) {
            return Fail(problem, "NUL byte", lineNumber);
        }
        std::string const trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') {
            continue;
        }
        std::string::size_type const equals = trimmed.find('=');
        if (equals == std::string::npos) {
            return Fail(problem, "line without '='", lineNumber);
        }
        std::string const key = Trim(trimmed.substr(0, equals));
        if (key.empty()) {
            return Fail(problem, "empty key", lineNumber);
        }
        std::string const value = Trim(trimmed.substr(equals + 1));
        // An empty check accepts every entry.
        char const* const fault = check ? check(key, value) : nullptr;
        if (fault != nullptr) {
            return Fail(problem, fault, lineNumber);
        }
        // A later line with the same key overwrites the earlier value.
        read[key] = value;
    }
    // Swapping only here leaves values untouched on every failure path.
    values.swap(read);
    return Result::Read;
}

bool Write(std::string const& path, std::map<std::string, std::string> const& values)
{
    FILE* const file = fopenAtomic(path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    bool written = true;
    for (auto const& entry : values) {
        // Once one line fails, no further lines are written.
        written = written && std::fprintf(file, "%s=%s\n", entry.first.c_str(), entry.second.c_str()) > 0;
    }
    if (!written) {
        fabandonAtomic(file);
        return false;
    }
    return fcloseAtomic(file) == 0;
}

}  // namespace KeyValueFile
