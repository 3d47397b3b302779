// Internal to the stand-in: the learning log's file and its line format
// (described in platform/LogFile.h).
#pragma once

#include <string>
#include <vector>

namespace LogLine {

// "<root>/Log/LearningLog.txt", or empty while no device root is set.
std::string LogPath();

// type and fields escaped and joined by tabs, with the final line feed.
std::string Encode(std::string const& type, std::vector<std::string> const& fields);
// The reverse of Encode for one line without its line feed: false for an
// empty line or an unknown or unfinished escape.
bool Decode(std::string const& line, std::string& type, std::vector<std::string>& fields);

}  // namespace LogLine
