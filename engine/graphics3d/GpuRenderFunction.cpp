/*
 * Implements the render function of each feature combination. Begin points the GL client arrays at
 * a scratch buffer and sets texture, blending and polygon-offset state; each model Draw expands a
 * compressed key frame into interleaved vertices there, drawing whenever the buffer is full of
 * whole triangles; End turns off what Begin turned on and forgets the buffer. Calls must come as
 * Begin, Draws, End, since the model Draws write through the buffer Begin stored. Key frames are
 * not interpolated: the heavier one is drawn.
 */
#include "engine/graphics3d/GpuRenderFunction.h"

#include "engine/graphics3d/Material.h"
#include "engine/graphics3d/MaterialInstance.h"
#include "engine/graphics3d/MeshRenderData.h"
#include "engine/graphics3d/ModelFile.h"
#include "engine/graphics3d/ModelInstance.h"
#include "engine/graphics3d/ModelSubMesh.h"
#include "engine/graphics3d/NormalTable.h"
#include "engine/graphics3d/TileSubMesh.h"
#include "engine/graphics3d/Vertex.h"

#include <GLES/gl.h>

#include <cstring>

namespace ka {

namespace {

constexpr GLfixed kGLOne = 0x10000;
constexpr GLfixed kDecalUnits = 655;  // about 0.01

// Appends four bytes and advances the cursor; memcpy keeps the store independent of the buffer's
// alignment.
void Put(unsigned char*& write, std::int32_t value)
{
    std::memcpy(write, &value, sizeof value);
    write += sizeof value;
}

// E.g. byte 200, scale 0.5, translation -10: 200 x 0.5 - 10 = 90.
void PutPosition(unsigned char*& write, Vertex const& vertex, MeshRenderData const& frame)
{
    // byte x scale + translation: the byte as a 16.16 number times the scale, a 16.16 product.
    Put(write, (Fixed::FromRaw(std::int32_t{vertex.x} << 16) * frame.m_Scale.x + frame.m_Translation.x).GetRaw());
    Put(write, (Fixed::FromRaw(std::int32_t{vertex.y} << 16) * frame.m_Scale.y + frame.m_Translation.y).GetRaw());
    Put(write, (Fixed::FromRaw(std::int32_t{vertex.z} << 16) * frame.m_Scale.z + frame.m_Translation.z).GetRaw());
}

// Positions are written in object space, so the instance's world matrix is multiplied onto the
// model-view matrix; Draw pushes before and pops after.
void MultiplyPlacement(ModelInstance const& instance)
{
    GLfixed matrix[Matrix4::kValues];
    instance.GetWorldMatrix().CopyRaw(matrix);
    glMultMatrixx(matrix);
}

}  // namespace

// Stride and triangle size follow from the combination alone; e.g. normals and texture give 12 +
// 12 + 8 = 32 bytes a vertex, 96 a triangle.
template <bool N, bool T, bool B, bool C, bool D>
GpuRenderFunction<N, T, B, C, D>::GpuRenderFunction()
    : m_pMaterialInstance(nullptr),
      m_pBuffer(nullptr),
      m_pWrite(nullptr),
      m_uBufferSize(0),
      m_uCapacity(0),
      m_uTriangleCount(0),
      m_uVertexStride(kVertexStride),
      m_uTriangleSize(3 * kVertexStride)
{
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::PointArraysAt(unsigned char const* base) const
{
    GLsizei const stride = static_cast<GLsizei>(m_uVertexStride);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, stride, base);
    if constexpr (N) {
        glNormalPointer(GL_FIXED, stride, base + kNormalOffset);
    }
    if constexpr (T) {
        glTexCoordPointer(2, GL_FIXED, stride, base + kTexCoordOffset);
    }
    if constexpr (C) {
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + kColourOffset);
    }
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Begin(MaterialInstance* materialInstance, unsigned char* buffer,
                                             std::uint32_t bufferSize)
{
    PointArraysAt(buffer);
    m_pMaterialInstance = materialInstance;
    m_pBuffer = buffer;
    m_pWrite = buffer;
    m_uBufferSize = bufferSize;
    // Only whole triangles fit: 1000 bytes at 96 per triangle hold 10; a buffer below one triangle
    // gives 0, and the model Draws then return at once.
    m_uCapacity = bufferSize / m_uTriangleSize;
    m_uTriangleCount = 0;

    glEnableClientState(GL_VERTEX_ARRAY);
    if constexpr (N) {
        glEnableClientState(GL_NORMAL_ARRAY);
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    if constexpr (T) {
        // The texture is bound whenever there is a material instance; the texture matrix and wrap
        // modes need a current material.
        Material const* const material
            = materialInstance != nullptr ? materialInstance->GetCurrentMaterial() : nullptr;
        if (materialInstance != nullptr) {
            materialInstance->GetTexture().Bind();
        }
        if (material != nullptr) {
            // The calls post-multiply, so coordinates are scaled first, then rotated about z, then
            // offset.
            glMatrixMode(GL_TEXTURE);
            glTranslatex(material->m_TextureOffsetU.GetRaw(), material->m_TextureOffsetV.GetRaw(), 0);
            glRotatex(material->m_TextureRotation.GetRaw(), 0, 0, kGLOne);
            glScalex(material->m_TextureScaleU.GetRaw(), material->m_TextureScaleV.GetRaw(), kGLOne);
            glMatrixMode(GL_MODELVIEW);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, material->m_bRepeatU ? GL_REPEAT : GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, material->m_bRepeatV ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        }
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if constexpr (C) {
        glEnableClientState(GL_COLOR_ARRAY);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
    }
    if constexpr (B) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    // Set on every Begin with factor 1.0; only decal combinations add units, and their End sets
    // the units back to 0.
    glPolygonOffsetx(kGLOne, D ? kDecalUnits : 0);
    if (materialInstance != nullptr) {
        // The material instance applies its state last, so what it sets is not overwritten by the
        // feature state above.
        materialInstance->Apply();
    }
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::End()
{
    // Only the arrays this combination turned on are turned off; the vertex array, blending and
    // GL_TEXTURE_2D are left for the next Begin to set.
    if constexpr (N) {
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    if constexpr (C) {
        glDisableClientState(GL_COLOR_ARRAY);
    }
    if constexpr (T) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        // Resets the texture matrix so the material's transform does not carry into the next draw.
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    }
    if constexpr (D) {
        glPolygonOffsetx(kGLOne, 0);
    }
    m_pMaterialInstance = nullptr;
    m_pBuffer = nullptr;
    m_pWrite = nullptr;
    m_uBufferSize = 0;
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Flush()
{
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(3 * m_uTriangleCount));
    m_uTriangleCount = 0;
    m_pWrite = m_pBuffer;
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw(ModelInstance const* instance, ModelSubMesh const* subMesh,
                                            MeshRenderData const* frame)
{
    // Returns before touching GL when anything needed is missing or no triangle fits, so no matrix
    // is pushed.
    if (instance == nullptr || instance->GetModel() == nullptr || subMesh == nullptr || frame == nullptr ||
        m_pBuffer == nullptr || m_uCapacity == 0) {
        return;
    }
    ModelFile const& model = *instance->GetModel();
    Vertex const* const vertices = model.FixupPointer<Vertex>(frame->m_uVertices);
    std::uint8_t const* texCoords = nullptr;
    std::uint8_t const* colours = nullptr;
    bool resolved = vertices != nullptr;
    if constexpr (T) {
        texCoords = model.FixupPointer(frame->m_uTexCoords);
        resolved = resolved && texCoords != nullptr;
    }
    if constexpr (C) {
        colours = model.FixupPointer(frame->m_uColours);
        resolved = resolved && colours != nullptr;
    }
    // An unresolved array matters only when there are triangles; an empty sub-mesh pushes and pops
    // the matrix and draws nothing.
    if (!resolved && subMesh->m_uTriangleCount != 0) {
        return;
    }

    glPushMatrix();
    MultiplyPlacement(*instance);
    for (std::uint32_t t = 0; t < subMesh->m_uTriangleCount; ++t) {
        ModelTriangle const triangle = subMesh->GetTriangle(t);
        for (int corner = 0; corner < 3; ++corner) {
            // Position, normal and colour follow the vertex index, texture coordinates their own
            // index, so corners sharing a position can differ in coordinates.
            std::uint16_t const v = triangle.m_uVertex[corner];
            PutPosition(m_pWrite, vertices[v], *frame);
            if constexpr (N) {
                // The vertex holds an index into a shared normal table, not the normal itself.
                Vector3 const& normal = TableNormal(vertices[v].normal);
                Put(m_pWrite, normal.x.GetRaw());
                Put(m_pWrite, normal.y.GetRaw());
                Put(m_pWrite, normal.z.GetRaw());
            }
            if constexpr (T) {
                std::uint16_t const uv = triangle.m_uTexCoord[corner];
                Put(m_pWrite, MeshRenderData::ReadU(texCoords, uv).GetRaw());
                Put(m_pWrite, MeshRenderData::ReadV(texCoords, uv).GetRaw());
            }
            if constexpr (C) {
                std::memcpy(m_pWrite, colours + MeshRenderData::kColourSize * v, MeshRenderData::kColourSize);
                m_pWrite += MeshRenderData::kColourSize;
            }
        }
        // A full chunk is drawn at once and writing restarts at the buffer's start; capacity 10
        // and 25 triangles draw 10, 10, then 5.
        if (++m_uTriangleCount == m_uCapacity) {
            Flush();
        }
    }
    if (m_uTriangleCount != 0) {
        Flush();
    }
    glPopMatrix();
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw(ModelInstance const* instance, ModelSubMesh const* subMesh,
                                            MeshRenderData const* first, MeshRenderData const* second, Fixed factor)
{
    // Raw half of 1.0; a factor of 0.5 or more draws first, e.g. 0.7 draws first and 0.3 second.
    Fixed const half = Fixed::FromRaw(Fixed::kOne / 2);
    Draw(instance, subMesh, factor >= half ? first : second);
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw(ModelInstance const* instance, ModelSubMesh const* subMesh,
                                            MeshRenderData const* first1, MeshRenderData const* second1,
                                            Fixed factor1, MeshRenderData const* first2,
                                            MeshRenderData const* second2, Fixed factor2, Fixed blend)
{
    Fixed const half = Fixed::FromRaw(Fixed::kOne / 2);
    // Blend 0.5 or more picks pose 1; that pose's own factor then picks its key frame.
    if (blend >= half) {
        Draw(instance, subMesh, first1, second1, factor1);
    } else {
        Draw(instance, subMesh, first2, second2, factor2);
    }
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw(WorldTileInstance const* /*tile*/, TileSubMesh const* subMesh,
                                            unsigned char const* vertices)
{
    if (subMesh == nullptr || vertices == nullptr) {
        return;
    }
    std::uint32_t const format = subMesh->m_uFormat;
    // The arrays read the tile's data with this combination's stride and offsets, so its layout
    // must match; blend and decal are not compared.
    if (((format & TileSubMesh::kNormals) != 0) != N || ((format & TileSubMesh::kTexCoords) != 0) != T ||
        ((format & TileSubMesh::kColours) != 0) != C) {
        return;
    }
    // Drawn in place under the current model-view matrix; pointing back at the scratch buffer
    // keeps the next model flush reading its own data.
    PointArraysAt(vertices);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(3 * subMesh->m_uTriangleCount));
    PointArraysAt(m_pBuffer);
}

template <bool N, bool T, bool B, bool C, bool D>
std::string GpuRenderFunction<N, T, B, C, D>::GetDescription() const
{
    // Feature names in the order normals, texture, blend, colours, decal, each followed by a
    // space; empty when none is set.
    std::string description;
    if constexpr (N) {
        description += "USE_NORMALS ";
    }
    if constexpr (T) {
        description += "USE_TEXTURE ";
    }
    if constexpr (B) {
        description += "USE_BLEND ";
    }
    if constexpr (C) {
        description += "USE_COLORS ";
    }
    if constexpr (D) {
        description += "USE_DECAL ";
    }
    return description;
}

// Defines all 32 combinations, matching the extern declarations in the header.
#define KA_DEFINE_RENDER_FUNCTION(n, t, b, c, d) template class GpuRenderFunction<n, t, b, c, d>;
KA_RENDER_FUNCTION_COMBINATIONS(KA_DEFINE_RENDER_FUNCTION)
#undef KA_DEFINE_RENDER_FUNCTION

}  // namespace ka
