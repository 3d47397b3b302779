// The header of a world file (68 bytes read), as read field by field. An
// offset is a byte offset from the start of the file; 0 means none.
#pragma once

#include <cstdint>

namespace ka {

struct WorldFileHeader {
    static constexpr std::uint32_t kSize = 68;
    static constexpr std::uint32_t kMaterialCountOffset = 12;
    static constexpr std::uint32_t kMaterialsOffset = 16;
    static constexpr std::uint32_t kTileSizeOffset = 20;   // x, y, z
    static constexpr std::uint32_t kOriginOffset = 32;     // x, y, z
    static constexpr std::uint32_t kTileCountOffset = 44;  // X, Y, Z
    static constexpr std::uint32_t kTilesOffset = 56;
    static constexpr std::uint32_t kFurtherBlockOffset = 64;

    std::uint32_t m_uMaterialCount;
    std::uint32_t m_uMaterials;     // offset of the 172-byte material records
    std::int32_t m_iTileSize[3];    // whole world units along x, y, z
    std::int32_t m_iOrigin[3];      // in tiles, added to a tile's grid index
    std::uint32_t m_uTileCount[3];  // X, Y, Z
    std::uint32_t m_uTiles;         // offset of the X.Y.Z 36-byte tile records, x fastest, then y, then z
    std::uint32_t m_uFurtherBlock;  // offset of a block the system does not read

    // Reads the header from data, which holds at least kSize bytes.
    static WorldFileHeader Read(std::uint8_t const* data);
};

static_assert(WorldFileHeader::kFurtherBlockOffset + 4 == WorldFileHeader::kSize, "world header is 68 bytes");

}  // namespace ka
