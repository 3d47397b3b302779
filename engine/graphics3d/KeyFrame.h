// One key frame of a model (16 bytes in the file): where its data block lies
// in the file, and its data for each mesh.
#pragma once

#include <cstdint>

namespace ka {

struct MeshRenderData;

struct KeyFrame {
    static constexpr std::uint32_t kSize = 16;
    static constexpr std::uint32_t kBlockSizeOffset = 0;
    static constexpr std::uint32_t kBlockOffsetOffset = 4;
    static constexpr std::uint32_t kMeshDataOffset = 8;

    std::uint32_t m_uSize;    // bytes of the data block, within the file
    std::uint32_t m_uOffset;  // of the data block in the file
    // Mesh count entries; an entry is null for a mesh without data in this
    // key frame (all are when the file gives no mesh-data array).
    MeshRenderData const* const* m_ppMeshData;
};

static_assert(KeyFrame::kMeshDataOffset + 8 == KeyFrame::kSize, "key-frame record is 16 bytes");

}  // namespace ka
