// Whole-file reading: a file into one block of exactly its size, and its
// size alone. Paths are full paths (typically a PathRegistry::FindFile result).
#pragma once

#include <cstdint>
#include <string>

namespace ka {

class Loader {
public:
    // A new block holding the whole file (no terminating zero), released with
    // UnloadFile; its size goes through size when given. A file that does not
    // open, cannot be measured or is not read whole gives null and size 0, with
    // a debug line: callers treat it like a file that was not found. An empty
    // file gives a valid block of size 0.
    static void* LoadFile(std::string const& path, std::uint32_t* size);
    // Releases a LoadFile block; null is ignored.
    static void UnloadFile(void* block);
    // The file's size in bytes; 0 when it does not open or cannot be measured.
    static std::int32_t GetFileSize(std::string const& path);
};

}  // namespace ka
