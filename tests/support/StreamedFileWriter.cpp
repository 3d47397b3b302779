/*
 * Collects chunks and user data, then lays out a streamed file in one pass: the fixed header, one
 * 12-byte entry per chunk, the user area, then each chunk's stored bytes. Build derives every
 * offset from the counts and sizes, so the table order matches the order of the data in the file.
 */
#include "tests/support/StreamedFileWriter.h"

#include <algorithm>

namespace testsupport {

StreamedFileWriter::StreamedFileWriter(bool packed) : m_packed(packed), m_chunkBufferSize(0), m_slotReserve(0) {}

StreamedFileWriter& StreamedFileWriter::AddChunk(std::vector<std::uint8_t> const& data)
{
    // stored holds the zlib stream when packed and a copy of data otherwise. unpacked always keeps
    // the original bytes, which the default buffer size needs.
    m_chunks.push_back(Chunk{data, m_packed ? ZlibPack(data) : data, true});
    return *this;
}

StreamedFileWriter& StreamedFileWriter::AddMissingChunk()
{
    // Both vectors are empty, so the entry records sizes 0 and 0 with offset 0, and no bytes are
    // written for the chunk.
    m_chunks.push_back(Chunk{{}, {}, false});
    return *this;
}

StreamedFileWriter& StreamedFileWriter::SetUserData(std::vector<std::uint8_t> const& data)
{
    m_userData = data;
    return *this;
}

StreamedFileWriter& StreamedFileWriter::SetChunkBufferSize(std::uint32_t size)
{
    m_chunkBufferSize = size;
    return *this;
}

StreamedFileWriter& StreamedFileWriter::SetSlotReserve(std::uint32_t size)
{
    m_slotReserve = size;
    return *this;
}

BinaryWriter StreamedFileWriter::Build() const
{
    std::uint32_t chunkBuffer = m_chunkBufferSize;
    // By default the buffer is the largest unpacked or stored size of any chunk, since a packed
    // stream can be longer than its data. For example, raw chunks of 100 and 300 bytes give 300.
    if (chunkBuffer == 0) {
        for (Chunk const& chunk : m_chunks) {
            chunkBuffer = std::max<std::uint32_t>(chunkBuffer, static_cast<std::uint32_t>(chunk.unpacked.size()));
            chunkBuffer = std::max<std::uint32_t>(chunkBuffer, static_cast<std::uint32_t>(chunk.stored.size()));
        }
    }
    std::uint32_t const count = static_cast<std::uint32_t>(m_chunks.size());
    std::uint32_t const tableOffset = static_cast<std::uint32_t>(kHeaderSize);
    // With 2 chunks the table starts at 44 and the user area at 44 + 2 x 12 = 68.
    std::uint32_t const userOffset = tableOffset + count * static_cast<std::uint32_t>(kEntrySize);
    std::uint32_t const userSize = static_cast<std::uint32_t>(m_userData.size());

    BinaryWriter out;
    out.U32(0x53544D46u).U32(1u);  // tag and version: not read by the engine
    out.U32(m_packed ? 1u : 0u);
    out.U32(count);
    out.U32(tableOffset);
    out.U32(m_slotReserve != 0 ? m_slotReserve : chunkBuffer);
    out.U32(chunkBuffer);
    out.U32(userSize);
    out.U32(userOffset);
    // Nine words have been written (36 bytes); two zero words bring the header to kHeaderSize, 44
    // bytes.
    out.U32(0).U32(0);

    // Chunk data starts right after the user area. Each offset advances by the stored size, so a
    // missing chunk adds 0 and leaves the next chunk's offset unchanged.
    std::uint32_t offset = userOffset + userSize;
    for (Chunk const& chunk : m_chunks) {
        out.U32(static_cast<std::uint32_t>(chunk.unpacked.size()));
        out.U32(static_cast<std::uint32_t>(chunk.stored.size()));
        out.U32(chunk.present ? offset : 0u);
        offset += static_cast<std::uint32_t>(chunk.stored.size());
    }
    out.Bytes(m_userData);
    for (Chunk const& chunk : m_chunks) {
        out.Bytes(chunk.stored);
    }
    return out;
}

std::vector<std::uint8_t> StreamedFileWriter::Pattern(std::size_t length, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        // The value wraps modulo 256: seed 250 gives 250 to 255, then 0, 1 and so on.
        bytes[i] = static_cast<std::uint8_t>(seed + i);
    }
    return bytes;
}

}  // namespace testsupport
