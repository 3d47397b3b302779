/*
 * Small path helpers: joining a folder and a name, testing for a regular file, rejecting paths
 * that are absolute or climb with "..", creating chains of folders, and appending text to a file.
 */
#include "platform/internal/PathText.h"

#include <sys/stat.h>

#include <cstdio>

namespace PathText {

std::string Join(std::string const& folder, std::string const& name)
{
    if (folder.empty()) {
        return name;
    }
    // "a/" with "b" and "a" with "b" both give "a/b".
    if (folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

bool IsFile(std::string const& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsSafeRelative(std::string const& path)
{
    if (!path.empty() && path[0] == '/') {
        return false;
    }
    if (path.find('\0') != std::string::npos) {
        return false;
    }
    std::string::size_type start = 0;
    // Using <= visits the empty segment after a trailing slash, and an empty path passes as one
    // empty segment; "a/../b" is refused, while "a/..b" is allowed.
    while (start <= path.size()) {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (path.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool MakeFolders(std::string const& path)
{
    // Searching from 1 skips a leading slash, so no empty path is passed to mkdir; "a/b/c" makes
    // "a", then "a/b", then "a/b/c". mkdir errors, including for folders that already exist, are
    // ignored, and the final stat decides the result.
    for (std::string::size_type slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0755);
    }
    ::mkdir(path.c_str(), 0755);
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

char const* AppendText(std::string const& path, std::string const& text)
{
    std::size_t const slash = path.rfind('/');
    // slash > 0 keeps a file directly under "/" from asking for an empty folder; a folder that
    // cannot be made shows up as "cannot open".
    if (slash != std::string::npos && slash > 0) {
        MakeFolders(path.substr(0, slash));
    }
    FILE* const file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        return "cannot open";
    }
    bool const written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The file is closed even after a short write; nullptr means success.
    if (std::fclose(file) != 0 || !written) {
        return "cannot write";
    }
    return nullptr;
}

}  // namespace PathText
