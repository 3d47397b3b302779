// Internal to the stand-in: the learning log's file and its line format
// (described in platform/LogFile.h).
#pragma once

#include <string>
#include <vector>

namespace LogLine {

// The two learning logs' files under "<root>/Log/": the title's and the
// application manager's.
extern char const* const kLearningLogFile;
extern char const* const kAppManagerLogFile;

// "<root>/Log/LearningLog.txt", or empty while no device root is set.
std::string LogPath();
// "<root>/Log/" + fileName, or empty while no device root is set.
std::string LogPath(char const* fileName);

// type and fields escaped and joined by tabs, with the final line feed.
std::string Encode(std::string const& type, std::vector<std::string> const& fields);
// The reverse of Encode for one line without its line feed: false for an
// empty line or an unknown or unfinished escape.
bool Decode(std::string const& line, std::string& type, std::vector<std::string>& fields);

}  // namespace LogLine
