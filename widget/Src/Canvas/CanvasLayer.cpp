/*
 * Keeps a layer's pixels in a heap buffer of width x height x 4 bytes that the layer owns,
 * allocated by Initialize and freed by Destroy or the destructor. The image calls build a
 * CanvasDraw request, and CanvasDraw::ForEachPixel hands each destination pixel, with the matching
 * source pixel's index, to a small lambda that blends or copies it. Draw_Image_WithColor walks its
 * own rectangle instead and turns the coordinates itself for orientation 0.
 */
#include "widget/Src/Canvas/CanvasLayer.h"

#include "widget/Src/Canvas/CanvasDraw.h"

#include <cstring>

namespace {

// R, G, B, A destination: the destination's colour weighted by its own alpha.
void BlendRGBA(std::uint8_t* d, std::uint8_t const* s, std::uint32_t e)
{
    // A weight of 0 leaves the destination as it was, and a weight of 255 copies the source pixel
    // together with its alpha.
    if (e == 0) {
        return;
    }
    if (e == 255) {
        std::memcpy(d, s, 4);
        return;
    }
    // k is the share the destination keeps: its own alpha times what the source leaves. With e =
    // 128 over an opaque pixel, k = 127, so a destination byte of 200 under a source byte of 100
    // becomes (200 * 127 + 100 * 128) / 255 = 149, and alpha becomes 127 + 128 = 255.
    std::uint32_t const k = (255u - e) * d[3] / 255u;
    for (int c = 0; c < 3; ++c) {
        d[c] = static_cast<std::uint8_t>((d[c] * k + s[c] * e) / 255u);
    }
    d[3] = static_cast<std::uint8_t>(k + e);
}

}  // namespace

CanvasLayer::CanvasLayer() : mBuffer(nullptr), mX(0), mY(0), mWidth(0), mHeight(0), mVisible(1) {}

CanvasLayer::~CanvasLayer()
{
    FreeBuffer();
}

void CanvasLayer::AllocateBuffer(bool cleared)
{
    // Any earlier buffer is freed first, so a second Initialize does not leak. A width or height
    // of 0 or less leaves the buffer null.
    FreeBuffer();
    if (mWidth > 0 && mHeight > 0) {
        std::size_t const bytes = static_cast<std::size_t>(mWidth) * mHeight * 4u;
        // The trailing () zero-fills the array. A 320 x 240 layer takes 307200 bytes.
        mBuffer = cleared ? new std::uint8_t[bytes]() : new std::uint8_t[bytes];
    }
}

void CanvasLayer::FreeBuffer()
{
    delete[] mBuffer;
    mBuffer = nullptr;
}

void CanvasLayer::Initialize(int x, int y, int width, int height)
{
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    AllocateBuffer(false);
}

void CanvasLayer::Destroy()
{
    // The sizes drop to 0 along with the buffer, so a later Clear or draw has nothing to touch.
    mWidth = 0;
    mHeight = 0;
    FreeBuffer();
}

void CanvasLayer::Clear()
{
    if (mBuffer != nullptr) {
        std::memset(mBuffer, 0, static_cast<std::size_t>(mWidth) * mHeight * 4u);
    }
}

void CanvasLayer::Draw_Image_RGBA8888(int x, int y, int w, int h, std::uint8_t const* data, int srcWidth,
                                      int srcHeight, float alpha, int orientation)
{
    Draw_Image_RGBA8888(x, y, 0, 0, w, h, data, srcWidth, srcHeight, alpha, orientation);
}

void CanvasLayer::Draw_Image_RGBA8888(int x, int y, int srcX, int srcY, int w, int h, std::uint8_t const* data,
                                      int srcWidth, int srcHeight, float alpha, int orientation)
{
    if (data == nullptr) {
        return;
    }
    CanvasDraw::Request const request =
        CanvasDraw::MakeRequest(x, y, srcX, srcY, w, h, srcWidth, srcHeight, orientation);
    std::uint32_t const layerAlpha = CanvasDraw::LayerAlpha(alpha);
    CanvasDraw::ForEachPixel(request, mBuffer, mWidth, mHeight, [&](std::uint8_t* d, long index) {
        // index counts source pixels, so each one is 4 bytes. The source's own alpha is scaled by
        // the layer alpha: an alpha of 200 with a layerAlpha of 128 gives 25600 / 255 = 100.
        std::uint8_t const* s = data + index * 4;
        BlendRGBA(d, s, s[3] * layerAlpha / 255u);
    });
}

void CanvasLayer::Draw_Image_RGB888(int x, int y, std::uint8_t const* data, int width, int height, int orientation)
{
    // The whole source is drawn, with its width and height serving as both the drawn size and the
    // source size.
    Draw_Image_RGB888(x, y, 0, 0, width, height, data, width, height, orientation);
}

void CanvasLayer::Draw_Image_RGB888(int x, int y, int srcX, int srcY, int w, int h, std::uint8_t const* data,
                                    int srcWidth, int srcHeight, int orientation)
{
    if (data == nullptr) {
        return;
    }
    CanvasDraw::Request const request =
        CanvasDraw::MakeRequest(x, y, srcX, srcY, w, h, srcWidth, srcHeight, orientation);
    CanvasDraw::ForEachPixel(request, mBuffer, mWidth, mHeight, [&](std::uint8_t* d, long index) {
        std::uint8_t const* s = data + index * 3;
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        // RGB888 carries no alpha, so every drawn pixel is written opaque over what was there.
        d[3] = 255;
    });
}

void CanvasLayer::Draw_Image_RGB565(int, int, std::uint8_t const*, int, int, int) {}

void CanvasLayer::DrawString(int, int, std::string const&, int) {}

void CanvasLayer::Draw_Image_WithColor(int x, int y, int w, int h, std::uint8_t, std::uint8_t, std::uint8_t, float,
                                       int orientation)
{
    if (mBuffer == nullptr) {
        return;
    }
    // The limits are turned for orientation 0, to match the turned placement below.
    int const limX = orientation == 0 ? mHeight : mWidth;
    int const limY = orientation == 0 ? mWidth : mHeight;
    if (x + w < 0 || y + h < 0 || x > limX || y > limY) {
        return;
    }
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            int const xr = x + column;
            int const yr = y + row;
            // Orientation 0 turns the rectangle a quarter turn: on a layer 320 wide, rectangle
            // point (10, 5) lands at pixel (314, 10). Other orientations use the point as it is.
            int const px = orientation == 0 ? mWidth - 1 - yr : xr;
            int const py = orientation == 0 ? xr : yr;
            // Pixels off the layer are skipped, not written past the buffer.
            if (px < 0 || px >= mWidth || py < 0 || py >= mHeight) {
                continue;
            }
            std::uint8_t* d = mBuffer + (static_cast<std::size_t>(py) * mWidth + px) * 4u;
            for (int c = 0; c < 3; ++c) {
                // Each colour byte is multiplied by its own pixel's alpha, so 200 at alpha 128
                // becomes 100. The alpha byte itself is kept.
                d[c] = static_cast<std::uint8_t>(d[c] * d[3] / 255u);
            }
        }
    }
}
