// The render function of one combination of five features, fixed when the
// program is built so that the per-vertex code tests none of them. Model draws
// expand compressed key frames into interleaved vertices in the scratch buffer
// given to Begin and draw them in chunks of whole triangles; tile draws point
// the arrays at the tile's ready vertices. The object holds no resources.
//
// Interleaved vertex: position (3 x GL_FIXED) at 0; normal (3 x GL_FIXED) at
// 12 with USE_NORMALS; texture coordinates (2 x GL_FIXED) next with
// USE_TEXTURE; colour (4 x GL_UNSIGNED_BYTE) last with USE_COLORS.
//
// A reference the model cannot resolve (a streamed block not in memory, an
// array the file does not have) draws nothing.
#pragma once

#include "engine/graphics3d/RenderFunction.h"

#include <cstdint>

namespace ka {

template <bool USE_NORMALS, bool USE_TEXTURE, bool USE_BLEND, bool USE_COLORS, bool USE_DECAL>
class GpuRenderFunction : public RenderFunction {
public:
    // The index in the renderer's table: texture 0x01, blend 0x02, decal
    // 0x04, normals 0x08, colours 0x10.
    static constexpr std::uint32_t kMask = (USE_TEXTURE ? 0x01u : 0u) | (USE_BLEND ? 0x02u : 0u) |
                                           (USE_DECAL ? 0x04u : 0u) | (USE_NORMALS ? 0x08u : 0u) |
                                           (USE_COLORS ? 0x10u : 0u);
    static constexpr std::uint32_t kNormalOffset = 12;
    static constexpr std::uint32_t kTexCoordOffset = 12u + (USE_NORMALS ? 12u : 0u);
    static constexpr std::uint32_t kColourOffset = kTexCoordOffset + (USE_TEXTURE ? 8u : 0u);
    static constexpr std::uint32_t kVertexStride = kColourOffset + (USE_COLORS ? 4u : 0u);

    GpuRenderFunction();

    void Begin(MaterialInstance* materialInstance, unsigned char* buffer, std::uint32_t bufferSize) override;
    void End() override;
    void Draw(ModelInstance const* instance, ModelSubMesh const* subMesh, MeshRenderData const* frame) override;
    // Exact weights 1.0 and 0 draw one key frame; in-between weights draw the
    // key frame that weighs more, whole.
    void Draw(ModelInstance const* instance, ModelSubMesh const* subMesh, MeshRenderData const* first,
              MeshRenderData const* second, Fixed factor) override;
    // Blend 0 and 1.0 draw one pose; in-between the pose that weighs more.
    void Draw(ModelInstance const* instance, ModelSubMesh const* subMesh, MeshRenderData const* first1,
              MeshRenderData const* second1, Fixed factor1, MeshRenderData const* first2,
              MeshRenderData const* second2, Fixed factor2, Fixed blend) override;
    // Skipped when the sub-mesh's format bits 0x1, 0x2, 0x4 differ from
    // USE_NORMALS, USE_TEXTURE, USE_COLORS. No matrix is pushed; the arrays
    // point back at the scratch buffer afterwards.
    void Draw(WorldTileInstance const* tile, TileSubMesh const* subMesh, unsigned char const* vertices) override;
    std::string GetDescription() const override;
    virtual std::uint32_t GetMask() const { return kMask; }

    // Null or 0 outside Begin/End.
    MaterialInstance* GetMaterialInstance() const { return m_pMaterialInstance; }
    unsigned char* GetBuffer() const { return m_pBuffer; }
    unsigned char* GetWritePosition() const { return m_pWrite; }
    std::uint32_t GetBufferSize() const { return m_uBufferSize; }
    // Whole triangles per chunk, set by Begin.
    std::uint32_t GetCapacity() const { return m_uCapacity; }
    // Written since the last flush.
    std::uint32_t GetTriangleCount() const { return m_uTriangleCount; }
    std::uint32_t GetVertexStride() const { return m_uVertexStride; }
    std::uint32_t GetTriangleSize() const { return m_uTriangleSize; }

private:
    // Enables the vertex array and points the arrays of the features at base.
    void PointArraysAt(unsigned char const* base) const;
    void Flush();

    MaterialInstance* m_pMaterialInstance;
    unsigned char* m_pBuffer;
    unsigned char* m_pWrite;
    std::uint32_t m_uBufferSize;
    std::uint32_t m_uCapacity;
    std::uint32_t m_uTriangleCount;
    std::uint32_t m_uVertexStride;
    std::uint32_t m_uTriangleSize;
};

// Every combination, for a macro M(normals, texture, blend, colours, decal).
#define KA_RENDER_FUNCTION_DECAL(M, n, t, b, c) M(n, t, b, c, false) M(n, t, b, c, true)
#define KA_RENDER_FUNCTION_COLORS(M, n, t, b) \
    KA_RENDER_FUNCTION_DECAL(M, n, t, b, false) KA_RENDER_FUNCTION_DECAL(M, n, t, b, true)
#define KA_RENDER_FUNCTION_BLEND(M, n, t) \
    KA_RENDER_FUNCTION_COLORS(M, n, t, false) KA_RENDER_FUNCTION_COLORS(M, n, t, true)
#define KA_RENDER_FUNCTION_TEXTURE(M, n) KA_RENDER_FUNCTION_BLEND(M, n, false) KA_RENDER_FUNCTION_BLEND(M, n, true)
#define KA_RENDER_FUNCTION_COMBINATIONS(M) KA_RENDER_FUNCTION_TEXTURE(M, false) KA_RENDER_FUNCTION_TEXTURE(M, true)

#define KA_DECLARE_RENDER_FUNCTION(n, t, b, c, d) extern template class GpuRenderFunction<n, t, b, c, d>;
KA_RENDER_FUNCTION_COMBINATIONS(KA_DECLARE_RENDER_FUNCTION)
#undef KA_DECLARE_RENDER_FUNCTION

}  // namespace ka
