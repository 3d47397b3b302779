/*
 * Wraps the C stdio calls so that a null stream or buffer gives a failure value instead of
 * reaching the C library. File existence and the build stamp are answered through stat.
 */
#include "engine/core/FileSystem.h"

#include "engine/core/PathRegistry.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <ctime>

namespace ka {

FILE* FileSystem::FileOpen(std::string const& name, char const* mode)
{
    if (mode == nullptr) {
        return nullptr;
    }
    return std::fopen(name.c_str(), mode);
}

int FileSystem::FileClose(FILE* file)
{
    return file != nullptr ? std::fclose(file) : EOF;
}

std::uint32_t FileSystem::FileRead(void* buffer, std::uint32_t size, std::uint32_t count, FILE* file)
{
    if (file == nullptr || buffer == nullptr) {
        return 0;
    }
    return static_cast<std::uint32_t>(std::fread(buffer, size, count, file));
}

std::uint32_t FileSystem::FileWrite(void* buffer, std::uint32_t size, std::uint32_t count, FILE* file)
{
    if (file == nullptr || buffer == nullptr) {
        return 0;
    }
    return static_cast<std::uint32_t>(std::fwrite(buffer, size, count, file));
}

int FileSystem::FileError(FILE* file)
{
    return file != nullptr ? std::ferror(file) : 1;
}

std::int32_t FileSystem::FileTell(FILE* file)
{
    if (file == nullptr) {
        return -1;
    }
    long const position = std::ftell(file);
    // ftell's long may exceed what the 32-bit result holds, so such positions report -1, as a
    // failure does.
    return (position < 0 || position > INT32_MAX) ? -1 : static_cast<std::int32_t>(position);
}

int FileSystem::FileSeek(FILE* file, std::int32_t offset, int whence)
{
    return file != nullptr ? std::fseek(file, offset, whence) : -1;
}

void FileSystem::FileRewind(FILE* file)
{
    if (file != nullptr) {
        std::rewind(file);
    }
}

bool FileSystem::FileExists(char const* path)
{
    struct stat info;
    // The null check comes first, so stat never sees a null path.
    return path != nullptr && ::stat(path, &info) == 0;
}

void FileSystem::GetBuildTimestamp(char* buffer, int size)
{
    if (buffer == nullptr || size <= 0) {
        return;
    }
    struct stat info;
    char const* text = nullptr;
    if (PathRegistry::sm_pInstance != nullptr) {
        // The stamp is the modification time of App.so in the application folder; without a
        // registry there is no folder to look in.
        std::string const library = PathRegistry::sm_pInstance->GetAppPath() + "/App.so";
        if (::stat(library.c_str(), &info) == 0) {
            // ctime_r needs at least 26 bytes.
            char stamp[32];
            time_t const modified = info.st_mtime;
            text = ::ctime_r(&modified, stamp);
            char weekday[16];
            char month[16];
            int day = 0;
            int hour = 0;
            int minute = 0;
            int second = 0;
            int year = 0;
            // ctime_r gives weekday, month, day, time and year separated by spaces. All seven
            // fields must parse before the month-first form is written, and the weekday is
            // dropped.
            if (text != nullptr && std::sscanf(text, "%15s %15s %d %d:%d:%d %d", weekday, month, &day, &hour, &minute,
                                               &second, &year) == 7) {
                std::snprintf(buffer, static_cast<std::size_t>(size), "%s %d %d %02d:%02d:%02d", month, day, year,
                              hour, minute, second);
                return;
            }
        }
    }
    // snprintf cuts to size and always terminates, so any positive size is accepted.
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s", "Unknown");
}

void FileSystem::DebugPrintOpenFiles() {}

}  // namespace ka
