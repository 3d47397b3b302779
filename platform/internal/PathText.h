// Internal to the stand-in: small path helpers for the file services.
#pragma once

#include <string>

namespace PathText {

// folder + "/" + name, without doubling a separator folder already ends in.
std::string Join(std::string const& folder, std::string const& name);
// True for a relative path that stays below the folder it is joined to: not
// absolute, no ".." component, no NUL. An empty text is safe.
bool IsSafeRelative(std::string const& path);
// True when path names a regular file (after links).
bool IsFile(std::string const& path);
// Creates path and its missing parents; true when it is a folder afterwards.
bool MakeFolders(std::string const& path);
// Appends text to the file at path, making its folder: null when written,
// else what failed ("cannot open", "cannot write").
char const* AppendText(std::string const& path, std::string const& text);

}  // namespace PathText
