/*
 * Default Archive bodies: Initialize and Destroy do nothing, and the file queries use stat or an
 * open for reading.
 */
#include "widget/Src/MediaCenter/Archive.h"

#include "widget/Src/File/File.h"

#include <sys/stat.h>

#include <cstdio>

Archive::Archive() : mPlayerId(0) {}

Archive::~Archive() = default;

void Archive::Initialize(int) {}

void Archive::Destroy() {}

int Archive::GetFileSize(std::string const& path) const
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        // An empty file also gives 0, so 0 alone does not mark a missing file.
        return 0;
    }
    return static_cast<int>(info.st_size);
}

bool Archive::IsFileExist(std::string const& path) const
{
    // A file that exists but cannot be opened for reading counts as absent.
    File file(path.c_str(), "rb");
    return file.isOpened();
}

bool Archive::IsFileInDirectory(std::string const& name, std::string folder) const
{
    std::FILE* file = std::fopen((folder + name).c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}
