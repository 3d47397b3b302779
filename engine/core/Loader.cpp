#include "engine/core/Loader.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/FileSystem.h"
#include "engine/core/SCOPEDKAFILE.h"

#include <sys/stat.h>

#include <cstdio>
#include <new>

namespace ka {

namespace {

// The size of an open regular file, which is left at its start; -1 when
// unknown (a folder opens as a stream too, but holds no bytes to load).
std::int32_t MeasureOpenFile(FILE* file)
{
    struct stat info;
    if (::fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    if (FileSystem::FileSeek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    std::int32_t const size = FileSystem::FileTell(file);
    FileSystem::FileRewind(file);
    return size;
}

}  // namespace

void* Loader::LoadFile(std::string const& path, std::uint32_t* size)
{
    if (size != nullptr) {
        *size = 0;
    }
    SCOPEDKAFILE file(FileSystem::FileOpen(path, "rb"));
    if (file.Get() == nullptr) {
        AutomationPrintf("Loader: cannot open %s", path.c_str());
        return nullptr;
    }
    std::int32_t const length = MeasureOpenFile(file.Get());
    if (length < 0) {
        AutomationPrintf("Loader: cannot measure %s", path.c_str());
        return nullptr;
    }
    std::uint32_t const bytes = static_cast<std::uint32_t>(length);
    unsigned char* block = new (std::nothrow) unsigned char[bytes];
    if (block == nullptr) {
        AutomationPrintf("Loader: no memory for %u bytes of %s", bytes, path.c_str());
        return nullptr;
    }
    // A directory or a file that shrank reads short: that is no file.
    if (bytes > 0 && FileSystem::FileRead(block, 1, bytes, file.Get()) != bytes) {
        std::fputs("Reading error\n", stderr);
        AutomationPrintf("Loader: read error in %s (expected %u bytes)", path.c_str(), bytes);
        delete[] block;
        return nullptr;
    }
    if (size != nullptr) {
        *size = bytes;
    }
    return block;
}

void Loader::UnloadFile(void* block)
{
    delete[] static_cast<unsigned char*>(block);
}

std::int32_t Loader::GetFileSize(std::string const& path)
{
    SCOPEDKAFILE file(FileSystem::FileOpen(path, "rb"));
    if (file.Get() == nullptr) {
        return 0;
    }
    std::int32_t const size = MeasureOpenFile(file.Get());
    return size < 0 ? 0 : size;
}

}  // namespace ka
