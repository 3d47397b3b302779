/*
 * Maps tile-animation texel format codes to their storage and upload details by a linear search of
 * a fixed table, and uploads a whole image of one code into a texture. The packed test is its own
 * list of codes, not a read of the table's flag, so a packed code added to the table must be added
 * there as well.
 */
#include "engine/graphics2d/TADTexFormat.h"

#include "engine/graphics2d/GLTexture.h"

#include <GLES/gl.h>

namespace ka {

namespace {

struct FormatRow {
    std::uint32_t m_uCode;
    TADFormatInfo m_Info;
};

const FormatRow kFormatTable[] = {
    {eTADByte5, {false, TextureFormat::eRGBA, PixelFormat::eByte5, 4}},
    {eTADByte7, {false, TextureFormat::eRGBA, PixelFormat::eByte7, 4}},
    {eTADByte8, {false, TextureFormat::eRGBA, PixelFormat::eByte8, 4}},
    {eTADByte6, {false, TextureFormat::eRGBA, PixelFormat::eByte6, 4}},
    {eTADRGBA5551, {false, TextureFormat::eRGBA, PixelFormat::eRGBA5551, 2}},
    {eTADRGBA4444, {false, TextureFormat::eRGBA, PixelFormat::eRGBA4444, 2}},
    {eTADByte4, {false, TextureFormat::eRGBA, PixelFormat::eByte4, 4}},
    {eTADPackedRGBA5551, {true, TextureFormat::eRGBA, PixelFormat::eRGBA5551, 2}},
    {eTADPackedRGBA4444, {true, TextureFormat::eRGBA, PixelFormat::eRGBA4444, 2}},
    {eTADPackedLumAlpha, {true, TextureFormat::eLuminanceAlpha, PixelFormat::eByte4, 2}},
};

}  // namespace

TADFormatInfo const* GetTADFormatInfo(std::uint32_t code)
{
    // Codes in the table are distinct, so the first match is the only one; a code the table lacks,
    // zero included, gives null.
    for (FormatRow const& row : kFormatTable) {
        if (row.m_uCode == code) {
            return &row.m_Info;
        }
    }
    return nullptr;
}

bool IsPackedTADFormat(std::uint32_t code)
{
    return code == eTADPackedRGBA5551 || code == eTADPackedRGBA4444 || code == eTADPackedLumAlpha;
}

void UploadTADTexels(GLTexture& texture, std::uint16_t width, std::uint16_t height, std::uint32_t code,
                     void const* texels)
{
    TADFormatInfo const* const info = GetTADFormatInfo(code);
    // An unknown code uploads nothing and reports nothing.
    if (info == nullptr) {
        return;
    }
    // The files pack rows tightly; GL's default reads rows padded to 4 bytes,
    // which would run past the end of an image with odd 16-bit rows.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A texture without a GL name, or of another size, goes through Update; only an exact size
    // match reuses the existing storage.
    if (texture.GetTextureId() != 0 && texture.GetWidth() == width && texture.GetHeight() == height) {
        texture.UpdateSubRegion(0, 0, width, height, info->m_ePixelFormat, texels);
    } else {
        texture.Update(width, height, info->m_ePixelFormat, texels);
    }
    // The caller's alignment is put back so later uploads of padded rows keep reading correctly.
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
}

}  // namespace ka
