#include "widget/Src/MediaCenter/StorePath.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace StorePath {

namespace {

namespace fs = std::filesystem;

// Absolute, with no zero byte (the system would see a name only up to it).
bool IsUsable(std::string const& path)
{
    return !path.empty() && path[0] == '/' && path.find('\0') == std::string::npos;
}

// A path relative to a folder, or empty when it lies elsewhere.
fs::path Below(fs::path const& path, fs::path const& folder)
{
    fs::path const relative = path.lexically_relative(folder);
    return relative.empty() || *relative.begin() == ".." ? fs::path() : relative;
}

// Parts of a relative path ("." for the folder itself), or -1 for none.
int PartsOf(fs::path const& relative)
{
    if (relative.empty()) {
        return -1;
    }
    return relative == "." ? 0 : static_cast<int>(std::distance(relative.begin(), relative.end()));
}

// Where path lies below folder as written (normalised), empty when it does not.
fs::path WrittenBelow(std::string const& path, std::string const& folder)
{
    if (!IsUsable(path) || !IsUsable(folder)) {
        return fs::path();
    }
    return Below(fs::path(WithoutTrailingSeparators(path)).lexically_normal(),
                 fs::path(WithoutTrailingSeparators(folder)).lexically_normal());
}

}  // namespace

std::string Place(std::string const& path)
{
    if (!IsUsable(path)) {
        return std::string();
    }
    // Resolved from the path as written: "link/.." leads where the link's target lies.
    std::error_code error;
    fs::path const real = fs::weakly_canonical(fs::path(WithoutTrailingSeparators(path)), error);
    return error ? std::string() : WithoutTrailingSeparators(real.string());
}

int PartsBelowPlace(std::string const& place, std::string const& folderPlace)
{
    if (!IsUsable(place) || !IsUsable(folderPlace)) {
        return -1;
    }
    return PartsOf(Below(fs::path(place), fs::path(folderPlace)));
}

std::string WithoutTrailingSeparators(std::string path)
{
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

int PartsBelow(std::string const& path, std::string const& folder)
{
    fs::path const written = WrittenBelow(path, folder);
    if (written.empty()) {
        return -1;
    }
    int const resolved = PartsBelowResolved(path, folder);
    return resolved < 0 ? -1 : std::min(PartsOf(written), resolved);
}

int PartsBelowResolved(std::string const& path, std::string const& folder)
{
    return PartsBelowPlace(Place(path), Place(folder));
}

std::string FolderNamedBelow(std::string const& path, std::string const& root)
{
    fs::path const written = WrittenBelow(path, root);
    return PartsOf(written) < 2 ? std::string() : written.begin()->string();
}

bool IsFileInExistingFolder(std::string const& path)
{
    if (!IsUsable(path)) {
        return false;
    }
    std::error_code error;
    return fs::is_directory(fs::path(path).parent_path(), error) && !fs::is_directory(path, error);
}

bool IsWaveName(std::string const& path)
{
    static char const kExtension[] = ".wav";
    std::size_t const length = sizeof kExtension - 1;
    if (path.size() < length) {
        return false;
    }
    return std::equal(path.end() - length, path.end(), kExtension, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace StorePath
