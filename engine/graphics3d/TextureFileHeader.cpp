/*
 * Parses and sizes the 16-byte texture file header: Read fills the four fields from little-endian
 * bytes, and TexelBytes combines width, height and the per-format size from BytesPerTexel.
 */
#include "engine/graphics3d/TextureFileHeader.h"

#include "engine/core/LittleEndian.h"

namespace ka {

bool TextureFileHeader::Read(std::uint8_t const* data, std::uint32_t size, TextureFileHeader& out)
{
    if (data == nullptr || size < kSize) {
        return false;
    }
    // Reached only with at least kSize bytes, so every 4-byte read stays in the buffer.
    out.m_uFormat = LittleEndian::ReadU32(data + kFormatOffset);
    out.m_uWidth = LittleEndian::ReadU32(data + kWidthOffset);
    out.m_uHeight = LittleEndian::ReadU32(data + kHeightOffset);
    out.m_uPackedSize = LittleEndian::ReadU32(data + kPackedSizeOffset);
    return true;
}

std::uint32_t TextureFileHeader::BytesPerTexel(std::uint32_t format)
{
    if (format == 0) {
        return 4;
    }
    if (format <= 3) {
        return 2;
    }
    return format <= 8 ? 1 : 0;
}

std::uint64_t TextureFileHeader::TexelBytes() const
{
    // Widened before multiplying, since 70000 x 70000 alone already exceeds 32 bits.
    return static_cast<std::uint64_t>(m_uWidth) * m_uHeight * BytesPerTexel(m_uFormat);
}

}  // namespace ka
