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

void Put(unsigned char*& write, std::int32_t value)
{
    std::memcpy(write, &value, sizeof value);
    write += sizeof value;
}

// byte x scale + translation: the byte as a 16.16 number times the scale, a 16.16 product.
Vector3 Decompress(Vertex const& vertex, MeshRenderData const& frame)
{
    return Vector3(Fixed::FromRaw(std::int32_t{vertex.x} << 16) * frame.m_Scale.x + frame.m_Translation.x,
                   Fixed::FromRaw(std::int32_t{vertex.y} << 16) * frame.m_Scale.y + frame.m_Translation.y,
                   Fixed::FromRaw(std::int32_t{vertex.z} << 16) * frame.m_Scale.z + frame.m_Translation.z);
}

void PutPosition(unsigned char*& write, Vertex const& vertex, MeshRenderData const& frame)
{
    Vector3 const position = Decompress(vertex, frame);
    Put(write, position.x.GetRaw());
    Put(write, position.y.GetRaw());
    Put(write, position.z.GetRaw());
}

constexpr std::int32_t kHalf = Fixed::kOne / 2;

Fixed OneMinus(Fixed weight)
{
    return Fixed::FromRaw(static_cast<std::int32_t>(static_cast<std::uint32_t>(Fixed::kOne) -
                                                    static_cast<std::uint32_t>(weight.GetRaw())));
}

// Colour arrays compared as the records hold them, not as resolved; a key
// frame left out (null) takes no part.
bool SameColours(MeshRenderData const* a, MeshRenderData const* b)
{
    return a == nullptr || b == nullptr || a->m_uColours == b->m_uColours;
}

std::uint32_t ColourByte(std::uint8_t const* colours, std::uint32_t offset)
{
    return colours != nullptr ? colours[offset] : 0u;
}

// (weight x a + (1.0 - weight) x b) / 1.0, rounded down.
std::uint32_t MixByte(Fixed weight, std::uint32_t a, std::uint32_t b)
{
    std::int64_t const w = weight.GetRaw();
    return static_cast<std::uint32_t>((w * a + (Fixed::kOne - w) * b) >> 16);
}

void MultiplyPlacement(ModelInstance const& instance)
{
    GLfixed matrix[Matrix4::kValues];
    instance.GetWorldMatrix().CopyRaw(matrix);
    glMultMatrixx(matrix);
}

}  // namespace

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
    m_uCapacity = bufferSize / m_uTriangleSize;
    m_uTriangleCount = 0;

    glEnableClientState(GL_VERTEX_ARRAY);
    if constexpr (N) {
        glEnableClientState(GL_NORMAL_ARRAY);
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    if constexpr (T) {
        Material const* const material
            = materialInstance != nullptr ? materialInstance->GetCurrentMaterial() : nullptr;
        if (materialInstance != nullptr) {
            materialInstance->GetTexture().Bind();
        }
        if (material != nullptr) {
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
    glPolygonOffsetx(kGLOne, D ? kDecalUnits : 0);
    if (materialInstance != nullptr) {
        materialInstance->Apply();
    }
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::End()
{
    if constexpr (N) {
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    if constexpr (C) {
        glDisableClientState(GL_COLOR_ARRAY);
    }
    if constexpr (T) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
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
    if (!resolved && subMesh->m_uTriangleCount != 0) {
        return;
    }

    glPushMatrix();
    MultiplyPlacement(*instance);
    for (std::uint32_t t = 0; t < subMesh->m_uTriangleCount; ++t) {
        ModelTriangle const triangle = subMesh->GetTriangle(t);
        for (int corner = 0; corner < 3; ++corner) {
            std::uint16_t const v = triangle.m_uVertex[corner];
            PutPosition(m_pWrite, vertices[v], *frame);
            if constexpr (N) {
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
    if (factor.GetRaw() == Fixed::kOne) {
        Draw(instance, subMesh, first);
    } else if (factor.GetRaw() == 0) {
        Draw(instance, subMesh, second);
    } else if (C && !SameColours(first, second)) {
        Draw_Interpolation_Vertices_Colors(instance, subMesh, first, second, factor);
    } else {
        Draw_Interpolation_Vertices(instance, subMesh, first, second, factor);
    }
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw(ModelInstance const* instance, ModelSubMesh const* subMesh,
                                            MeshRenderData const* first1, MeshRenderData const* second1,
                                            Fixed factor1, MeshRenderData const* first2,
                                            MeshRenderData const* second2, Fixed factor2, Fixed blend)
{
    if (blend.GetRaw() == 0) {
        Draw(instance, subMesh, first2, second2, factor2);
    } else if (blend.GetRaw() == Fixed::kOne) {
        Draw(instance, subMesh, first1, second1, factor1);
    } else if (C && !(SameColours(first1, second1) && SameColours(first2, second2) && SameColours(first1, first2))) {
        Draw_Interpolation_Vertices_Colors(instance, subMesh, first1, second1, factor1, first2, second2, factor2,
                                           blend);
    } else {
        Draw_Interpolation_Vertices(instance, subMesh, first1, second1, factor1, first2, second2, factor2, blend);
    }
}

template <bool N, bool T, bool B, bool C, bool D>
typename GpuRenderFunction<N, T, B, C, D>::Mix GpuRenderFunction<N, T, B, C, D>::TwoFrames(
    MeshRenderData const* first, MeshRenderData const* second, Fixed factor)
{
    Mix mix = {};
    mix.frames[0] = first;
    mix.frames[1] = second;
    mix.weights[0] = factor;
    mix.weights[1] = OneMinus(factor);
    mix.count = 2;
    mix.normals = factor.GetRaw() >= kHalf ? 0 : 1;
    mix.factor1 = factor;
    return mix;
}

template <bool N, bool T, bool B, bool C, bool D>
typename GpuRenderFunction<N, T, B, C, D>::Mix GpuRenderFunction<N, T, B, C, D>::TwoPoses(
    MeshRenderData const* first1, MeshRenderData const* second1, Fixed factor1, MeshRenderData const* first2,
    MeshRenderData const* second2, Fixed factor2, Fixed blend)
{
    Mix mix = {};
    mix.frames[0] = first1;
    mix.frames[1] = second1;
    mix.frames[2] = first2;
    mix.frames[3] = second2;
    mix.weights[0] = blend * factor1;
    mix.weights[1] = blend * OneMinus(factor1);
    mix.weights[2] = factor2 * OneMinus(blend);
    mix.weights[3] = OneMinus(factor2) * OneMinus(blend);
    mix.count = 4;
    if (blend.GetRaw() >= kHalf) {
        mix.normals = factor1.GetRaw() >= kHalf ? 0 : 1;
    } else {
        mix.normals = factor2.GetRaw() >= kHalf ? 2 : 3;
    }
    mix.factor1 = factor1;
    mix.factor2 = factor2;
    mix.blend = blend;
    return mix;
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw_Interpolation_Vertices(ModelInstance const* instance,
                                                                   ModelSubMesh const* subMesh,
                                                                   MeshRenderData const* first,
                                                                   MeshRenderData const* second, Fixed factor)
{
    DrawMix(instance, subMesh, TwoFrames(first, second, factor), false);
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw_Interpolation_Vertices(
    ModelInstance const* instance, ModelSubMesh const* subMesh, MeshRenderData const* first1,
    MeshRenderData const* second1, Fixed factor1, MeshRenderData const* first2, MeshRenderData const* second2,
    Fixed factor2, Fixed blend)
{
    DrawMix(instance, subMesh, TwoPoses(first1, second1, factor1, first2, second2, factor2, blend), false);
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw_Interpolation_Vertices_Colors(ModelInstance const* instance,
                                                                          ModelSubMesh const* subMesh,
                                                                          MeshRenderData const* first,
                                                                          MeshRenderData const* second,
                                                                          Fixed factor)
{
    DrawMix(instance, subMesh, TwoFrames(first, second, factor), C);
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw_Interpolation_Vertices_Colors(
    ModelInstance const* instance, ModelSubMesh const* subMesh, MeshRenderData const* first1,
    MeshRenderData const* second1, Fixed factor1, MeshRenderData const* first2, MeshRenderData const* second2,
    Fixed factor2, Fixed blend)
{
    DrawMix(instance, subMesh, TwoPoses(first1, second1, factor1, first2, second2, factor2, blend), C);
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::DrawMix(ModelInstance const* instance, ModelSubMesh const* subMesh,
                                               Mix const& mix, bool mixColours)
{
    if (instance == nullptr || instance->GetModel() == nullptr || subMesh == nullptr || m_pBuffer == nullptr ||
        m_uCapacity == 0) {
        return;
    }
    ModelFile const& model = *instance->GetModel();
    // A key frame of weight 0 adds nothing and may be missing, unless it
    // supplies normals, texture coordinates or colours.
    Vertex const* vertices[4] = {};
    std::uint8_t const* colours[4] = {};
    std::uint8_t const* texCoords = nullptr;
    bool resolved = true;
    for (std::uint32_t k = 0; k < mix.count; ++k) {
        MeshRenderData const* const frame = mix.frames[k];
        bool const needed = mix.weights[k].GetRaw() != 0 || (N && k == mix.normals) || (T && k == 0) ||
                            (C && k == 0) || (mixColours && frame != nullptr);
        if (!needed) {
            continue;
        }
        if (frame == nullptr) {
            resolved = false;
            break;
        }
        vertices[k] = model.FixupPointer<Vertex>(frame->m_uVertices);
        resolved = resolved && vertices[k] != nullptr;
        if constexpr (C) {
            colours[k] = model.FixupPointer(frame->m_uColours);
            resolved = resolved && colours[k] != nullptr;
        }
    }
    if constexpr (T) {
        if (resolved) {
            texCoords = model.FixupPointer(mix.frames[0]->m_uTexCoords);
            resolved = texCoords != nullptr;
        }
    }
    if (!resolved && subMesh->m_uTriangleCount != 0) {
        return;
    }

    glPushMatrix();
    MultiplyPlacement(*instance);
    for (std::uint32_t t = 0; t < subMesh->m_uTriangleCount; ++t) {
        ModelTriangle const triangle = subMesh->GetTriangle(t);
        for (int corner = 0; corner < 3; ++corner) {
            std::uint16_t const v = triangle.m_uVertex[corner];
            std::uint32_t sum[3] = {0, 0, 0};  // wraps like the 32-bit sums it stands for
            for (std::uint32_t k = 0; k < mix.count; ++k) {
                if (vertices[k] == nullptr || mix.weights[k].GetRaw() == 0) {
                    continue;
                }
                Vector3 const position = Decompress(vertices[k][v], *mix.frames[k]);
                sum[0] += static_cast<std::uint32_t>((position.x * mix.weights[k]).GetRaw());
                sum[1] += static_cast<std::uint32_t>((position.y * mix.weights[k]).GetRaw());
                sum[2] += static_cast<std::uint32_t>((position.z * mix.weights[k]).GetRaw());
            }
            for (std::uint32_t component : sum) {
                Put(m_pWrite, static_cast<std::int32_t>(component));
            }
            if constexpr (N) {
                Vector3 const& normal = TableNormal(vertices[mix.normals][v].normal);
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
                std::uint32_t const offset = MeshRenderData::kColourSize * v;
                for (std::uint32_t byte = 0; byte < MeshRenderData::kColourSize; ++byte) {
                    std::uint32_t value = colours[0][offset + byte];
                    if (mixColours) {
                        value = MixByte(mix.factor1, ColourByte(colours[0], offset + byte),
                                        ColourByte(colours[1], offset + byte));
                        if (mix.count == 4) {
                            std::uint32_t const second = MixByte(mix.factor2, ColourByte(colours[2], offset + byte),
                                                                 ColourByte(colours[3], offset + byte));
                            value = MixByte(mix.blend, value, second);
                        }
                    }
                    *m_pWrite++ = static_cast<unsigned char>(value);
                }
            }
        }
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
void GpuRenderFunction<N, T, B, C, D>::Draw(WorldTileInstance const* /*tile*/, TileSubMesh const* subMesh,
                                            unsigned char const* vertices)
{
    if (subMesh == nullptr || vertices == nullptr) {
        return;
    }
    std::uint32_t const format = subMesh->m_uFormat;
    if (((format & TileSubMesh::kNormals) != 0) != N || ((format & TileSubMesh::kTexCoords) != 0) != T ||
        ((format & TileSubMesh::kColours) != 0) != C) {
        return;
    }
    PointArraysAt(vertices);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(3 * subMesh->m_uTriangleCount));
    PointArraysAt(m_pBuffer);
}

template <bool N, bool T, bool B, bool C, bool D>
std::string GpuRenderFunction<N, T, B, C, D>::GetDescription() const
{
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

#define KA_DEFINE_RENDER_FUNCTION(n, t, b, c, d) template class GpuRenderFunction<n, t, b, c, d>;
KA_RENDER_FUNCTION_COMBINATIONS(KA_DEFINE_RENDER_FUNCTION)
#undef KA_DEFINE_RENDER_FUNCTION

}  // namespace ka
