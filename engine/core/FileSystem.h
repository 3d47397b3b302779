// The platform half of all file access: thin stdio pass-throughs that every
// engine reader and writer goes through, plus existence and the build stamp.
// Streams belong to whoever opened them until FileClose.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace ka {

class FileSystem {
public:
    // fopen of exactly that path (no search); null when it does not open.
    static FILE* FileOpen(std::string const& name, char const* mode);
    // The C library's results; a null stream gives EOF, 0 items, -1 or a
    // non-zero error instead of a crash.
    static int FileClose(FILE* file);
    static std::uint32_t FileRead(void* buffer, std::uint32_t size, std::uint32_t count, FILE* file);
    static std::uint32_t FileWrite(void* buffer, std::uint32_t size, std::uint32_t count, FILE* file);
    static int FileError(FILE* file);
    // Byte position; -1 on failure or past the 32-bit range the device has.
    static std::int32_t FileTell(FILE* file);
    // whence: SEEK_SET, SEEK_CUR or SEEK_END; 0 on success.
    static int FileSeek(FILE* file, std::int32_t offset, int whence);
    static void FileRewind(FILE* file);
    // True when stat succeeds, so a folder counts as well.
    static bool FileExists(char const* path);

    // The title library's modification time as "Mon 12 2011 08:05:09" (month,
    // day, year, time), cut to size bytes with a terminating zero. "Unknown"
    // when the library cannot be examined.
    static void GetBuildTimestamp(char* buffer, int size);
    // Kept for the debug interface; there is nothing to list.
    static void DebugPrintOpenFiles();
};

}  // namespace ka
