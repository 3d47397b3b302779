// One mesh's data in one key frame (60 bytes in the static part): how its
// byte vertices map to model space, its bounding box, and references to its
// vertex, colour and texture-coordinate arrays. The references keep their
// file values (an offset, bit 31 set or not; 0 for none) and are resolved with
// ModelFile::FixupPointer, since on a streamed model the arrays live in
// whichever cache slot holds the key frame.
#pragma once

#include "engine/core/LittleEndian.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

struct MeshRenderData {
    static constexpr std::uint32_t kSize = 60;
    static constexpr std::uint32_t kScaleOffset = 0;
    static constexpr std::uint32_t kTranslationOffset = 12;
    static constexpr std::uint32_t kMinimumOffset = 24;
    static constexpr std::uint32_t kMaximumOffset = 36;
    static constexpr std::uint32_t kVerticesOffset = 48;
    static constexpr std::uint32_t kColoursOffset = 52;
    static constexpr std::uint32_t kTexCoordsOffset = 56;
    static constexpr std::uint32_t kVertexSize = 4;
    static constexpr std::uint32_t kColourSize = 4;
    static constexpr std::uint32_t kTexCoordSize = 8;

    // A vertex's model-space position is, per axis, translation + byte x scale.
    Vector3 m_Scale;
    Vector3 m_Translation;
    Vector3 m_Minimum;  // bounding box, model space
    Vector3 m_Maximum;
    std::uint32_t m_uVertices;   // Vertex records, 4 bytes each
    std::uint32_t m_uColours;    // red, green, blue, alpha bytes per vertex
    std::uint32_t m_uTexCoords;  // u, v as 16.16, 8 bytes each

    // Reads the record at data, which holds at least kSize bytes.
    static MeshRenderData Read(std::uint8_t const* data);

    // Texture coordinate index of a resolved texture-coordinate array.
    static Vector3::Scalar ReadU(std::uint8_t const* texCoords, std::uint32_t index)
    {
        return Vector3::Scalar::FromRaw(LittleEndian::ReadS32(texCoords + kTexCoordSize * index));
    }
    static Vector3::Scalar ReadV(std::uint8_t const* texCoords, std::uint32_t index)
    {
        return Vector3::Scalar::FromRaw(LittleEndian::ReadS32(texCoords + kTexCoordSize * index + 4));
    }
};

static_assert(MeshRenderData::kTexCoordsOffset + 4 == MeshRenderData::kSize, "mesh data record is 60 bytes");

}  // namespace ka
