/*
 * Reads a chunked data file in one of two modes that Load chooses. Whole mode reads the entire
 * file once and finds each chunk in it, unpacking packed chunks into one block. Streamed mode
 * keeps only the static part and reads chunks on demand into cache slots. Load checks the header,
 * sizes the buffers and calls FixupStaticData. LoadChunk and ReleaseChunk then move chunks through
 * the slots via FindChunk and CheckStreamedEntry. Fail and Unload return the object to empty.
 */
#include "engine/core/StreamedFile.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/FileSystem.h"
#include "engine/core/HashString.h"
#include "engine/core/LittleEndian.h"

#include <zlib.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <new>

namespace ka {

namespace {

// Header fields read by this layer (byte offsets).
const std::uint32_t kPackingField = 8;
const std::uint32_t kChunkCountField = 12;
const std::uint32_t kTableOffsetField = 16;
const std::uint32_t kSlotReserveField = 20;
const std::uint32_t kChunkBufferField = 24;
const std::uint32_t kUserSizeField = 28;
const std::uint32_t kUserOffsetField = 32;

// Most memory a header may ask for beyond the file's own bytes (slot buffers,
// or the unpacked chunks of a file loaded whole): a lying header is refused
// before anything is allocated.
const std::uint64_t kMaxCacheBytes = 256u * 1024u * 1024u;

// zlib's deflate spends at least 2 bits on 258 bytes: no stream unpacks to
// more than 1032 times its own length.
const std::uint64_t kMaxZlibRatio = 1032;

// The length the zlib stream really unpacks to, found without keeping the
// output; more than limit (or a broken stream) gives limit + 1.
std::uint64_t UnpackedLength(unsigned char const* data, std::uint32_t size, std::uint64_t limit)
{
    // Value-initialized so the allocator fields are null and zlib uses its defaults; a failed init
    // counts as too long, so the caller rejects the chunk.
    z_stream stream = z_stream();
    if (inflateInit(&stream) != Z_OK) {
        return limit + 1;
    }
    unsigned char window[4096];
    stream.next_in = const_cast<unsigned char*>(data);
    stream.avail_in = size;
    std::uint64_t length = 0;
    int result = Z_OK;
    // Inflates into a 4096-byte window reused each round, counting only how much came out. With
    // limit 5000, a 5000-byte stream yields 4096, then 904 with Z_STREAM_END, and 5000 is
    // returned.
    while (result == Z_OK && length <= limit) {
        stream.next_out = window;
        stream.avail_out = sizeof window;
        result = inflate(&stream, Z_NO_FLUSH);
        length += sizeof window - stream.avail_out;
    }
    inflateEnd(&stream);
    // Input that runs out before the stream's end, or corrupt data, also gives limit + 1, which
    // never equals the size the caller compares with.
    return result == Z_STREAM_END ? length : limit + 1;
}

using LittleEndian::ReadU32;

}  // namespace

StreamedFile::StreamedFile()
    : m_uNameHash(0),
      m_uRefCount(0),
      m_uSlotCount(0),
      m_uStaticSize(0),
      m_pFile(nullptr),
      m_uChunkBufferSize(0),
      m_uSlotBufferSize(0),
      m_uHeldBytes(0),
      m_uFileSize(0),
      m_uPacking(0),
      m_uChunkCount(0),
      m_uSlotReserve(0),
      m_uUserSize(0),
      m_uUserOffset(0),
      m_uTableOffset(0),
      m_pChunkTable(nullptr),
      m_pUserData(nullptr)
{
}

StreamedFile::~StreamedFile()
{
    Unload();
}

// Messages are cut at 200 bytes; the unload before returning false leaves a failed Load holding
// nothing.
bool StreamedFile::Fail(char const* format, ...)
{
    char text[200];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    AutomationPrintf("StreamedFile: %s: %s", m_strName.c_str(), text);
    Unload();
    return false;
}

bool StreamedFile::Load(std::string const& path, std::uint32_t slots)
{
    Unload();
    m_uSlotCount = slots;
    m_strName = path;
    m_uNameHash = HashString(path.c_str());

    m_pFile = FileSystem::FileOpen(path, "rb");
    if (m_pFile == nullptr) {
        return Fail("cannot open");
    }
    std::int32_t size = -1;
    // The size comes from seeking to the end. A failed seek leaves it at -1, and the rewind runs
    // either way so the header read starts at byte 0.
    if (FileSystem::FileSeek(m_pFile, 0, SEEK_END) == 0) {
        size = FileSystem::FileTell(m_pFile);
    }
    FileSystem::FileRewind(m_pFile);
    if (size < 0) {
        return Fail("cannot measure the file");
    }
    m_uFileSize = static_cast<std::uint32_t>(size);

    unsigned char header[kHeaderSize];
    if (m_uFileSize < kHeaderSize || FileSystem::FileRead(header, 1, kHeaderSize, m_pFile) != kHeaderSize) {
        return Fail("header cut short (%u bytes in the file)", m_uFileSize);
    }
    m_uPacking = ReadU32(header + kPackingField);
    m_uChunkCount = ReadU32(header + kChunkCountField);
    m_uTableOffset = ReadU32(header + kTableOffsetField);
    m_uSlotReserve = ReadU32(header + kSlotReserveField);
    m_uChunkBufferSize = ReadU32(header + kChunkBufferField);
    m_uUserSize = ReadU32(header + kUserSizeField);
    m_uUserOffset = ReadU32(header + kUserOffsetField);

    // The static part holds the header, the chunk table and the user area.
    std::uint64_t const tableEnd =
        m_uTableOffset != 0 ? std::uint64_t(m_uTableOffset) + std::uint64_t(m_uChunkCount) * kChunkEntrySize : 0;
    // Widened to 64 bits so an offset near the 32-bit limit plus its length cannot wrap to a small
    // value and pass the end-of-file check. An offset of 0 means the part is absent.
    std::uint64_t const userEnd = m_uUserOffset != 0 ? std::uint64_t(m_uUserOffset) + m_uUserSize : 0;
    if (m_uChunkCount > 0 && m_uTableOffset == 0) {
        return Fail("%u chunks but no chunk table", m_uChunkCount);
    }
    if (tableEnd > m_uFileSize || userEnd > m_uFileSize) {
        return Fail("chunk table or user area past the end of the file (%u bytes)", m_uFileSize);
    }
    // The static part ends at the furthest of header, table and user area. A 44-byte header, a
    // 3-entry table at 44 ending at 80 and a 20-byte user area at 80 give 100 bytes.
    std::uint64_t staticSize = kHeaderSize;
    staticSize = tableEnd > staticSize ? tableEnd : staticSize;
    staticSize = userEnd > staticSize ? userEnd : staticSize;

    // At least one slot per chunk gains nothing over loading everything, so it switches to whole
    // mode: 8 slots for 5 chunks loads whole.
    if (m_uSlotCount >= m_uChunkCount) {
        m_uSlotCount = 0;
    }
    // Streamed: the static part alone; whole: the entire file.
    m_uStaticSize = m_uSlotCount != 0 ? static_cast<std::uint32_t>(staticSize) : m_uFileSize;
    // nothrow so a size taken from the file ends in Fail rather than an exception; this size never
    // exceeds the measured file size.
    m_pStatic.reset(new (std::nothrow) unsigned char[m_uStaticSize]);
    if (!m_pStatic) {
        return Fail("no memory for %u bytes", m_uStaticSize);
    }
    FileSystem::FileRewind(m_pFile);
    if (FileSystem::FileRead(m_pStatic.get(), 1, m_uStaticSize, m_pFile) != m_uStaticSize) {
        return Fail("cannot read %u bytes", m_uStaticSize);
    }
    if (!FixupStaticData()) {
        return false;
    }
    m_uHeldBytes = m_uStaticSize;
    // Whole mode: a raw file is done after the fixup, while a packed one still needs its chunks
    // unpacked.
    if (m_uSlotCount == 0) {
        return m_uPacking != kPackedZlib || UnpackResidentChunks();
    }

    if (m_uSlotReserve < m_uChunkBufferSize) {
        return Fail("slot reserve %u below the chunk buffer size %u", m_uSlotReserve, m_uChunkBufferSize);
    }
    // Buffers as large as the largest chunk that can load, not as the header
    // says: a short file cannot make the cache take more than it can fill.
    std::uint32_t scratchSize = 0;
    MeasureStreamedChunks(m_uSlotBufferSize, scratchSize);
    // 64-bit product, so slot count times slot size cannot wrap below the cap.
    std::uint64_t const slotBytes = std::uint64_t(m_uSlotCount) * m_uSlotBufferSize;
    if (slotBytes + scratchSize > kMaxCacheBytes) {
        return Fail("%u slots of %u bytes are too large", m_uSlotCount, m_uSlotBufferSize);
    }
    m_pScratch.reset(new (std::nothrow) unsigned char[scratchSize]);
    m_pSlotBlock.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(slotBytes)]);
    m_pSlots.reset(new (std::nothrow) ChunkCacheEntry[m_uSlotCount]);
    if (!m_pScratch || !m_pSlotBlock || !m_pSlots) {
        return Fail("no memory for %u slots", m_uSlotCount);
    }
    m_uHeldBytes = m_uStaticSize + scratchSize + slotBytes;
    // Only the buffer pointers are set here; each slot's id and count keep what ChunkCacheEntry's
    // constructor gives them.
    for (std::uint32_t i = 0; i < m_uSlotCount; ++i) {
        m_pSlots[i].m_pBuffer = m_pSlotBlock.get() + std::size_t(i) * m_uSlotBufferSize;
    }
    return true;
}

void StreamedFile::MeasureStreamedChunks(std::uint32_t& slotSize, std::uint32_t& scratchSize) const
{
    bool const packed = m_uPacking == kPackedZlib;
    slotSize = 0;
    scratchSize = 0;
    // Entries that CheckStreamedEntry refuses are skipped, so a table entry claiming a huge chunk
    // cannot grow the buffers.
    for (std::uint32_t id = 0; id < m_uChunkCount; ++id) {
        ChunkEntry entry;
        ReadEntry(id, entry);
        if (CheckStreamedEntry(entry) != nullptr) {
            continue;  // never loads
        }
        // Raw chunks are read whole into the slot; packed ones into the scratch.
        slotSize = std::max(slotSize, packed ? entry.m_uSize : entry.m_uStoredSize);
        // Packed chunks of 900/300 and 500/200 (unpacked/stored) give a 900-byte slot and a
        // 300-byte scratch. Raw chunks size the slot by stored size, which is at least the
        // unpacked one, and keep no scratch.
        scratchSize = packed ? std::max(scratchSize, entry.m_uStoredSize) : 0;
    }
}

bool StreamedFile::FixupStaticData()
{
    if (!m_pStatic) {
        return false;
    }
    // Load has checked both against the static part.
    m_pChunkTable = m_uTableOffset != 0 ? m_pStatic.get() + m_uTableOffset : nullptr;
    m_pUserData = m_uUserOffset != 0 ? m_pStatic.get() + m_uUserOffset : nullptr;
    m_ResidentChunks.clear();
    // Streamed chunks are reached through the slots and packed whole files through
    // UnpackResidentChunks, so only a raw whole file maps chunks here.
    if (m_uSlotCount != 0 || m_uPacking == kPackedZlib) {
        return true;
    }
    m_ResidentChunks.assign(m_uChunkCount, nullptr);
    for (std::uint32_t id = 0; id < m_uChunkCount; ++id) {
        ChunkEntry entry;
        ReadEntry(id, entry);
        if (entry.m_uOffset == 0) {
            continue;
        }
        // A raw chunk is used in place, so its stored bytes must lie in the buffer and cover its
        // unpacked size. A bad entry is reported and left null rather than failing the load.
        if (std::uint64_t(entry.m_uOffset) + entry.m_uStoredSize > m_uStaticSize ||
            entry.m_uSize > entry.m_uStoredSize) {
            AutomationPrintf("StreamedFile: %s: chunk %u (offset %u, %u of %u bytes) lies outside the file",
                             m_strName.c_str(), id, entry.m_uOffset, entry.m_uSize, entry.m_uStoredSize);
            continue;
        }
        m_ResidentChunks[id] = m_pStatic.get() + entry.m_uOffset;
    }
    return true;
}

bool StreamedFile::UnpackResidentChunks()
{
    // Only chunks that really unpack to their size count: the table's sizes
    // alone could ask for far more memory than the file fills.
    std::vector<bool> sound(m_uChunkCount, false);
    std::uint64_t total = 0;
    // First pass: test-inflate each chunk against its own size and total only those that pass. It
    // stops once the total passes the cap, which then fails the load.
    for (std::uint32_t id = 0; id < m_uChunkCount && total <= kMaxCacheBytes; ++id) {
        ChunkEntry entry;
        ReadEntry(id, entry);
        if (entry.m_uOffset == 0) {
            continue;
        }
        if (std::uint64_t(entry.m_uOffset) + entry.m_uStoredSize > m_uStaticSize) {
            AutomationPrintf("StreamedFile: %s: chunk %u lies outside the file", m_strName.c_str(), id);
            continue;
        }
        if (UnpackedLength(m_pStatic.get() + entry.m_uOffset, entry.m_uStoredSize, entry.m_uSize) != entry.m_uSize) {
            AutomationPrintf("StreamedFile: %s: chunk %u does not unpack to %u bytes", m_strName.c_str(), id,
                             entry.m_uSize);
            continue;
        }
        sound[id] = true;
        total += entry.m_uSize;
    }
    if (total > kMaxCacheBytes) {
        return Fail("%llu unpacked bytes are too large", static_cast<unsigned long long>(total));
    }
    m_pUnpacked.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(total)]);
    if (!m_pUnpacked) {
        return Fail("no memory to unpack %llu bytes", static_cast<unsigned long long>(total));
    }
    m_uHeldBytes += total;
    m_ResidentChunks.assign(m_uChunkCount, nullptr);
    unsigned char* target = m_pUnpacked.get();
    // Second pass: each sound chunk is uncompressed at the next free place in the block. A chunk
    // failing now stays null, and the next chunk takes its place.
    for (std::uint32_t id = 0; id < m_uChunkCount; ++id) {
        ChunkEntry entry;
        ReadEntry(id, entry);
        if (!sound[id]) {
            continue;
        }
        uLongf unpacked = entry.m_uSize;
        int const result = uncompress(target, &unpacked, m_pStatic.get() + entry.m_uOffset, entry.m_uStoredSize);
        if (result != Z_OK || unpacked != entry.m_uSize) {
            AutomationPrintf("StreamedFile: %s: chunk %u does not unpack to %u bytes (zlib %d)", m_strName.c_str(),
                             id, entry.m_uSize, result);
            continue;
        }
        m_ResidentChunks[id] = target;
        target += entry.m_uSize;
    }
    return true;
}

bool StreamedFile::ReadEntry(std::uint32_t id, ChunkEntry& entry) const
{
    // An unknown id or missing table yields an all-zero entry, which the other callers treat as a
    // chunk without bytes because its offset is 0.
    if (m_pChunkTable == nullptr || id >= m_uChunkCount) {
        entry = ChunkEntry{0, 0, 0};
        return false;
    }
    // Each 12-byte entry holds little-endian unpacked size, stored size and offset; Load checked
    // the table against the static part.
    unsigned char const* const bytes = m_pChunkTable + std::size_t(id) * kChunkEntrySize;
    entry.m_uSize = ReadU32(bytes);
    entry.m_uStoredSize = ReadU32(bytes + 4);
    entry.m_uOffset = ReadU32(bytes + 8);
    return true;
}

std::uint32_t StreamedFile::GetChunkSize(std::uint32_t id) const
{
    ChunkEntry entry;
    ReadEntry(id, entry);
    return entry.m_uSize;
}

char const* StreamedFile::CheckStreamedEntry(ChunkEntry const& entry) const
{
    if (entry.m_uOffset == 0) {
        return "has no bytes";
    }
    if (entry.m_uStoredSize > m_uChunkBufferSize || entry.m_uSize > m_uChunkBufferSize) {
        return "is larger than the chunk buffer";
    }
    if (std::uint64_t(entry.m_uOffset) + entry.m_uStoredSize > m_uFileSize) {
        return "lies past the end of the file";
    }
    if (m_uPacking != kPackedZlib && entry.m_uSize > entry.m_uStoredSize) {
        return "is larger than its stored bytes";
    }
    // Computed in 64 bits: a 100-byte stored chunk may claim at most 103200 unpacked bytes.
    if (m_uPacking == kPackedZlib && entry.m_uSize > entry.m_uStoredSize * kMaxZlibRatio) {
        return "is larger than its packed bytes can unpack to";
    }
    return nullptr;
}

int StreamedFile::FindSlot(std::uint32_t id) const
{
    if (id == ChunkCacheEntry::kNoChunk) {
        return -1;  // the mark of an empty slot is no chunk
    }
    for (std::uint32_t i = 0; i < m_uSlotCount; ++i) {
        if (m_pSlots[i].m_uId == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool StreamedFile::FindChunk(std::uint32_t id, ChunkCacheEntry*& slot)
{
    slot = nullptr;
    if (!m_pSlots) {
        return false;
    }
    // One pass finds a cached copy, else remembers the last slot without references. A released
    // chunk keeps its id until its slot is reused, so asking again needs no read.
    for (std::uint32_t i = 0; i < m_uSlotCount; ++i) {
        ChunkCacheEntry& entry = m_pSlots[i];
        if (entry.m_uId == id && id != ChunkCacheEntry::kNoChunk) {
            slot = &entry;
            return true;
        }
        if (entry.m_uRefCount == 0) {
            slot = &entry;
        }
    }
    return false;
}

unsigned char* StreamedFile::LoadChunk(std::uint32_t id)
{
    if (!m_pStatic) {
        return nullptr;
    }
    if (m_uSlotCount == 0) {
        return id < m_ResidentChunks.size() ? m_ResidentChunks[id] : nullptr;
    }
    if (m_pFile == nullptr) {
        return nullptr;
    }
    ChunkCacheEntry* slot = nullptr;
    if (FindChunk(id, slot)) {
        // A hit, even on a slot whose count had fallen to 0, just adds a reference.
        ++slot->m_uRefCount;
        return slot->m_pBuffer;
    }
    if (slot == nullptr) {
        return nullptr;
    }
    ChunkEntry entry;
    if (!ReadEntry(id, entry)) {
        AutomationPrintf("StreamedFile: %s: no chunk %u (%u chunks)", m_strName.c_str(), id, m_uChunkCount);
        return nullptr;
    }
    if (char const* const problem = CheckStreamedEntry(entry)) {
        AutomationPrintf("StreamedFile: %s: chunk %u %s", m_strName.c_str(), id, problem);
        return nullptr;
    }
    // The slot's old chunk is lost from here on, whatever happens.
    slot->m_uId = ChunkCacheEntry::kNoChunk;
    slot->m_uSize = 0;
    bool const packed = m_uPacking == kPackedZlib;
    // Packed bytes go to the shared scratch and are unpacked into the slot; raw bytes go straight
    // into the slot.
    unsigned char* const target = packed ? m_pScratch.get() : slot->m_pBuffer;
    if (FileSystem::FileSeek(m_pFile, static_cast<std::int32_t>(entry.m_uOffset), SEEK_SET) != 0 ||
        FileSystem::FileRead(target, 1, entry.m_uStoredSize, m_pFile) != entry.m_uStoredSize) {
        AutomationPrintf("StreamedFile: %s: cannot read chunk %u", m_strName.c_str(), id);
        return nullptr;
    }
    if (packed) {
        // The output limit is the whole slot. A stream that runs past it fails in zlib, and one
        // that ends off the table's size fails the comparison.
        uLongf unpacked = m_uSlotBufferSize;
        int const result = uncompress(slot->m_pBuffer, &unpacked, m_pScratch.get(), entry.m_uStoredSize);
        if (result != Z_OK || unpacked != entry.m_uSize) {
            AutomationPrintf("StreamedFile: %s: chunk %u does not unpack to %u bytes (zlib %d)", m_strName.c_str(),
                             id, entry.m_uSize, result);
            return nullptr;
        }
    }
    // Only now is the slot marked with the chunk, so each early return above leaves it free and
    // without an id.
    slot->m_uRefCount = 1;
    slot->m_uId = id;
    slot->m_uSize = entry.m_uSize;
    return slot->m_pBuffer;
}

bool StreamedFile::ReleaseChunk(std::uint32_t id)
{
    if (!m_pStatic) {
        return false;
    }
    if (m_uSlotCount == 0) {
        return true;
    }
    int const index = FindSlot(id);
    if (index < 0) {
        return false;
    }
    ChunkCacheEntry& slot = m_pSlots[index];
    // A count already at 0 stays there and the call returns false; the chunk stays cached until
    // its slot is reused.
    if (slot.m_uRefCount > 0) {
        --slot.m_uRefCount;
    }
    return slot.m_uRefCount != 0;
}

unsigned char* StreamedFile::GetLoadedChunk(std::uint32_t id) const
{
    if (!m_pStatic || m_uSlotCount == 0) {
        return nullptr;
    }
    int const index = FindSlot(id);
    return index >= 0 && m_pSlots[index].m_uRefCount > 0 ? m_pSlots[index].m_pBuffer : nullptr;
}

void StreamedFile::Unload()
{
    // Dropping the static part makes IsLoaded false and every chunk call return null. The packing,
    // file size and offsets keep their last values.
    m_pStatic.reset();
    m_uStaticSize = 0;
    m_uHeldBytes = 0;
    m_uSlotBufferSize = 0;
    if (m_pFile != nullptr) {
        FileSystem::FileClose(m_pFile);
        m_pFile = nullptr;
    }
    m_pSlotBlock.reset();
    m_pScratch.reset();
    m_pSlots.reset();
    m_uSlotCount = 0;
    m_pChunkTable = nullptr;
    m_pUserData = nullptr;
    m_uChunkCount = 0;
    m_ResidentChunks.clear();
    m_pUnpacked.reset();
}

void StreamedFile::AddRef()
{
    ++m_uRefCount;
}

bool StreamedFile::Release()
{
    if (m_uRefCount > 0) {
        --m_uRefCount;
    }
    return m_uRefCount != 0;
}

}  // namespace ka
