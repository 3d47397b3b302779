// A tiled background on disk: the tile index (base name + ".til": picture
// size in 32 x 32-texel tiles, pixel format, one entry per tile) kept whole in
// memory, and the tile data file (base name + "-tiled.tex": one zlib stream
// per stored tile) kept open and unpacked one tile at a time.
#pragma once

#include "engine/graphics2d/PixelFormat.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace ka {

// A pair that cannot be used (missing file, index shorter than its entries,
// a pixel format other than 16-bit RGBA) is refused as a whole with a debug
// line: it then has no tiles at all. Main thread only.
class TileResourceFile {
public:
    // Bytes of one unpacked tile: 32 x 32 texels of 2 bytes, and the most
    // packed bytes a tile may have.
    static constexpr std::uint32_t kTileBytes = 2048;
    static constexpr std::uint32_t kHeaderSize = 12;
    static constexpr std::uint32_t kEntrySize = 8;

    // The index file's header, decoded field by field.
    struct TileIndexHeader {
        std::uint16_t m_uColumns;      // tiles across the picture
        std::uint16_t m_uRows;         // tiles down the picture
        std::uint32_t m_uReserved;     // not read
        std::uint16_t m_uPixelFormat;  // PixelFormat code of every tile's texels
        std::uint16_t m_uReserved2;    // not read
    };
    static_assert(sizeof(TileIndexHeader) == kHeaderSize, "the header copy has the file's layout");

    // One tile's entry, decoded field by field.
    struct TileIndexData {
        // Byte offset of the packed tile in the data file; also the tile's key,
        // so tiles stored once and listed several times share it.
        std::uint32_t m_uDataOffset;
        std::uint32_t m_uStoredSize;  // packed bytes; 0 marks an empty tile
    };
    static_assert(sizeof(TileIndexData) == kEntrySize, "an entry has the file's layout");

    // Empty: no file, no index, no tiles.
    TileResourceFile();
    // Releases the index and closes the data file.
    virtual ~TileResourceFile();
    TileResourceFile(TileResourceFile const&) = delete;
    TileResourceFile& operator=(TileResourceFile const&) = delete;

    // Opens the pair of that base name (no folder, no extension), each file
    // looked up in the Levels folder list only. False, and no tiles, when the
    // pair cannot be used.
    bool Initialize(std::string const& name);
    // Loads the index at that full path in place of any loaded before. False,
    // and no tiles, when it does not load or is refused.
    bool LoadTileIndexData(std::string const& path);

    // The entry of column x, row y; false (entry zero) outside the picture.
    bool FindTileIndexData(std::uint16_t x, std::uint16_t y, TileIndexData& entry) const;
    // The entry's data offset; 0 outside the picture.
    std::uint32_t GetTileKey(std::uint16_t x, std::uint16_t y) const;
    // Writes tile (x, y)'s 2048 unpacked bytes to destination, which holds
    // destinationSize bytes. An empty tile gives destinationSize zero bytes.
    // A tile that cannot be had (outside the picture, packed size above 2048,
    // failed read, data that does not unpack to exactly 2048 bytes, or a
    // destination under 2048 bytes) gives a debug line, zero bytes and false.
    bool LoadTile(std::uint16_t x, std::uint16_t y, unsigned char* destination, std::uint32_t destinationSize);

    std::uint16_t GetColumns() const { return m_Header.m_uColumns; }
    std::uint16_t GetRows() const { return m_Header.m_uRows; }
    PixelFormat::ePixelFormat GetPixelFormat() const
    {
        return static_cast<PixelFormat::ePixelFormat>(m_Header.m_uPixelFormat);
    }

private:
    // Forgets the index and closes the data file.
    void Release();
    // Prints why, forgets everything and returns false.
    bool Refuse(std::string const& path, char const* reason);

    FILE* m_pDataFile;
    unsigned char const* m_pEntries;  // first entry inside m_pIndex; null when refused
    TileIndexHeader m_Header;         // all zero while there is no usable index
    void* m_pIndex;                   // the whole index file from Loader::LoadFile
};

}  // namespace ka
