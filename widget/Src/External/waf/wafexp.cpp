/*
 * Reads named entries from a WAF archive. The file has a 12-byte header (tag, block size, entry
 * count) at a given offset, followed by an entry table of name, size and first-block offset. Each
 * entry's data is a chain of zlib blocks, each one led by a 4-byte packed length, and a length of
 * 0 ends the chain. A waf_file holds one unpacked block and a table of block offsets that is
 * filled in lazily for seeking. Every open entry shares the archive's stream, so each block load
 * seeks first, and the archive must stay open while its entries are in use.
 */
#include "widget/Src/External/waf/wafexp.h"

#include "widget/Src/Base/ByteOrder.h"
#include "widget/Src/Base/PvAssert.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

const std::int32_t kBlockSize = 65536;
// Packed blocks may be somewhat larger than the 64 KiB they unpack to, which allows for data that
// does not compress.
const std::int32_t kMaxPackedBlock = 69632;  // 0x11000
const std::int32_t kMaxNameLength = 260;
const std::int32_t kHeaderSize = 12;
// The smallest table record is a name-length word, one name byte, a size word and an offset word:
// 13 bytes.
const std::int32_t kSmallestEntryRecord = 4 + 1 + 4 + 4;

enum EBlockLoad { eBlockLoaded = 0, eBlockError = 1, eBlockEnd = 2 };

bool ReadWord(std::FILE* stream, std::int32_t& value)
{
    std::uint8_t bytes[4];
    if (std::fread(bytes, 1, sizeof bytes, stream) != sizeof bytes) {
        return false;
    }
    value = static_cast<std::int32_t>(ReadLE32(bytes));
    return true;
}

std::int64_t FileSize(std::FILE* stream)
{
    // Leaves the stream at its end; the caller seeks to the header afterwards.
    if (std::fseek(stream, 0, SEEK_END) != 0) {
        return -1;
    }
    return std::ftell(stream);
}

}  // namespace

struct waf_entry {
    char name[kMaxNameLength + 1];
    std::int32_t hash;
    std::int32_t size;
    std::int32_t offset;  // of the first block, in the file
};

struct waf_file {
    std::FILE* stream;           // the archive's, shared
    std::int32_t position;       // next byte of the entry to read
    std::int32_t currentBlock;   // file offset of the block in the buffer; -1: none
    std::int32_t nextBlock;      // file offset of the block to load next
    waf_entry const* entry;
    std::uint8_t buffer[kBlockSize];
    std::int32_t bufferPosition;
    std::int32_t bufferValid;
    std::int32_t* table;         // file offset per block; below 1: not known yet
    std::int32_t tableSlots;
};

std::int32_t waf_strhash(char const* name)
{
    PV_ASSERT(name);
    std::uint32_t hash = 0;
    for (unsigned char const* c = reinterpret_cast<unsigned char const*>(name); *c != 0; ++c) {
        // Multiplies by 131 and adds each byte, wrapping in 32 bits. For example, "ab" gives 97 *
        // 131 + 98 = 12805. The result is then masked to 31 bits so it is never negative.
        hash = hash * 131u + *c;
    }
    return static_cast<std::int32_t>(hash & 0x7FFFFFFFu);
}

void waf_archive_close(waf_archive* archive)
{
    if (archive == nullptr) {
        return;
    }
    if (archive->stream != nullptr) {
        std::fclose(archive->stream);
    }
    // Also handles a half-built archive: the entry array is zero-filled when it is allocated, so
    // slots not reached yet are null, and deleting null does nothing.
    if (archive->entries != nullptr) {
        for (std::int32_t i = 0; i < archive->count; ++i) {
            delete archive->entries[i];
        }
        delete[] archive->entries;
    }
    delete archive;
}

waf_archive* waf_archive_open(char const* filename, int offset)
{
    PV_ASSERT(filename);
    PV_ASSERT(offset >= 0);
    waf_archive* archive = new (std::nothrow) waf_archive{nullptr, 0, nullptr};
    if (archive == nullptr) {
        return nullptr;
    }
    archive->stream = std::fopen(filename, "rb");
    std::int64_t const fileSize = archive->stream != nullptr ? FileSize(archive->stream) : -1;
    std::uint8_t header[kHeaderSize];
    if (fileSize < 0 || std::fseek(archive->stream, offset, SEEK_SET) != 0 ||
        std::fread(header, 1, sizeof header, archive->stream) != sizeof header ||
        std::memcmp(header, "waf\0", 4) != 0 || static_cast<std::int32_t>(ReadLE32(header + 4)) != kBlockSize) {
        waf_archive_close(archive);
        return nullptr;
    }
    std::int32_t const count = static_cast<std::int32_t>(ReadLE32(header + 8));
    std::int64_t const tableBytes = fileSize - offset - kHeaderSize;
    // Each entry needs at least 13 bytes, so the count is capped by what remains of the file. For
    // example, 130 bytes after the header allow at most 10 entries.
    if (count < 1 || count > tableBytes / kSmallestEntryRecord) {
        waf_archive_close(archive);
        return nullptr;
    }
    archive->entries = new (std::nothrow) waf_entry*[count]();
    if (archive->entries == nullptr) {
        waf_archive_close(archive);
        return nullptr;
    }
    // The count is set only once the array exists, so close never walks past what was allocated.
    archive->count = count;
    for (std::int32_t i = 0; i < count; ++i) {
        waf_entry* entry = new (std::nothrow) waf_entry();
        archive->entries[i] = entry;
        std::int32_t nameLength = 0;
        std::int32_t stored = 0;
        bool ok = entry != nullptr && ReadWord(archive->stream, nameLength) && nameLength >= 1 &&
                  nameLength <= kMaxNameLength &&
                  std::fread(entry->name, 1, static_cast<std::size_t>(nameLength), archive->stream) ==
                      static_cast<std::size_t>(nameLength) &&
                  ReadWord(archive->stream, entry->size) && ReadWord(archive->stream, stored);
        // The first block's length word must lie inside the file.
        std::int64_t const first = static_cast<std::int64_t>(stored) + offset;
        // Stored offsets are relative to the archive's start offset, so first is the absolute file
        // position of the first block's length word.
        ok = ok && entry->size >= 0 && stored >= 0 && first + 4 <= fileSize && first <= INT32_MAX;
        if (!ok) {
            waf_archive_close(archive);
            return nullptr;
        }
        entry->name[nameLength] = '\0';
        entry->hash = waf_strhash(entry->name);
        entry->offset = static_cast<std::int32_t>(first);
    }
    return archive;
}

waf_file* waf_open(waf_archive* archive, char const* name)
{
    PV_ASSERT(archive);
    PV_ASSERT(name);
    std::int32_t const hash = waf_strhash(name);
    waf_entry const* found = nullptr;
    for (std::int32_t i = 0; i < archive->count && found == nullptr; ++i) {
        // The cheap hash compare runs before strcmp. If two entries share a name, the earlier one
        // is found.
        if (archive->entries[i]->hash == hash && std::strcmp(archive->entries[i]->name, name) == 0) {
            found = archive->entries[i];
        }
    }
    if (found == nullptr) {
        return nullptr;
    }
    // Value-initialised, so bufferPosition and bufferValid both start at 0 and the first read
    // loads a block.
    waf_file* file = new (std::nothrow) waf_file();
    if (file == nullptr) {
        return nullptr;
    }
    // The number of blocks is rounded up: a size of 65537 gives 2 slots, and a size of 0 gives 0
    // slots, although one table element is still allocated.
    file->tableSlots = static_cast<std::int32_t>((static_cast<std::int64_t>(found->size) + kBlockSize - 1) / kBlockSize);
    // The table is zero-filled, so every slot except the first reads as not known until a seek
    // walks the chain.
    file->table = new (std::nothrow) std::int32_t[file->tableSlots > 0 ? file->tableSlots : 1]();
    if (file->table == nullptr) {
        delete file;
        return nullptr;
    }
    file->stream = archive->stream;
    file->position = 0;
    file->currentBlock = -1;
    file->nextBlock = found->offset;
    file->entry = found;
    file->table[0] = found->offset;
    return file;
}

void waf_close(waf_file* file)
{
    if (file == nullptr) {
        return;
    }
    delete[] file->table;
    // Zeroed before the delete, so nothing of the entry's buffered data is left in the freed
    // memory.
    std::memset(file, 0, sizeof *file);
    delete file;
}

namespace {

// Loads the block at the next-block offset into the buffer.
EBlockLoad waf_next_block(waf_file* file)
{
    std::int32_t packed = 0;
    // The seek is needed because other entries may have moved the shared stream since this one
    // last read from it.
    if (std::fseek(file->stream, file->nextBlock, SEEK_SET) != 0 || !ReadWord(file->stream, packed)) {
        return eBlockError;
    }
    // A zero length word marks the end of the entry's block chain.
    if (packed == 0) {
        return eBlockEnd;
    }
    // The next block's length word follows this block's packed bytes directly.
    std::int64_t const following = static_cast<std::int64_t>(file->nextBlock) + 4 + packed;
    if (packed < 0 || packed > kMaxPackedBlock || following > INT32_MAX) {
        return eBlockError;
    }
    std::vector<std::uint8_t> scratch(static_cast<std::size_t>(packed));
    if (std::fread(scratch.data(), 1, scratch.size(), file->stream) != scratch.size()) {
        return eBlockError;
    }
    // Unpacked aside first: a failed block leaves the buffer as it was.
    std::vector<std::uint8_t> unpackedBytes(kBlockSize);
    uLongf unpacked = kBlockSize;
    // A block that unpacks to more than 64 KiB fails here, because the output room is limited to
    // kBlockSize.
    if (uncompress(unpackedBytes.data(), &unpacked, scratch.data(), static_cast<uLong>(packed)) != Z_OK) {
        return eBlockError;
    }
    std::memcpy(file->buffer, unpackedBytes.data(), unpacked);
    file->bufferValid = static_cast<std::int32_t>(unpacked);
    file->bufferPosition = 0;
    file->currentBlock = file->nextBlock;
    file->nextBlock = static_cast<std::int32_t>(following);
    return eBlockLoaded;
}

}  // namespace

std::int32_t waf_read(waf_file* file, void* buffer, std::int32_t size)
{
    if (file == nullptr) {
        return -1;
    }
    PV_ASSERT(buffer);
    PV_ASSERT(size >= 0);
    std::uint8_t* out = static_cast<std::uint8_t*>(buffer);
    std::int32_t done = 0;
    for (;;) {
        // The buffer is refilled only once it has been used up, so even a read of zero bytes may
        // load a block first.
        if (file->bufferPosition >= file->bufferValid) {
            EBlockLoad const load = waf_next_block(file);
            if (load == eBlockError) {
                return -1;
            }
            if (load == eBlockEnd) {
                return done;
            }
        }
        std::int32_t const available = file->bufferValid - file->bufferPosition;
        // Takes whichever is smaller, the bytes still wanted or the bytes left in this block.
        std::int32_t const n = size - done < available ? size - done : available;
        std::memcpy(out + done, file->buffer + file->bufferPosition, static_cast<std::size_t>(n));
        done += n;
        file->bufferPosition += n;
        file->position += n;
        // A read larger than one block loops, loading the following blocks until the request is
        // met or the chain ends with a short count.
        if (done >= size) {
            return done;
        }
    }
}

std::int32_t waf_seekabs(waf_file* file, std::int32_t position)
{
    if (file == nullptr) {
        return -1;
    }
    PV_ASSERT(position >= 0);
    if (position > file->entry->size) {
        position = file->entry->size;
    }
    // For example, position 70000 gives block 1, at offset 4464 within that block.
    std::int32_t const k = position / kBlockSize;
    if (k >= file->tableSlots) {
        // The end of an empty entry, or of one that fills its last block: no
        // block holds that byte; the next read meets the end of data.
        if (k > 0 && waf_seekabs(file, position - 1) != 0) {
            return -1;
        }
        file->bufferPosition = file->bufferValid;
        file->position = position;
        return 0;
    }
    // Walks the length words from the first block and records every block offset up to block k, so
    // later seeks to those blocks skip this walk.
    if (file->table[k] < 1) {
        std::int32_t offset = file->table[0];
        for (std::int32_t block = 0; block < k; ++block) {
            std::int32_t packed = 0;
            if (std::fseek(file->stream, offset, SEEK_SET) != 0 || !ReadWord(file->stream, packed) || packed < 0 ||
                packed > kMaxPackedBlock || static_cast<std::int64_t>(offset) + 4 + packed > INT32_MAX) {
                return -1;
            }
            offset += 4 + packed;
            file->table[block + 1] = offset;
        }
    }
    std::int32_t const blockOffset = file->table[k];
    // When the wanted block is already in the buffer, only the position moves and nothing is read
    // from the file.
    if (file->currentBlock != blockOffset) {
        std::int32_t const previousNext = file->nextBlock;
        file->nextBlock = blockOffset;
        EBlockLoad const load = waf_next_block(file);
        if (load == eBlockError) {
            // On failure nextBlock is restored; the position fields are not changed.
            file->nextBlock = previousNext;
            return -1;
        }
        if (load == eBlockEnd) {
            // The chain ended where a block was expected, so the buffer is marked empty and the
            // next read reports end of data.
            file->currentBlock = -1;
            file->bufferValid = 0;
        }
    }
    file->bufferPosition = position % kBlockSize;
    file->position = position;
    return 0;
}

std::int32_t waf_seek(waf_file* file, std::int32_t offset, std::int32_t whence)
{
    if (file == nullptr) {
        return -1;
    }
    std::int64_t target;
    switch (whence) {
    // whence 0, 1 and 2 count from the entry's start, the current position and the entry's end, in
    // the manner of SEEK_SET, SEEK_CUR and SEEK_END.
    case 0:
        target = offset;
        break;
    case 1:
        target = static_cast<std::int64_t>(file->position) + offset;
        break;
    case 2:
        target = static_cast<std::int64_t>(file->entry->size) + offset;
        break;
    default:
        return -1;
    }
    if (target < 0) {
        return -1;  // before the start: refused rather than stopping the program
    }
    // Targets past INT32_MAX are clamped first, and waf_seekabs then clamps any target to the
    // entry's size.
    return waf_seekabs(file, static_cast<std::int32_t>(target > INT32_MAX ? INT32_MAX : target));
}

std::int32_t waf_size(waf_file const* file)
{
    // This is the unpacked size recorded in the entry table, not the number of packed bytes.
    return file != nullptr ? file->entry->size : -1;
}

std::int32_t waf_tell(waf_file const* file)
{
    // This is the position within the unpacked entry data, not within the archive file.
    return file != nullptr ? file->position : -1;
}
