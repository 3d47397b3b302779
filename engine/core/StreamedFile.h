// A data file of a static part (44-byte header, chunk table of 12-byte
// entries, user area) and numbered chunks, optionally zlib-packed. Streamed,
// it keeps the static part and a fixed number of reference-counted cache
// slots; loaded whole, every chunk is resident and nothing is counted.
#pragma once

#include "engine/core/ChunkCacheEntry.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace ka {

// Every size and offset of the file is checked against the bytes there and
// the chunk buffer before use; a bad file or chunk gives a debug line and null
// chunks, never a read outside a block. The object counts its own users
// (AddRef/Release). Main thread only.
class StreamedFile {
public:
    static constexpr std::uint32_t kHeaderSize = 44;
    static constexpr std::uint32_t kChunkEntrySize = 12;
    static constexpr std::uint32_t kPackedZlib = 1;  // header packing value of zlib chunks

    StreamedFile();
    ~StreamedFile();
    StreamedFile(StreamedFile const&) = delete;
    StreamedFile& operator=(StreamedFile const&) = delete;

    // Loads path with slots cache slots; 0, or at least the chunk count, loads
    // every chunk (packed ones unpacked). Drops what was loaded before. The
    // file stays open until Unload. False when nothing could be loaded.
    bool Load(std::string const& path, std::uint32_t slots);
    // The chunk's bytes (GetChunkSize of them), counting one reference when
    // streamed; null when the chunk cannot be had (bad id or entry, every
    // slot in use, a failed read or unpack).
    unsigned char* LoadChunk(std::uint32_t id);
    // Drops one reference: true while references remain, always true when
    // loaded whole, false for a chunk not in the cache.
    bool ReleaseChunk(std::uint32_t id);
    // The buffer of a cached chunk that has a reference, else null; counts nothing.
    unsigned char* GetLoadedChunk(std::uint32_t id) const;
    // The slot holding id (true), else false with slot the free slot of the
    // highest index, or null when every slot is in use or nothing is streamed.
    bool FindChunk(std::uint32_t id, ChunkCacheEntry*& slot);
    // Finds the chunk table and user area inside the loaded static part and,
    // when loaded whole, each chunk's bytes; false when the table lies.
    bool FixupStaticData();
    // Releases everything and closes the file.
    void Unload();

    void AddRef();
    // True while users remain; the owner deletes the object on false.
    bool Release();

    std::string const& GetName() const { return m_strName; }
    std::uint32_t GetNameHash() const { return m_uNameHash; }
    bool IsLoaded() const { return m_pStatic != nullptr; }
    // 0 when loaded whole (or not loaded).
    std::uint32_t GetSlotCount() const { return m_uSlotCount; }
    std::uint32_t GetChunkCount() const { return m_uChunkCount; }
    // The unpacked size from the chunk table; 0 for an unknown id.
    std::uint32_t GetChunkSize(std::uint32_t id) const;
    // The user area inside the static part; null when the file has none.
    unsigned char* GetUserData() const { return m_pUserData; }
    std::uint32_t GetUserDataSize() const { return m_pUserData != nullptr ? m_uUserSize : 0; }
    // Bytes the loaded file holds in memory: static part (or whole file),
    // scratch, slot buffers and unpacked chunks. Fixed from Load to Unload.
    std::uint64_t GetHeldBytes() const { return m_uHeldBytes; }

private:
    struct ChunkEntry {
        std::uint32_t m_uSize;        // unpacked
        std::uint32_t m_uStoredSize;  // bytes in the file
        std::uint32_t m_uOffset;      // 0: none
    };

    bool ReadEntry(std::uint32_t id, ChunkEntry& entry) const;
    // Why entry cannot be used by a streamed load, or null when it can.
    char const* CheckStreamedEntry(ChunkEntry const& entry) const;
    // Unpacks every chunk of a packed file loaded whole.
    bool UnpackResidentChunks();
    // The slot buffer and scratch sizes the largest loadable chunk needs.
    void MeasureStreamedChunks(std::uint32_t& slotSize, std::uint32_t& scratchSize) const;
    int FindSlot(std::uint32_t id) const;
    bool Fail(char const* format, ...) __attribute__((format(printf, 2, 3)));

    std::string m_strName;
    std::uint32_t m_uNameHash;
    std::uint32_t m_uRefCount;
    std::uint32_t m_uSlotCount;
    std::unique_ptr<unsigned char[]> m_pStatic;  // static part (streamed) or whole file
    std::uint32_t m_uStaticSize;
    FILE* m_pFile;
    std::unique_ptr<unsigned char[]> m_pSlotBlock;  // slot buffers at slot-buffer-size strides
    std::unique_ptr<unsigned char[]> m_pScratch;    // packed bytes of one chunk (streamed)
    std::unique_ptr<ChunkCacheEntry[]> m_pSlots;
    std::uint32_t m_uChunkBufferSize;  // the header's: no chunk may be larger
    std::uint32_t m_uSlotBufferSize;   // each slot's: the largest chunk that can load
    std::uint64_t m_uHeldBytes;

    // The header's fields and what its offsets point to. Offsets stay offsets
    // in the static part (a 32-bit slot cannot hold an address here).
    std::uint32_t m_uFileSize;
    std::uint32_t m_uPacking;
    std::uint32_t m_uChunkCount;
    std::uint32_t m_uSlotReserve;
    std::uint32_t m_uUserSize;
    std::uint32_t m_uUserOffset;
    std::uint32_t m_uTableOffset;
    unsigned char* m_pChunkTable;
    unsigned char* m_pUserData;
    std::vector<unsigned char*> m_ResidentChunks;  // loaded whole: each chunk's bytes or null
    std::unique_ptr<unsigned char[]> m_pUnpacked;  // loaded whole and packed: the unpacked chunks
};

}  // namespace ka
