// Where a path given to the media store leads. Names come back from record
// files and from callers, so the questions here look at the whole path, as
// written and with every link resolved: the store's deletions and moves and
// the recorder's destinations ask them of the path they finally touch.
#pragma once

#include <string>

namespace StorePath {

// How many name parts path lies below folder: 0 for folder itself, -1 when it
// is not inside it (as written or resolved), is relative, empty or holds a
// zero byte. Trailing separators do not count.
int PartsBelow(std::string const& path, std::string const& folder);

// path lies strictly inside folder.
inline bool IsInsideFolder(std::string const& path, std::string const& folder)
{
    return PartsBelow(path, folder) > 0;
}

// As PartsBelow, with links resolved only: where path leads below where
// folder leads.
int PartsBelowResolved(std::string const& path, std::string const& folder);

// Where path leads, every link resolved (a part that does not exist yet
// taken as written); empty when it is unusable or cannot be resolved.
std::string Place(std::string const& path);

// As PartsBelow for two places already resolved (from Place): a comparison
// of their names only.
int PartsBelowPlace(std::string const& place, std::string const& folderPlace);

// path without its trailing separators (a lone "/" stays).
std::string WithoutTrailingSeparators(std::string path);

// The name of the folder of root that path lies in as written (normalised),
// when path lies below that folder; empty otherwise.
std::string FolderNamedBelow(std::string const& path, std::string const& root);

// An absolute path that names no folder, in a folder that exists (links followed).
bool IsFileInExistingFolder(std::string const& path);

// A WAVE file's name: ".wav" in any case, not ending in a separator.
bool IsWaveName(std::string const& path);

}  // namespace StorePath
