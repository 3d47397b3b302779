#include "widget/Src/MediaCenter/StorePath.h"

#include <algorithm>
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
    // The system would see a name only up to a zero byte.
    if (path.empty() || folder.empty() || path.find('\0') != std::string::npos ||
        folder.find('\0') != std::string::npos) {
        return -1;
    }
    fs::path const written(WithoutTrailingSeparators(path));
    fs::path const writtenFolder(WithoutTrailingSeparators(folder));
    if (!written.is_absolute() || !writtenFolder.is_absolute()) {
        return -1;
    }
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

}  // namespace StorePath
