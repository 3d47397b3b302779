// Texel format codes of tile animation files: whether the texels are
// zlib-packed, and the texture and upload pixel formats each code gives.
#pragma once

#include "engine/graphics2d/PixelFormat.h"
#include "engine/graphics2d/TextureFormat.h"

#include <cstdint>

namespace ka {

class GLTexture;

enum TADTexFormat {
    eTADByte5 = 1,           // RGBA, one byte per component
    eTADByte7 = 3,           // RGBA, one byte per component
    eTADByte8 = 4,           // RGBA, one byte per component
    eTADByte6 = 5,           // RGBA, one byte per component
    eTADRGBA5551 = 20,
    eTADRGBA4444 = 21,
    eTADByte4 = 22,          // RGBA, one byte per component
    eTADPackedRGBA5551 = 40,
    eTADPackedRGBA4444 = 41,
    eTADPackedLumAlpha = 42  // luminance and alpha bytes: the one non-RGBA texture
};

// How one code's texels are stored and uploaded.
struct TADFormatInfo {
    bool m_bPacked;  // zlib: blocks (mode 0) or the whole file (mode 2) are zlib streams
    TextureFormat::eTextureFormat m_eTextureFormat;
    PixelFormat::ePixelFormat m_ePixelFormat;
    std::uint8_t m_uBytesPerTexel;  // as the upload reads them
};

// The code's row of the format table; null for a code the table lacks.
TADFormatInfo const* GetTADFormatInfo(std::uint32_t code);
// Codes 40, 41 and 42, exactly.
bool IsPackedTADFormat(std::uint32_t code);

// Puts width x height texels of the code's format, rows tightly packed as the
// files store them, into texture: the whole image (Update, which resizes), or
// in place when the texture already has exactly that size (UpdateSubRegion).
// The code must be one of the table's.
void UploadTADTexels(GLTexture& texture, std::uint16_t width, std::uint16_t height, std::uint32_t code,
                     void const* texels);

}  // namespace ka
