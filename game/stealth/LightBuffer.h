// The stealth level's light map: a half-resolution software image in which
// every light is painted additively over a uniform clear colour, mirrored in
// an OpenGL texture that Draw multiplies over the screen, and read pixel by
// pixel for the player's lit test. The image follows the camera; it is
// divided into 16 x 16 cells and each Update repaints and uploads only the
// cells under lights that changed, or under every light when the camera moved.
// Main thread only, with the GL context current.
#pragma once

#include "engine/core/NoCopy.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics2d/PixelFormat.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ka {
class GLTexture;
class TextureFile;
}  // namespace ka

namespace game {

class Light;

class LightBuffer : public ka::NoCopy {
public:
    typedef ka::FixedPoint<long, 16u> Fixed;

    // width x height pixels in format 0, 1 or 3; any other format is taken
    // as 3 (with a debug line). Creates and sizes the texture, clears to black.
    LightBuffer(std::uint32_t width, std::uint32_t height, ka::PixelFormat::ePixelFormat format);
    ~LightBuffer() override;

    // A new light with that texture (null allowed), owned by the buffer; the
    // caller keeps the pointer to move, retexture and switch it. A texture
    // must hold width x height texels in the buffer's format: one that does
    // not paints nothing and is reported once.
    Light* AddLight(ka::TextureFile* texture);
    // Red, green, blue in x, y, z (0 to 1); repaints the whole image at once.
    void SetClearColor(ka::Vector3 const& colour);
    // Once per frame with the camera's centre in light-map pixels.
    void Update(ka::Vector2 const& centre);
    // Multiplies the texture over the screen (projection set by the caller).
    void Draw();
    // The light map's colour under a screen position (z ignored); black for
    // a position off the screen.
    ka::Vector3 GetPixelAt(ka::Vector3 const& screenPosition) const;

    // Packing for this buffer's format, without clamping.
    std::uint32_t VectorToColor(ka::Vector3 const& colour) const;
    ka::Vector3 ColorToVector(std::uint32_t colour) const;
    // Per channel sum, saturated at the channel's full value.
    std::uint32_t AdditiveBlend(std::uint32_t a, std::uint32_t b) const;
    // Moves the edges by offset and rounds them to whole pixels (see the .cpp).
    static void ShiftRect(ka::Rectangle& rect, ka::Vector2 const& offset);

    std::uint32_t GetWidth() const { return m_uWidth; }
    std::uint32_t GetHeight() const { return m_uHeight; }
    ka::PixelFormat::ePixelFormat GetFormat() const { return m_eFormat; }
    std::uint32_t GetColumns() const { return m_uColumns; }
    std::uint32_t GetRows() const { return m_uRows; }
    std::uint32_t GetBytesPerPixel() const { return m_uBytesPerPixel; }
    // The packed pixel (x, y) of the finished image; 0 outside it.
    std::uint32_t GetImagePixel(std::uint32_t x, std::uint32_t y) const;
    // The cells repainted by the last Update, in the order marked.
    std::vector<ka::Rectangle> const& GetDirtyRects() const { return m_DirtyRects; }
    ka::Vector2 const& GetOrigin() const { return m_Origin; }
    ka::GLTexture* GetTexture() const { return m_pTexture.get(); }

    // Bytes per pixel of a format: 0 -> 4; 1, 2, 3 -> 2; 4 to 8 -> 1; else 0.
    static std::uint32_t BytesPerPixel(std::uint32_t format);

private:
    void RenderRect(ka::Rectangle const& rect);
    void DrawLight(Light* light, ka::Rectangle const& clip, std::int32_t clipColumns, std::int32_t clipRows);
    bool CanPaint(Light* light);
    void MarkDirty(ka::Rectangle const& rect);
    void MarkDirty(std::uint32_t x, std::uint32_t y);
    bool IsDirty(std::uint32_t x, std::uint32_t y) const;
    void SetClearBufferPixel(std::uint32_t x, std::uint32_t y, std::uint32_t colour);
    std::uint32_t ReadPixel(std::uint8_t const* at) const;
    void WritePixel(std::uint8_t* at, std::uint32_t colour) const;

    std::unique_ptr<std::uint8_t[]> m_pImage;    // the finished light map
    std::unique_ptr<std::uint8_t[]> m_pScratch;  // the rectangle being repainted, rows packed
    std::unique_ptr<std::uint8_t[]> m_pClear;    // every pixel the packed clear colour
    std::uint32_t m_uWidth;
    std::uint32_t m_uHeight;
    ka::PixelFormat::ePixelFormat m_eFormat;
    std::uint32_t m_uBytesPerPixel;
    std::unique_ptr<ka::GLTexture> m_pTexture;
    std::vector<std::uint32_t> m_DirtyBits;  // one bit per cell, x + columns * y
    std::uint32_t m_uColumns;
    std::uint32_t m_uRows;
    std::uint32_t m_uRedMask;
    std::uint32_t m_uGreenMask;
    std::uint32_t m_uBlueMask;
    std::vector<std::unique_ptr<Light>> m_Lights;  // in the order added
    std::vector<ka::Rectangle> m_DirtyRects;       // keeps its storage between updates
    ka::Vector2 m_Origin;  // light-map position of the image's top-left pixel
};

}  // namespace game
