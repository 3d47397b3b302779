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

// Where path lies below folder, as written and with every link resolved.
struct Relative {
    fs::path written;
    fs::path resolved;
};

Relative Both(std::string const& path, std::string const& folder)
{
    Relative relative;
    if (!IsUsable(path) || !IsUsable(folder)) {
        return relative;
    }
    fs::path const written(WithoutTrailingSeparators(path));
    fs::path const writtenFolder(WithoutTrailingSeparators(folder));
    relative.written = Below(written.lexically_normal(), writtenFolder.lexically_normal());
    // Resolved from the path as written: "link/.." leads where the link's target lies.
    std::error_code error;
    fs::path const real = fs::weakly_canonical(written, error);
    if (error) {
        return relative;
    }
    fs::path const realFolder = fs::weakly_canonical(writtenFolder, error);
    if (!error) {
        relative.resolved = Below(real, realFolder);
    }
    return relative;
}

}  // namespace

std::string WithoutTrailingSeparators(std::string path)
{
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

int PartsBelow(std::string const& path, std::string const& folder)
{
    Relative const relative = Both(path, folder);
    if (relative.written.empty() || relative.resolved.empty()) {
        return -1;
    }
    return std::min(PartsOf(relative.written), PartsOf(relative.resolved));
}

std::string FolderBelow(std::string const& path, std::string const& root)
{
    Relative const relative = Both(path, root);
    if (PartsOf(relative.written) < 2 || PartsOf(relative.resolved) < 2 ||
        *relative.written.begin() != *relative.resolved.begin()) {
        return std::string();
    }
    return relative.written.begin()->string();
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
