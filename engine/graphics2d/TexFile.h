// Layer blocks of the texel file (".tex"): a frame's tile data, read in place
// from the unpacked bytes. A layer block is u32 layer name hash, u32 tile
// count N, N tile positions {s16 x, s16 y}, then N texture coordinates
// {s32 u, s32 v} (16.16); the next block follows directly. In a per-frame
// block the frame's image follows the last layer block, at the next multiple
// of 16 bytes from the block's start.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/LittleEndian.h"

#include <cstdint>

namespace ka {
namespace TexFile {

constexpr std::uint32_t kLayerHeaderSize = 8;
constexpr std::uint32_t kTilePositionSize = 4;
constexpr std::uint32_t kTileTexCoordSize = 8;
constexpr std::uint32_t kTileSize = kTilePositionSize + kTileTexCoordSize;
constexpr std::uint32_t kImageAlignment = 16;

// Top-left corner of a tile, animation pixels.
struct TilePosition {
    std::int16_t x;
    std::int16_t y;
};

// Normalised texture coordinates of a tile's top-left texel.
struct TileTexCoord {
    FixedPoint<long, 16u> u;
    FixedPoint<long, 16u> v;
};

// Checks layerBlockCount layer blocks from data, of which size bytes are
// there: false when one does not fit. On success end is the offset just past
// the last block and tiles the sum of their tile counts.
bool WalkLayerBlocks(std::uint8_t const* data, std::uint32_t size, std::uint32_t layerBlockCount,
                     std::uint32_t& end, std::uint32_t& tiles);

// end rounded up to the image alignment.
inline std::uint32_t ImageOffset(std::uint32_t end)
{
    return (end + (kImageAlignment - 1u)) & ~(kImageAlignment - 1u);
}

// Readers over one checked layer block.
inline std::uint32_t LayerHash(std::uint8_t const* block)
{
    return LittleEndian::ReadU32(block);
}
inline std::uint32_t LayerTileCount(std::uint8_t const* block)
{
    return LittleEndian::ReadU32(block + 4);
}
inline std::uint8_t const* TilePositions(std::uint8_t const* block)
{
    return block + kLayerHeaderSize;
}
inline std::uint8_t const* TileTexCoords(std::uint8_t const* block)
{
    return block + kLayerHeaderSize + kTilePositionSize * LayerTileCount(block);
}
inline std::uint8_t const* NextLayer(std::uint8_t const* block)
{
    return block + kLayerHeaderSize + kTileSize * LayerTileCount(block);
}
inline TilePosition ReadTilePosition(std::uint8_t const* positions, std::uint32_t tile)
{
    std::uint8_t const* const at = positions + kTilePositionSize * tile;
    return TilePosition{LittleEndian::ReadS16(at), LittleEndian::ReadS16(at + 2)};
}
inline TileTexCoord ReadTileTexCoord(std::uint8_t const* texCoords, std::uint32_t tile)
{
    std::uint8_t const* const at = texCoords + kTileTexCoordSize * tile;
    return TileTexCoord{FixedPoint<long, 16u>::FromRaw(LittleEndian::ReadS32(at)),
                        FixedPoint<long, 16u>::FromRaw(LittleEndian::ReadS32(at + 4))};
}

}  // namespace TexFile
}  // namespace ka
