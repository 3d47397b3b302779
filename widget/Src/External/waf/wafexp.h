// Reader of WAF archives: named entries stored as chains of zlib-compressed
// 64 KiB blocks, read with random access one block at a time. Positions and
// sizes are signed 32-bit, as on the device.
#pragma once

#include <cstdint>
#include <cstdio>

struct waf_entry;

struct waf_archive {
    std::FILE* stream;
    std::int32_t count;
    waf_entry** entries;  // count records, in file order
};

struct waf_file;

// Null when the file or its header and entry table cannot be read in full
// or hold a value out of range. offset: where the archive starts in the file.
waf_archive* waf_archive_open(char const* filename, int offset);
void waf_archive_close(waf_archive* archive);

// Null when no entry has that name.
waf_file* waf_open(waf_archive* archive, char const* name);
void waf_close(waf_file* file);

// Bytes copied (fewer than size only at the end of the entry's data); -1 on
// a null file or a block that cannot be loaded.
std::int32_t waf_read(waf_file* file, void* buffer, std::int32_t size);
// whence 0 from the start, 1 from the position, 2 from the size; -1 for another whence.
std::int32_t waf_seek(waf_file* file, std::int32_t offset, std::int32_t whence);
// 0, or -1 when the way to the block is broken; a position past the size goes to the size.
std::int32_t waf_seekabs(waf_file* file, std::int32_t position);
std::int32_t waf_size(waf_file const* file);
std::int32_t waf_tell(waf_file const* file);

// h = h * 131 + byte, top bit cleared.
std::int32_t waf_strhash(char const* name);
