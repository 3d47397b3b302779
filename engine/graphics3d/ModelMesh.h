// One mesh of a model: its sub-meshes, and how many vertices and texture
// coordinates its triangles reach, which every key frame's arrays for the
// mesh were checked to hold when the model loaded.
#pragma once

#include <cstdint>

namespace ka {

struct ModelSubMesh;

struct ModelMesh {
    static constexpr std::uint32_t kSize = 52;
    static constexpr std::uint32_t kSubMeshCountOffset = 44;
    static constexpr std::uint32_t kSubMeshesOffset = 48;

    std::uint32_t m_uSubMeshCount;
    ModelSubMesh const* m_pSubMeshes;
    std::uint32_t m_uVertexCount;    // highest vertex index of its triangles + 1; 0 without triangles
    std::uint32_t m_uTexCoordCount;  // highest texture-coordinate index + 1
};

static_assert(ModelMesh::kSubMeshesOffset + 4 == ModelMesh::kSize, "mesh record is 52 bytes");

}  // namespace ka
