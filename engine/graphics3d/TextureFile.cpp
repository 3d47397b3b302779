#include "engine/graphics3d/TextureFile.h"

#include "engine/core/Loader.h"
#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/PixelFormat.h"
#include "engine/graphics3d/TextureFileHeader.h"

#include <GLES/gl.h>
#include <zlib.h>

#include <cstring>
#include <limits>
#include <new>

namespace ka {

namespace {

// deflate cannot pack better than about 1032 to 1: a packed stream that
// claims more is a lie, and is refused before the array is allocated.
constexpr std::uint64_t kMaxInflateRatio = 1032;

// Bytes per texel GL reads for a texture's GL format and an upload's GL type.
std::uint32_t GLBytesPerTexel(std::uint32_t glFormat, std::uint32_t glType)
{
    if (glType != GL_UNSIGNED_BYTE) {
        return 2;  // the packed 16-bit types
    }
    switch (glFormat) {
    case GL_ALPHA:
    case GL_LUMINANCE:
        return 1;
    case GL_LUMINANCE_ALPHA:
        return 2;
    case GL_RGB:
        return 3;
    default:
        return 4;
    }
}

// The upload's pixel format: format 0 texels are four bytes, which only an
// unsigned-byte upload reads as they are; unknown codes upload as 4-4-4-4.
PixelFormat::ePixelFormat UploadFormat(std::uint32_t format)
{
    if (format == PixelFormat::eRGBA8888) {
        return PixelFormat::eByte4;
    }
    if (format > PixelFormat::eByte8) {
        return PixelFormat::eRGBA4444;
    }
    return static_cast<PixelFormat::ePixelFormat>(format);
}

}  // namespace

TextureFile::TextureFile() : m_uFormat(0), m_uWidth(0), m_uHeight(0), m_pTexels(), m_uTexelSize(0)
{
}

TextureFile::~TextureFile() = default;

void TextureFile::Clear()
{
    m_pTexels.reset();
    m_uTexelSize = 0;
    m_uFormat = 0;
    m_uWidth = 0;
    m_uHeight = 0;
}

void TextureFile::Load(std::string const& path)
{
    Clear();
    std::uint32_t size = 0;
    std::unique_ptr<void, void (*)(void*)> const file(Loader::LoadFile(path, &size), &Loader::UnloadFile);
    std::uint8_t const* const bytes = static_cast<std::uint8_t const*>(file.get());
    TextureFileHeader header;
    if (!TextureFileHeader::Read(bytes, size, header)) {
        return;
    }
    std::uint64_t const texelBytes = header.TexelBytes();
    if (texelBytes > std::numeric_limits<std::uint32_t>::max()) {
        return;
    }
    m_uFormat = header.m_uFormat;
    m_uWidth = header.m_uWidth;
    m_uHeight = header.m_uHeight;
    m_uTexelSize = static_cast<std::uint32_t>(texelBytes);
    if (!ReadTexels(bytes, size, header.m_uPackedSize)) {
        Clear();
    }
}

bool TextureFile::ReadTexels(std::uint8_t const* file, std::uint32_t fileSize, std::uint32_t packedSize)
{
    std::uint32_t const available = fileSize - TextureFileHeader::kSize;
    if (packedSize == 0 ? m_uTexelSize > available
                        : packedSize > available || m_uTexelSize > packedSize * kMaxInflateRatio) {
        return false;
    }
    m_pTexels.reset(new (std::nothrow) std::uint8_t[m_uTexelSize]);
    if (m_pTexels == nullptr) {
        return false;
    }
    std::uint8_t const* const data = file + TextureFileHeader::kSize;
    if (packedSize == 0) {
        std::memcpy(m_pTexels.get(), data, m_uTexelSize);
        return true;
    }
    uLongf inflated = m_uTexelSize;
    return uncompress(m_pTexels.get(), &inflated, data, packedSize) == Z_OK && inflated == m_uTexelSize;
}

void TextureFile::UpdateTexture(GLTexture& texture) const
{
    std::uint16_t const width = static_cast<std::uint16_t>(m_uWidth);
    std::uint16_t const height = static_cast<std::uint16_t>(m_uHeight);
    PixelFormat::ePixelFormat const format = UploadFormat(m_uFormat);
    std::uint64_t const read = static_cast<std::uint64_t>(width) * height *
                               GLBytesPerTexel(texture.GetGLFormat(), GLTexture::GetGLType(format));
    void const* const texels = read <= m_uTexelSize ? m_pTexels.get() : nullptr;

    // The files pack rows tightly; GL's default would read rows padded to 4 bytes.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    texture.Update(width, height, format, texels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
}

}  // namespace ka
