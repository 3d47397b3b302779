// One OpenGL ES 2D texture, shared by animations, fonts, text, backgrounds,
// render targets and the canvas. Textures are bound only through Bind and
// UnBind, which keep a record of the name bound last so that binding the same
// texture again costs no GL call. Main thread only, with the GL context current.
#pragma once

#include "engine/graphics2d/GLTexture_pf.h"
#include "engine/graphics2d/PixelFormat.h"
#include "engine/graphics2d/TextureFormat.h"

#include <cstdint>

namespace ka {

class GLTexture : public GLTexture_pf {
public:
    // No GL object yet (name 0, size 0); no GL call.
    explicit GLTexture(TextureFormat::eTextureFormat format);
    // Deletes the GL object, if any (Free).
    ~GLTexture() override;

    // The GL format (GL_ALPHA, GL_RGB, GL_RGBA, GL_LUMINANCE, GL_LUMINANCE_ALPHA)
    // of a texture format code; unknown codes give GL_RGBA.
    static std::uint32_t GetGLFormat(TextureFormat::eTextureFormat format);
    // The GL type of an upload in a pixel format: 2 -> 5-5-5-1, 3 -> 5-6-5,
    // 4 to 8 -> unsigned byte, 0, 1 and unknown codes -> 4-4-4-4.
    static std::uint32_t GetGLType(PixelFormat::ePixelFormat format);

    // Sets the GL format used from the next Update on.
    void Initialize(TextureFormat::eTextureFormat format);

    std::uint32_t GetTextureId() const { return m_uTextureName; }
    std::uint32_t GetGLFormat() const { return m_uGLFormat; }
    // Pixels given to the last Update; 0 before it and after Free.
    std::uint16_t GetWidth() const { return m_uWidth; }
    std::uint16_t GetHeight() const { return m_uHeight; }

    // Creates the GL object unless it exists: nearest filtering, edges clamped.
    void Allocate();
    // (Re)defines the whole image, allocating first. texels may be null
    // (contents undefined); otherwise it holds width x height texels, rows
    // packed to 4 bytes as GL reads them.
    void Update(std::uint16_t width, std::uint16_t height, PixelFormat::ePixelFormat format, void const* texels);
    // Replaces a rectangle of an image defined before; allocates nothing and
    // keeps the size.
    void UpdateSubRegion(std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height,
                         PixelFormat::ePixelFormat format, void const* texels);

    // Binds to GL_TEXTURE_2D unless this name is the one bound last.
    void Bind() const;
    // Always binds texture 0 and records it.
    static void UnBind();
    // Deletes the GL object, if any, and sets the size to 0. When the record of
    // the bound texture names it, the record goes back to 0 so that a texture
    // GL later creates under the recycled name is bound again.
    void Free();

    // The name last bound through Bind or UnBind (0 after UnBind).
    static std::uint32_t m_iBoundTexture;

private:
    std::uint32_t m_uTextureName;  // 0 while no GL object exists
    std::uint32_t m_uGLFormat;
    std::uint16_t m_uWidth;
    std::uint16_t m_uHeight;
};

}  // namespace ka
