// Internal to the stand-in: small text files of "key=value" lines (meta.inf,
// player profiles). Reading: UTF-8, lines ending in "\n", "\r\n" or "\r",
// spaces and tabs around key and value dropped, empty lines and lines starting
// with '#' skipped, a repeated key keeps its last value. A line without '='
// or with an empty key, a NUL byte or a file over 64 KiB makes the file
// malformed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace KeyValueFile {

enum class Result { Read, Missing, Malformed };

struct Problem {
    char const* what = "";  // e.g. "line without '='"
    std::size_t line = 0;   // 1-based; 0 for the whole file
};

// A check of one entry as it is read: null when the entry is fine, else what
// makes the file malformed.
typedef std::function<char const*(std::string const& key, std::string const& value)> EntryCheck;

// values is filled only when the result is Read; check may be empty.
Result Read(std::string const& path, std::map<std::string, std::string>& values, Problem& problem,
            EntryCheck const& check = EntryCheck());
// Writes one "key=value" line per entry, in key order, replacing the file as a
// whole; false (the old file unchanged) on failure, errno set.
bool Write(std::string const& path, std::map<std::string, std::string> const& values);
// A decimal number of 0 .. 4294967295, digits only; value set only when true.
bool ParseU32(std::string const& text, std::uint32_t& value);
// Spaces and tabs dropped from both ends.
std::string Trim(std::string const& text);

}  // namespace KeyValueFile
