// A run of triangles of one mesh drawn with one material. The triangles stay
// in the loaded file (12 bytes each: three u16 vertex indices, then three u16
// texture-coordinate indices) and are read with GetTriangle.
#pragma once

#include "engine/core/LittleEndian.h"

#include <cstdint>

namespace ka {

struct ModelTriangle {
    std::uint16_t m_uVertex[3];    // into the key frame's vertex and colour arrays
    std::uint16_t m_uTexCoord[3];  // into its texture-coordinate array
};

struct ModelSubMesh {
    static constexpr std::uint32_t kSize = 12;
    static constexpr std::uint32_t kTriangleCountOffset = 0;
    static constexpr std::uint32_t kTrianglesOffset = 4;
    static constexpr std::uint32_t kMaterialIndexOffset = 8;
    static constexpr std::uint32_t kTriangleSize = 12;

    std::uint32_t m_uTriangleCount;
    std::uint8_t const* m_pTriangles;  // m_uTriangleCount x 12 bytes in the loaded file
    std::uint32_t m_uMaterialIndex;    // below the model's material count

    // Triangle index, below m_uTriangleCount.
    ModelTriangle GetTriangle(std::uint32_t index) const
    {
        std::uint8_t const* const at = m_pTriangles + kTriangleSize * index;
        return ModelTriangle{{LittleEndian::ReadU16(at), LittleEndian::ReadU16(at + 2), LittleEndian::ReadU16(at + 4)},
                             {LittleEndian::ReadU16(at + 6), LittleEndian::ReadU16(at + 8),
                              LittleEndian::ReadU16(at + 10)}};
    }
};

static_assert(ModelSubMesh::kMaterialIndexOffset + 4 == ModelSubMesh::kSize, "sub-mesh record is 12 bytes");

}  // namespace ka
