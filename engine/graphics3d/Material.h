// The material record of model and world files (172 bytes in the file): how
// the triangles that use it are coloured, textured, lit and blended. Files are
// read field by field into these records, which then stay where their file put
// them: the renderer tells records apart by address.
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace ka {

struct Material {
    typedef FixedPoint<long, 16u> Fixed;

    static constexpr std::uint32_t kSize = 172;
    static constexpr std::uint32_t kKeyOffset = 0;
    static constexpr std::uint32_t kNameHashOffset = 4;
    static constexpr std::uint32_t kAmbientOffset = 40;
    static constexpr std::uint32_t kDiffuseOffset = 56;
    static constexpr std::uint32_t kEmissiveOffset = 72;
    static constexpr std::uint32_t kSpecularOffset = 88;
    static constexpr std::uint32_t kTextureNameOffset = 108;
    static constexpr std::uint32_t kTextureNameSize = 32;
    static constexpr std::uint32_t kTextureOffsetUOffset = 140;
    static constexpr std::uint32_t kTextureOffsetVOffset = 144;
    static constexpr std::uint32_t kTextureRotationOffset = 148;
    static constexpr std::uint32_t kTextureScaleUOffset = 152;
    static constexpr std::uint32_t kTextureScaleVOffset = 156;
    static constexpr std::uint32_t kRepeatUOffset = 162;
    static constexpr std::uint32_t kRepeatVOffset = 163;
    static constexpr std::uint32_t kDecalOffset = 164;
    static constexpr std::uint32_t kLitOffset = 165;
    static constexpr std::uint32_t kVertexColoursOffset = 166;
    static constexpr std::uint32_t kAlphaTestOffset = 167;
    static constexpr std::uint32_t kBlendedOffset = 168;

    std::uint32_t m_uKey;       // records of one key share a render batch
    std::uint32_t m_uNameHash;  // HashString of the material name
    Fixed m_Ambient[4];         // red, green, blue, alpha
    Fixed m_Diffuse[4];         // also the current colour
    Fixed m_Emissive[4];
    Fixed m_Specular[4];
    // Without extension; NUL-terminated here even when the file fills all 32
    // bytes. Empty: untextured.
    char m_szTextureName[kTextureNameSize + 1];
    Fixed m_TextureOffsetU;
    Fixed m_TextureOffsetV;
    Fixed m_TextureRotation;  // degrees
    Fixed m_TextureScaleU;
    Fixed m_TextureScaleV;
    bool m_bRepeatU;  // else clamped to the edge
    bool m_bRepeatV;
    bool m_bDecal;          // drawn with a polygon offset
    bool m_bLit;            // normals sent, lighting on
    bool m_bVertexColours;  // per-vertex colours sent
    bool m_bAlphaTest;      // texels of alpha 0.01 or less discarded
    bool m_bBlended;        // no depth writes, blended by alpha

    // Reads the record at data, which holds at least kSize bytes.
    static Material Read(std::uint8_t const* data);
    bool HasTexture() const { return m_szTextureName[0] != '\0'; }
};

static_assert(Material::kBlendedOffset + 4 == Material::kSize, "material record is 172 bytes");
static_assert(Material::kTextureNameOffset + Material::kTextureNameSize == Material::kTextureOffsetUOffset,
              "texture name is 32 bytes");

}  // namespace ka
