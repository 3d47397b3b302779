// The 16-byte header of a texture file (".tex"): u32 pixel format, width,
// height and packed size at 0, 4, 8 and 12; the texels follow at 16, raw
// (packed size 0) or as one zlib stream of packed-size bytes.
#pragma once

#include <cstdint>

namespace ka {

struct TextureFileHeader {
    static constexpr std::uint32_t kSize = 16;
    static constexpr std::uint32_t kFormatOffset = 0;
    static constexpr std::uint32_t kWidthOffset = 4;
    static constexpr std::uint32_t kHeightOffset = 8;
    static constexpr std::uint32_t kPackedSizeOffset = 12;

    std::uint32_t m_uFormat;      // a PixelFormat code; unknown codes have no texels
    std::uint32_t m_uWidth;       // texels per row
    std::uint32_t m_uHeight;      // rows
    std::uint32_t m_uPackedSize;  // 0: raw texels

    // False, out untouched, when fewer than kSize bytes are there.
    static bool Read(std::uint8_t const* data, std::uint32_t size, TextureFileHeader& out);

    // 4 for format 0, 2 for 1 to 3, 1 for 4 to 8, 0 for any other code.
    static std::uint32_t BytesPerTexel(std::uint32_t format);
    // width x height x bytes per texel, without overflow.
    std::uint64_t TexelBytes() const;
};

static_assert(TextureFileHeader::kPackedSizeOffset + 4 == TextureFileHeader::kSize, "texture file header is 16 bytes");

}  // namespace ka
