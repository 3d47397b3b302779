/*
 * Manages one GL texture name plus a process-wide record of the name bound last. Allocate creates
 * the name lazily. Update allocates, records the size and defines the whole image, and
 * UpdateSubRegion writes into an image defined earlier. Every upload binds, calls GL and then
 * unbinds, so texture 0 is bound and recorded after any of them. Free deletes the name and resets
 * both the size and, where needed, the record.
 */
#include "engine/graphics2d/GLTexture.h"

#include <GLES/gl.h>

namespace ka {

// Starts at 0, GL's initial binding for GL_TEXTURE_2D.
std::uint32_t GLTexture::m_iBoundTexture = 0;

GLTexture::GLTexture(TextureFormat::eTextureFormat format)
    : m_uTextureName(0), m_uGLFormat(GetGLFormat(format)), m_uWidth(0), m_uHeight(0)
{
}

GLTexture::~GLTexture()
{
    Free();
}

std::uint32_t GLTexture::GetGLFormat(TextureFormat::eTextureFormat format)
{
    switch (format) {
    case TextureFormat::eAlpha:
        return GL_ALPHA;
    case TextureFormat::eRGB:
        return GL_RGB;
    case TextureFormat::eLuminance:
        return GL_LUMINANCE;
    case TextureFormat::eLuminanceAlpha:
        return GL_LUMINANCE_ALPHA;
    case TextureFormat::eRGBA:
    default:
        return GL_RGBA;
    }
}

std::uint32_t GLTexture::GetGLType(PixelFormat::ePixelFormat format)
{
    switch (format) {
    case PixelFormat::eRGBA5551:
        return GL_UNSIGNED_SHORT_5_5_5_1;
    case PixelFormat::eRGB565:
        return GL_UNSIGNED_SHORT_5_6_5;
    case PixelFormat::eByte4:
    case PixelFormat::eByte5:
    case PixelFormat::eByte6:
    case PixelFormat::eByte7:
    case PixelFormat::eByte8:
        return GL_UNSIGNED_BYTE;
    default:
        return GL_UNSIGNED_SHORT_4_4_4_4;
    }
}

void GLTexture::Initialize(TextureFormat::eTextureFormat format)
{
    m_uGLFormat = GetGLFormat(format);
}

void GLTexture::Allocate()
{
    // Update calls this on every upload; only the first call after construction or Free creates a
    // name.
    if (m_uTextureName != 0) {
        return;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    m_uTextureName = name;
    // glTexParameteri acts on the bound texture, so binding has to come first.
    Bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    UnBind();
}

void GLTexture::Update(std::uint16_t width, std::uint16_t height, PixelFormat::ePixelFormat format,
                       void const* texels)
{
    Allocate();
    // CopyTexture compares these recorded sizes to decide whether to redefine its destination.
    m_uWidth = width;
    m_uHeight = height;
    Bind();
    // One GL format serves as both the internal format and the format, since OpenGL ES 1 requires
    // them to match. For example, eRGB with eRGB565 uploads GL_RGB as GL_UNSIGNED_SHORT_5_6_5.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(m_uGLFormat), width, height, 0, m_uGLFormat,
                 GetGLType(format), texels);
    UnBind();
}

void GLTexture::UpdateSubRegion(std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height,
                                PixelFormat::ePixelFormat format, void const* texels)
{
    Bind();
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, m_uGLFormat, GetGLType(format), texels);
    UnBind();
}

void GLTexture::Bind() const
{
    // After UnBind, calling Bind on a texture that has no name (0) makes no GL call.
    if (m_uTextureName == m_iBoundTexture) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, m_uTextureName);
    m_iBoundTexture = m_uTextureName;
}

void GLTexture::UnBind()
{
    glBindTexture(GL_TEXTURE_2D, 0);
    m_iBoundTexture = 0;
}

void GLTexture::Free()
{
    if (m_uTextureName == 0) {
        return;
    }
    // With the size at 0, a later CopyTexture into this texture redefines it whenever the source
    // is not 0 x 0.
    m_uWidth = 0;
    m_uHeight = 0;
    GLuint const name = m_uTextureName;
    glDeleteTextures(1, &name);
    // GL unbinds a deleted texture itself; the record must follow, or a new
    // texture that gets the same name would never be bound.
    if (m_iBoundTexture == m_uTextureName) {
        m_iBoundTexture = 0;
    }
    m_uTextureName = 0;
}

}  // namespace ka
