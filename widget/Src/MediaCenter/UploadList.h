// The text of an upload list: resource paths, one a line, each ended by
// "\n". Lists written elsewhere may end their lines with "\r\n"; a line's
// trailing "\r" is never part of the path.
#pragma once

#include <string>

namespace UploadList {

// True when a line of text equals path ("\n" and "\r" both end lines).
bool Contains(std::string const& text, std::string const& path);
// text without the lines equal to path; every other line is kept as it was
// (with its "\r", if any) and ended by "\n".
std::string Without(std::string const& text, std::string const& path);

}  // namespace UploadList
