// Builds tiled backgrounds for tests: the tile index (".til": 12-byte header,
// 8-byte entries row by row) and the tile data ("-tiled.tex": one zlib
// stream per stored tile). Tiles not set are empty (offset 0, size 0); tests
// make broken files with SetEntry, AppendData and by cutting the built bytes.
#pragma once

#include "tests/support/BinaryWriter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

class TiledBackgroundWriter {
public:
    static constexpr std::size_t kHeaderSize = 12;
    static constexpr std::size_t kEntrySize = 8;
    static constexpr int kTileTexels = 32;
    static constexpr std::size_t kTileBytes = 2048;

    // A picture of columns x rows tiles whose texels are in pixelFormat (2:
    // RGBA 5-5-5-1).
    TiledBackgroundWriter(std::uint16_t columns, std::uint16_t rows, std::uint16_t pixelFormat = 2);

    // Packs texels (normally 2048 bytes) at the end of the data file and
    // points tile (x, y) at them; returns their data offset.
    std::uint32_t SetTile(std::uint16_t x, std::uint16_t y, std::vector<std::uint8_t> const& texels);
    // Points tile (x, y) at the stored data of tile (fromX, fromY): one tile
    // listed twice.
    TiledBackgroundWriter& ShareTile(std::uint16_t x, std::uint16_t y, std::uint16_t fromX, std::uint16_t fromY);
    // Writes an entry as given.
    TiledBackgroundWriter& SetEntry(std::uint16_t x, std::uint16_t y, std::uint32_t offset, std::uint32_t storedSize);
    // Appends bytes to the data file as they are; returns their offset.
    std::uint32_t AppendData(std::vector<std::uint8_t> const& bytes);
    // The header's two reserved fields (bytes 4 to 7 and 10 to 11); 0 by default.
    TiledBackgroundWriter& SetReserved(std::uint32_t reserved, std::uint16_t reserved2);

    BinaryWriter BuildIndex() const;
    std::vector<std::uint8_t> const& Data() const { return m_data; }
    // Writes folder/name.til and folder/name-tiled.tex, making the folder.
    bool Save(std::string const& folder, std::string const& name) const;

    // A tile of 32 x 32 16-bit texels, texel(x, y) for column x and row y.
    static std::vector<std::uint8_t> MakeTile(std::function<std::uint16_t(int x, int y)> const& texel);
    static std::vector<std::uint8_t> SolidTile(std::uint16_t texel);

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t storedSize;
    };
    Entry& At(std::uint16_t x, std::uint16_t y);

    std::uint16_t m_columns;
    std::uint16_t m_rows;
    std::uint16_t m_pixelFormat;
    std::uint32_t m_reserved;
    std::uint16_t m_reserved2;
    std::vector<Entry> m_entries;
    std::vector<std::uint8_t> m_data;
};

}  // namespace testsupport
