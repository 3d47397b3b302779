#include "widget/Src/MediaCenter/StorePath.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace StorePath {

namespace {

namespace fs = std::filesystem;

// Parts of path below root, or -1 when it lies elsewhere.
int PartsOf(fs::path const& path, fs::path const& root)
{
    fs::path const relative = path.lexically_relative(root);
    if (relative.empty()) {
        return -1;
    }
    if (relative == ".") {
        return 0;
    }
    if (*relative.begin() == "..") {
        return -1;
    }
    return static_cast<int>(std::distance(relative.begin(), relative.end()));
}

// The first part of path below root when it lies strictly below a folder of it.
fs::path FirstPartOf(fs::path const& path, fs::path const& root)
{
    return PartsOf(path, root) >= 2 ? *path.lexically_relative(root).begin() : fs::path();
}

// Absolute, with no zero byte (the system would see a name only up to it).
bool IsUsable(std::string const& path)
{
    return !path.empty() && path[0] == '/' && path.find('\0') == std::string::npos;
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
    if (!IsUsable(path) || !IsUsable(folder)) {
        return -1;
    }
    fs::path const written(WithoutTrailingSeparators(path));
    fs::path const writtenFolder(WithoutTrailingSeparators(folder));
    int const lexical = PartsOf(written.lexically_normal(), writtenFolder.lexically_normal());
    if (lexical < 0) {
        return -1;
    }
    // Resolved from the path as written: "link/.." leads where the link's target lies.
    std::error_code error;
    fs::path const real = fs::weakly_canonical(written, error);
    if (error) {
        return -1;
    }
    fs::path const realFolder = fs::weakly_canonical(writtenFolder, error);
    if (error) {
        return -1;
    }
    int const resolved = PartsOf(real, realFolder);
    return resolved < 0 ? -1 : std::min(lexical, resolved);
}

std::string FolderBelow(std::string const& path, std::string const& root)
{
    if (!IsUsable(path) || !IsUsable(root)) {
        return std::string();
    }
    fs::path const written(WithoutTrailingSeparators(path));
    fs::path const writtenRoot(WithoutTrailingSeparators(root));
    fs::path const lexical = FirstPartOf(written.lexically_normal(), writtenRoot.lexically_normal());
    if (lexical.empty()) {
        return std::string();
    }
    std::error_code error;
    fs::path const real = fs::weakly_canonical(written, error);
    if (error) {
        return std::string();
    }
    fs::path const realRoot = fs::weakly_canonical(writtenRoot, error);
    if (error) {
        return std::string();
    }
    return FirstPartOf(real, realRoot) == lexical ? lexical.string() : std::string();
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
