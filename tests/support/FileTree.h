// Folder helpers for writers of device files (no test framework needed).
#pragma once

#include <string>

namespace testsupport {

// Creates every folder of path (like mkdir -p); true when it exists after.
bool MakeFolders(std::string const& path);
// Removes path and everything below it.
void RemoveTree(std::string const& path);

}  // namespace testsupport
