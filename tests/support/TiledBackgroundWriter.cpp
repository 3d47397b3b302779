/*
 * Keeps a row-major table of entries and one growing data buffer. SetTile, ShareTile, SetEntry and
 * AppendData fill or point entries into that buffer. BuildIndex serialises the table, and Save
 * writes the table and the buffer as two files. Every entry starts at offset 0 and size 0.
 */
#include "tests/support/TiledBackgroundWriter.h"

#include "tests/support/FileTree.h"

#include <stdexcept>

namespace testsupport {

TiledBackgroundWriter::TiledBackgroundWriter(std::uint16_t columns, std::uint16_t rows, std::uint16_t pixelFormat)
    : m_columns(columns),
      m_rows(rows),
      m_pixelFormat(pixelFormat),
      m_reserved(0),
      m_reserved2(0),
      m_entries(static_cast<std::size_t>(columns) * rows, Entry{0, 0})
{
}

TiledBackgroundWriter::Entry& TiledBackgroundWriter::At(std::uint16_t x, std::uint16_t y)
{
    // This throws std::out_of_range instead of indexing outside the table; ShareTile checks both
    // of its tiles this way.
    if (x >= m_columns || y >= m_rows) {
        throw std::out_of_range("tile outside the picture");
    }
    // The table is row-major: tile (2, 1) in a 4-column picture is entry 6.
    return m_entries[static_cast<std::size_t>(x) + static_cast<std::size_t>(m_columns) * y];
}

std::uint32_t TiledBackgroundWriter::SetTile(std::uint16_t x, std::uint16_t y,
                                             std::vector<std::uint8_t> const& texels)
{
    std::vector<std::uint8_t> const packed = ZlibPack(texels);
    // The offset is the buffer size before appending, so the first tile is at 0 and tiles follow
    // in call order with no gaps.
    std::uint32_t const offset = AppendData(packed);
    At(x, y) = Entry{offset, static_cast<std::uint32_t>(packed.size())};
    return offset;
}

TiledBackgroundWriter& TiledBackgroundWriter::ShareTile(std::uint16_t x, std::uint16_t y, std::uint16_t fromX,
                                                        std::uint16_t fromY)
{
    // The offset and size are copied, so both entries name the same bytes. Later changes to the
    // source entry don't carry over.
    At(x, y) = At(fromX, fromY);
    return *this;
}

TiledBackgroundWriter& TiledBackgroundWriter::SetEntry(std::uint16_t x, std::uint16_t y, std::uint32_t offset,
                                                       std::uint32_t storedSize)
{
    At(x, y) = Entry{offset, storedSize};
    return *this;
}

std::uint32_t TiledBackgroundWriter::AppendData(std::vector<std::uint8_t> const& bytes)
{
    std::uint32_t const offset = static_cast<std::uint32_t>(m_data.size());
    m_data.insert(m_data.end(), bytes.begin(), bytes.end());
    return offset;
}

TiledBackgroundWriter& TiledBackgroundWriter::SetReserved(std::uint32_t reserved, std::uint16_t reserved2)
{
    m_reserved = reserved;
    m_reserved2 = reserved2;
    return *this;
}

BinaryWriter TiledBackgroundWriter::BuildIndex() const
{
    BinaryWriter index;
    // The header is 12 bytes: columns and rows (2 bytes each), reserved (4), format (2), reserved2
    // (2). It is followed by 8 bytes per entry in table order.
    index.U16(m_columns).U16(m_rows).U32(m_reserved).U16(m_pixelFormat).U16(m_reserved2);
    for (Entry const& entry : m_entries) {
        index.U32(entry.offset).U32(entry.storedSize);
    }
    return index;
}

bool TiledBackgroundWriter::Save(std::string const& folder, std::string const& name) const
{
    // The steps short-circuit: no index is written if the folder fails, and no data file if the
    // index fails.
    return MakeFolders(folder) && BuildIndex().Save(folder + "/" + name + ".til") &&
           WriteFile(folder + "/" + name + "-tiled.tex", m_data);
}

std::vector<std::uint8_t> TiledBackgroundWriter::MakeTile(std::function<std::uint16_t(int x, int y)> const& texel)
{
    BinaryWriter tile;
    // Texels go row by row, 2 bytes each, so 32 x 32 x 2 = 2048 bytes, which is kTileBytes.
    for (int y = 0; y < kTileTexels; ++y) {
        for (int x = 0; x < kTileTexels; ++x) {
            tile.U16(texel(x, y));
        }
    }
    return tile.Data();
}

std::vector<std::uint8_t> TiledBackgroundWriter::SolidTile(std::uint16_t texel)
{
    // The same texel value is used at every position.
    return MakeTile([texel](int, int) { return texel; });
}

}  // namespace testsupport
