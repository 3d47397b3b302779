// One cell of a world's grid (36 bytes in the world file): the bounds of its
// geometry, its sub-meshes and the chunk of the ".render" file that holds
// their vertices.
#pragma once

#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

struct TileSubMesh;

struct Tile {
    static constexpr std::uint32_t kSize = 36;
    static constexpr std::uint32_t kBoundsMinimumOffset = 0;
    static constexpr std::uint32_t kBoundsMaximumOffset = 12;
    static constexpr std::uint32_t kSubMeshCountOffset = 24;
    static constexpr std::uint32_t kSubMeshesOffset = 28;
    static constexpr std::uint32_t kChunkOffset = 32;

    Vector3 m_BoundsMin;
    Vector3 m_BoundsMax;
    std::uint32_t m_uSubMeshCount;
    TileSubMesh const* m_pSubMeshes;  // null without sub-meshes
    std::uint32_t m_uChunk;           // the vertex block in the ".render" file
};

static_assert(Tile::kChunkOffset + 4 == Tile::kSize, "tile record is 36 bytes");

}  // namespace ka
