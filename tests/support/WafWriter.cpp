/*
 * Packs queued entries into a WAF archive. Each entry's data becomes a chain of zlib-compressed
 * blocks, each behind its length word, with a zero word ending the chain. The chains follow a
 * header and a table that points at each chain. Build also records every block's file offset for
 * BlockOffsets, and Save writes Build's bytes to a file.
 */
#include "tests/support/WafWriter.h"

#include <algorithm>

namespace testsupport {

WafWriter& WafWriter::Entry(std::string const& name, std::vector<std::uint8_t> const& data)
{
    m_items.push_back(Item{name, data});
    return *this;
}

std::vector<std::uint8_t> WafWriter::Build(std::size_t prefix)
{
    // Blocks first, to know where each entry's chain starts.
    BinaryWriter blocks;
    std::vector<std::size_t> firstBlock;
    std::vector<std::vector<std::size_t>> relative;
    for (Item const& item : m_items) {
        firstBlock.push_back(blocks.Size());
        relative.emplace_back();
        for (std::size_t at = 0; at < item.data.size(); at += kBlockSize) {
            std::size_t const size = std::min<std::size_t>(kBlockSize, item.data.size() - at);
            std::vector<std::uint8_t> const packed =
                ZlibPack(std::vector<std::uint8_t>(item.data.begin() + at, item.data.begin() + at + size));
            relative.back().push_back(blocks.Size());
            blocks.U32(static_cast<std::uint32_t>(packed.size())).Bytes(packed);
        }
        blocks.U32(0);
    }
    // The header takes 12 bytes. Each entry adds its name length word, its name, its data size and
    // its chain offset, so one entry named "a" gives 12 + 4 + 1 + 4 + 4 = 25.
    std::size_t tableSize = 12;
    for (Item const& item : m_items) {
        tableSize += 4 + item.name.size() + 4 + 4;
    }
    BinaryWriter archive;
    archive.Zeros(prefix);
    archive.Text(std::string("waf", 4)).U32(kBlockSize).U32(static_cast<std::uint32_t>(m_items.size()));
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        archive.U32(static_cast<std::uint32_t>(m_items[i].name.size())).Text(m_items[i].name);
        archive.U32(static_cast<std::uint32_t>(m_items[i].data.size()));
        // Chain offsets in the table count from the archive's start, without the prefix. An empty
        // entry's chain is just its zero word.
        archive.U32(static_cast<std::uint32_t>(tableSize + firstBlock[i]));
    }
    archive.Bytes(blocks.Data());
    m_blockOffsets.clear();
    for (std::vector<std::size_t> const& offsets : relative) {
        m_blockOffsets.emplace_back();
        for (std::size_t offset : offsets) {
            // Unlike the table, these add prefix, so they are offsets into the saved file.
            m_blockOffsets.back().push_back(prefix + tableSize + offset);
        }
    }
    return archive.Data();
}

bool WafWriter::Save(std::string const& path, std::size_t prefix)
{
    return WriteFile(path, Build(prefix));
}

std::vector<std::uint8_t> PatternBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The i / 251 term shifts the pattern, so bytes i and i + 256 differ even though i * 7
        // repeats modulo 256.
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    }
    return bytes;
}

}  // namespace testsupport
