// Builds streamed files for tests: 44-byte header, chunk table, user area,
// then the chunks, raw or zlib-packed. The header's sizes default to what the
// chunks need; tests make lying files by patching the built bytes at the
// offsets given here.
#pragma once

#include "tests/support/BinaryWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class StreamedFileWriter {
public:
    // Header fields (byte offsets).
    static constexpr std::size_t kPackingField = 8;
    static constexpr std::size_t kChunkCountField = 12;
    static constexpr std::size_t kTableOffsetField = 16;
    static constexpr std::size_t kSlotReserveField = 20;
    static constexpr std::size_t kChunkBufferField = 24;
    static constexpr std::size_t kUserSizeField = 28;
    static constexpr std::size_t kUserOffsetField = 32;
    static constexpr std::size_t kHeaderSize = 44;
    static constexpr std::size_t kEntrySize = 12;

    // Chunks are stored zlib-packed (packing field 1) when packed.
    explicit StreamedFileWriter(bool packed = false);

    // Appends chunk number ChunkCount(); its unpacked bytes are data.
    StreamedFileWriter& AddChunk(std::vector<std::uint8_t> const& data);
    // Appends a table entry with offset 0 (a chunk that has no bytes).
    StreamedFileWriter& AddMissingChunk();
    StreamedFileWriter& SetUserData(std::vector<std::uint8_t> const& data);
    // Overrides the chunk buffer size (default: the largest chunk, stored or
    // unpacked) and the slot reserve (default: the chunk buffer size).
    StreamedFileWriter& SetChunkBufferSize(std::uint32_t size);
    StreamedFileWriter& SetSlotReserve(std::uint32_t size);

    std::size_t ChunkCount() const { return m_chunks.size(); }
    // Where entry id of the chunk table starts in the built file.
    static std::size_t EntryOffset(std::uint32_t id) { return kHeaderSize + id * kEntrySize; }

    BinaryWriter Build() const;
    bool Save(std::string const& path) const { return Build().Save(path); }

    // Bytes 0, 1, 2, ... of the given length, offset by seed: recognisable chunk content.
    static std::vector<std::uint8_t> Pattern(std::size_t length, std::uint8_t seed);

private:
    struct Chunk {
        std::vector<std::uint8_t> unpacked;
        std::vector<std::uint8_t> stored;
        bool present;
    };

    bool m_packed;
    std::vector<Chunk> m_chunks;
    std::vector<std::uint8_t> m_userData;
    std::uint32_t m_chunkBufferSize;  // 0: from the chunks
    std::uint32_t m_slotReserve;      // 0: the chunk buffer size
};

}  // namespace testsupport
