// An off-screen picture that a scene paints into and later shows, saves or
// files in the device's gallery. The picture lives in a texture (the current
// texture); a second texture keeps the previous picture for a one-step undo.
// Beside them the canvas keeps a CPU copy of its pixels, the mirror, read
// back from the texture only when a pixel operation needs it after drawing.
//
// Mirror pixels, native byte order, row 0 first (texel row 0, the bottom row
// of the frame buffer while painting):
//   format 0: 32 bits 0xRRGGBBAA      format 1: 16 bits 0xRGBA (4 bits each)
//   format 3: 16 bits 5-6-5 (red in the top bits)
// The mirror always holds 4 bytes a pixel: a refresh reads RGBA bytes and
// packs 16-bit pixels into its first half. Other pixel formats get no mirror.
//
// Drawing operations are issued between BeginPaint and EndPaint only; pixel
// operations, files and the gallery outside paint sections. Main thread, with
// the GL context current and the screen manager created.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/PixelFormat.h"
#include "engine/graphics2d/RenderTarget.h"
#include "engine/graphics2d/TextureFormat.h"
#include "engine/graphics3d/TextureFile.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ka {
class TileAnimation;
}

namespace kafw {

class Canvas {
public:
    Canvas(ka::PixelFormat::ePixelFormat pixelFormat, ka::TextureFormat::eTextureFormat textureFormat);
    virtual ~Canvas();
    Canvas(Canvas const&) = delete;
    Canvas& operator=(Canvas const&) = delete;

    // Sizes the mirror to the request clamped to the screen, the textures to
    // the request raised to powers of two, and fills all with black. Once.
    void Initialize(std::uint16_t width, std::uint16_t height);

    // The picture being painted and shown.
    ka::GLTexture* GetTexture() { return m_pCurrentTexture; }
    ka::GLTexture* GetUndoTexture() { return m_pUndoTexture; }
    std::uint16_t GetWidth() const { return m_uWidth; }
    std::uint16_t GetHeight() const { return m_uHeight; }
    ka::PixelFormat::ePixelFormat GetPixelFormat() const { return m_ePixelFormat; }
    // The mirror (width x height x 4 bytes), null before Initialize.
    std::uint8_t const* GetMirror() const { return m_pMirror.get(); }
    bool IsMirrorStale() const { return m_bMirrorStale; }

    // --- Painting (Canvas.cpp, CanvasDrawing.cpp) --------------------------
    // Positions are texels of the current texture, (0, 0) at texel row 0;
    // colours 16.16 RGB 0 .. 1.0; alpha 1.0 draws opaque without blending.
    void BeginPaint();
    void EndPaint();
    // Replaces every texel, alpha included.
    void Clear(ka::Vector3 const& colour, ka::Fixed alpha);
    // The animation's current frame at position, drawn with its own alpha;
    // the animation goes back where it was.
    void DrawAnimation(ka::Vector3 const& position, ka::TileAnimation* animation, ka::Fixed alpha);
    // replace: with alpha below 1.0 the colour times alpha replaces the texel.
    void DrawPoint(ka::Vector3 const& position, ka::Fixed size, ka::Vector3 const& colour, ka::Fixed alpha,
                   bool replace);
    void DrawSolidTriangle(ka::Vector3 const& a, ka::Vector3 const& b, ka::Vector3 const& c,
                           ka::Vector3 const& colour, ka::Fixed alpha, bool replace);
    // A line with rounded (octagonal) ends of the full width.
    void DrawLine(ka::Vector3 const& from, ka::Vector3 const& to, ka::Fixed width, ka::Vector3 const& colour,
                  ka::Fixed alpha, bool replace);
    // The same line filled with a pattern fixed to the canvas.
    void DrawTexturedLine(ka::Vector3 const& from, ka::Vector3 const& to, ka::Fixed width,
                          ka::GLTexture const& texture, ka::Fixed alpha, bool replace);
    void DrawTexturedLine(ka::Vector3 const& from, ka::Vector3 const& to, ka::Fixed width, ka::Fixed alpha,
                          bool replace);

    // --- Undo ----------------------------------------------------------------
    void CacheUndo();
    // Swaps the current and undo pictures; a second Undo brings the change back.
    void Undo();

    // --- Mirror ----------------------------------------------------------------
    // Reads the current texture back into the mirror when drawing made it stale.
    void CaptureBuffer();
    // Uploads the mirror into texel (0, 0) onwards of texture.
    void SendBuffer(ka::GLTexture* texture);

    // --- Pixels (CanvasPixels.cpp) ---------------------------------------------
    // The colour as a pixel of the canvas's format (alpha at its maximum).
    std::uint32_t VectorToColor(ka::Vector3 const& colour) const;
    // The pixel's colour (no alpha); (0, 0, 0) for formats without a mirror
    // and for points outside the mirror.
    ka::Vector3 GetBufferColor(std::uint16_t x, std::uint16_t y);
    ka::Vector3 GetPixelColor(std::uint16_t x, std::uint16_t y);
    // Four-connected fill of the mirror from the point with an exact match;
    // the texture is left alone. A seed outside the mirror fills nothing.
    void FloodFill(ka::Vector2 const& point, ka::Vector3 const& colour);
    // FloodFill, then the mirror goes to the current texture.
    void FloodFillSolid(ka::Vector3 const& point, ka::Vector3 const& colour);
    void FloodFillTexture(ka::Vector3 const& point, ka::GLTexture const& texture);
    // Copies the source rectangle [x1, x2) x [y1, y2) (all 0: the whole
    // source) of an image of srcWidth x srcHeight pixels into the mirror at
    // (dstX, dstY) as 5-6-5 pixels, clipped to the source and to the mirror,
    // then uploads the mirror. Source rows are packed: RGB bytes, or 16-bit
    // 5-6-5 pixels in native order.
    void CopyRGB888ToRGB565(std::uint32_t srcWidth, std::uint32_t srcHeight, std::uint8_t* src,
                            std::uint32_t dstX, std::uint32_t dstY, std::uint32_t srcX1, std::uint32_t srcY1,
                            std::uint32_t srcX2, std::uint32_t srcY2);
    void CopyRGB888ToRGB565(std::uint32_t srcWidth, std::uint32_t srcHeight, std::uint8_t* src,
                            std::uint32_t dstX, std::uint32_t dstY, ka::Rectangle const& source);
    void CopyRGB565ToRGB565(std::uint32_t srcWidth, std::uint32_t srcHeight, std::uint8_t* src,
                            std::uint32_t dstX, std::uint32_t dstY, std::uint32_t srcX1, std::uint32_t srcY1,
                            std::uint32_t srcX2, std::uint32_t srcY2);

    // --- Files and the gallery (CanvasFiles.cpp) -----------------------------------
    // The canvas record: the whole mirror (width x height x 4 bytes) through a
    // backup file on path. Save returns whether the record was written.
    bool Save(std::string const& path);
    // Reads a record into the mirror and both textures; false (mirror as it
    // was) when no whole record is there.
    bool Load(std::string const& path);
    // Whether path holds a readable record; the canvas is not changed.
    bool IsSaved(std::string const& path);
    // A quarter-size copy of a 16-bit canvas: (width / 4) x (height / 4)
    // pixels, 16-bit little-endian, no header.
    void SaveThumbnail(std::string const& path);
    void LoadThumbnail(std::string const& path, ka::GLTexture& texture);
    // Loads name + ".tex" from the texture folders into the current texture
    // (the mirror is left alone); nothing when it is not found.
    void LoadFile(std::string const& name);
    void SetDrawTexture(std::string const& name);
    // Files the picture in the device's gallery as RGB rows; true when the
    // gallery reported where it stored it.
    bool SaveToGallery(bool flag);

private:
    // Bytes of one mirror pixel: 4 for format 0, else 2.
    std::uint32_t BytesPerPixel() const;
    // The pixel format in which the mirror goes to the textures.
    ka::PixelFormat::ePixelFormat UploadFormat() const;
    std::uint32_t ReadPixel(std::uint32_t index) const;
    void WritePixel(std::uint32_t index, std::uint32_t value);
    // The screen's projection and viewport and an identity model-view, in
    // which the render target and CopyTexture draw a picture over the frame
    // buffer (texel row 0 on its bottom row); LeaveScreenSpace restores all.
    void EnterScreenSpace();
    void LeaveScreenSpace();
    // The render target bound to the current texture in screen space, and
    // its release (copying what was marked).
    void BindTargetOverScreen();
    void ReleaseTarget();
    // Blending of the drawing operations, and the marking that ends each.
    static void BeginBlend(ka::Fixed alpha, bool replace);
    static void EndBlend();
    void Mark(ka::Fixed x1, ka::Fixed y1, ka::Fixed x2, ka::Fixed y2);
    void DrawLineMesh(ka::Vector3 const& from, ka::Vector3 const& to, ka::Fixed width,
                      ka::GLTexture const* texture, ka::Vector3 const& colour, ka::Fixed alpha, bool replace);
    // Loads name + ".tex" into the current texture; false when not found.
    bool LoadTextureFile(std::string const& name, bool announce);
    void CopyToMirror(std::uint32_t srcWidth, std::uint32_t srcHeight, std::uint8_t const* src, bool rgb888,
                      std::uint32_t dstX, std::uint32_t dstY, std::uint32_t srcX1, std::uint32_t srcY1,
                      std::uint32_t srcX2, std::uint32_t srcY2);

    ka::PixelFormat::ePixelFormat m_ePixelFormat;
    ka::TextureFormat::eTextureFormat m_eTextureFormat;
    ka::RenderTarget m_RenderTarget;
    ka::GLTexture m_TextureA;
    ka::GLTexture m_TextureB;
    ka::GLTexture* m_pCurrentTexture;
    ka::GLTexture* m_pUndoTexture;
    std::uint16_t m_uWidth;
    std::uint16_t m_uHeight;
    std::unique_ptr<std::uint8_t[]> m_pMirror;  // width x height x 4 bytes
    ka::GLTexture m_DrawTexture;
    ka::TextureFile m_LoadedFile;
    bool m_bMirrorStale;
    std::int32_t m_SavedViewport[4];  // the viewport in force before BindTargetOverScreen / BeginPaint
};

}  // namespace kafw
