/*
 * Decodes one material record from its little-endian file bytes into a Material, field by field at
 * the offsets Material declares, so data must hold kSize bytes. Each fixed value is a signed
 * 32-bit word taken as the raw 16.16 bits, and each flag is one byte.
 */
#include "engine/graphics3d/Material.h"

#include "engine/core/LittleEndian.h"

#include <cstring>

namespace ka {

namespace {

Material::Fixed ReadFixed(std::uint8_t const* at)
{
    // The word becomes the fixed value's bits unchanged, so the bytes 00 00 01 00 read as 65536
    // raw, which is 1.0 with 16 fractional bits.
    return Material::Fixed::FromRaw(LittleEndian::ReadS32(at));
}

void ReadColour(std::uint8_t const* at, Material::Fixed (&colour)[4])
{
    for (int i = 0; i < 4; ++i) {
        // A colour is four consecutive 4-byte values, 16 bytes in all, so ambient at 40 ends
        // exactly where diffuse begins at 56.
        colour[i] = ReadFixed(at + 4 * i);
    }
}

}  // namespace

Material Material::Read(std::uint8_t const* data)
{
    Material material;
    material.m_uKey = LittleEndian::ReadU32(data + kKeyOffset);
    material.m_uNameHash = LittleEndian::ReadU32(data + kNameHashOffset);
    ReadColour(data + kAmbientOffset, material.m_Ambient);
    ReadColour(data + kDiffuseOffset, material.m_Diffuse);
    ReadColour(data + kEmissiveOffset, material.m_Emissive);
    ReadColour(data + kSpecularOffset, material.m_Specular);
    // All 32 name bytes are copied as they are, including any that follow an earlier NUL.
    std::memcpy(material.m_szTextureName, data + kTextureNameOffset, kTextureNameSize);
    // The 33rd char ends the string, so a name that fills all 32 bytes still reads as a valid
    // string.
    material.m_szTextureName[kTextureNameSize] = '\0';
    material.m_TextureOffsetU = ReadFixed(data + kTextureOffsetUOffset);
    material.m_TextureOffsetV = ReadFixed(data + kTextureOffsetVOffset);
    material.m_TextureRotation = ReadFixed(data + kTextureRotationOffset);
    material.m_TextureScaleU = ReadFixed(data + kTextureScaleUOffset);
    material.m_TextureScaleV = ReadFixed(data + kTextureScaleVOffset);
    // Any non-zero byte counts as set, not just 1.
    material.m_bRepeatU = data[kRepeatUOffset] != 0;
    material.m_bRepeatV = data[kRepeatVOffset] != 0;
    material.m_bDecal = data[kDecalOffset] != 0;
    material.m_bLit = data[kLitOffset] != 0;
    material.m_bVertexColours = data[kVertexColoursOffset] != 0;
    material.m_bAlphaTest = data[kAlphaTestOffset] != 0;
    material.m_bBlended = data[kBlendedOffset] != 0;
    return material;
}

}  // namespace ka
