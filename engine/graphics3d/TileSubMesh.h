// A run of triangles of one world tile drawn with one material (24 bytes in
// the world file). Its vertices lie in the tile's block of the ".render" file,
// three per triangle, interleaved with exactly the attributes its format bits
// name: position (3 x 16.16), normal (3 x 16.16, bit 0x1), texture
// coordinates (2 x 16.16, bit 0x2), colour (4 bytes, bit 0x4).
#pragma once

#include <cstdint>

namespace ka {

struct TileSubMesh {
    static constexpr std::uint32_t kSize = 24;
    static constexpr std::uint32_t kFormatOffset = 0;
    static constexpr std::uint32_t kTriangleCountOffset = 4;
    static constexpr std::uint32_t kVertexOffsetOffset = 8;
    static constexpr std::uint32_t kMaterialIndexOffset = 20;

    enum FormatBits : std::uint32_t {
        kNormals = 0x1,
        kTexCoords = 0x2,
        kColours = 0x4,
    };

    std::uint32_t m_uFormat;         // FormatBits; other bits are carried but mean nothing
    std::uint32_t m_uTriangleCount;
    std::uint32_t m_uVertexOffset;   // bytes into the tile's vertex block
    std::uint32_t m_uMaterialIndex;  // into the world's materials

    // Bytes of one vertex of this format.
    std::uint32_t GetVertexStride() const
    {
        return 12u + ((m_uFormat & kNormals) != 0 ? 12u : 0u) + ((m_uFormat & kTexCoords) != 0 ? 8u : 0u) +
               ((m_uFormat & kColours) != 0 ? 4u : 0u);
    }
};

static_assert(TileSubMesh::kMaterialIndexOffset + 4 == TileSubMesh::kSize, "tile sub-mesh record is 24 bytes");

}  // namespace ka
