// Placement, clipping and orientation shared by every canvas layer's image
// draws: which source pixels land on which layer pixels. Internal to Canvas.
#pragma once

#include <cstdint>

namespace CanvasDraw {

// One image draw: destination (x, y), the first source pixel read (srcX, srcY)
// and at most limitW x limitH pixels (no limit when negative).
struct Request {
    int x = 0;
    int y = 0;
    int srcX = 0;
    int srcY = 0;
    int limitW = -1;
    int limitH = -1;
    int srcWidth = 0;
    int srcHeight = 0;
    int orientation = 0;
};

inline Request MakeRequest(int x, int y, int srcX, int srcY, int w, int h, int srcWidth, int srcHeight,
                           int orientation)
{
    Request request;
    request.x = x;
    request.y = y;
    request.srcX = srcX;
    request.srcY = srcY;
    request.limitW = w;
    request.limitH = h;
    request.srcWidth = srcWidth;
    request.srcHeight = srcHeight;
    request.orientation = orientation;
    return request;
}

// Calls pixel(destination, sourcePixelIndex) for each drawn pixel of a layer of
// layerW x layerH 4-byte pixels at buffer. Source reads stay inside
// srcWidth x srcHeight. Nothing happens when the image lies outside the layer.
template <class PixelOp>
void ForEachPixel(Request const& r, std::uint8_t* buffer, int layerW, int layerH, PixelOp pixel)
{
    if (buffer == nullptr || layerW <= 0 || layerH <= 0 || r.srcWidth <= 0 || r.srcHeight <= 0) {
        return;
    }
    bool const upright = r.orientation == 0 || r.orientation == 2;
    int const limX = upright ? layerW : layerH;
    int const limY = upright ? layerH : layerW;
    if (r.x + r.srcWidth < 0 || r.x > limX || r.y + r.srcHeight < 0 || r.y > limY) {
        return;
    }
    int const skipX = r.x < 0 ? -r.x : 0;
    int const skipY = r.y < 0 ? -r.y : 0;
    int const startX = r.x < 0 ? 0 : r.x;
    int const startY = r.y < 0 ? 0 : r.y;
    int countX = r.x < 0 ? (r.srcWidth + r.x < limX ? r.srcWidth + r.x : limX)
                         : (r.x + r.srcWidth > limX ? limX - r.x : r.srcWidth);
    int countY = r.y < 0 ? (r.srcHeight + r.y < limY ? r.srcHeight + r.y : limY)
                         : (r.y + r.srcHeight > limY ? limY - r.y : r.srcHeight);
    if (r.limitW >= 0 && countX > r.limitW) {
        countX = r.limitW;
    }
    if (r.limitH >= 0 && countY > r.limitH) {
        countY = r.limitH;
    }
    int const readX = r.srcX + skipX;
    int const readY = r.srcY + skipY;
    if (readX < 0 || readY < 0) {
        return;
    }
    // A part that reaches past the source image is cut at its edge.
    if (readX + countX > r.srcWidth) {
        countX = r.srcWidth - readX;
    }
    if (readY + countY > r.srcHeight) {
        countY = r.srcHeight - readY;
    }
    for (int row = 0; row < countY; ++row) {
        int const cy = startY + row;
        long const sourceRow = static_cast<long>(readY + row) * r.srcWidth + readX;
        for (int column = 0; column < countX; ++column) {
            int const cx = startX + column;
            int px;
            int py;
            switch (r.orientation) {
            case 0:
                px = cx;
                py = cy;
                break;
            case 2:
                px = layerW - 1 - cx;
                py = layerH - 1 - cy;
                break;
            case 3:
                px = cy;
                py = layerH - 1 - cx;
                break;
            default:
                px = layerW - 1 - cy;
                py = cx;
                break;
            }
            pixel(buffer + (static_cast<long>(py) * layerW + px) * 4, sourceRow + column);
        }
    }
}

// Coverage of a source alpha under the draw's alpha: a x A / 255, A = alpha x 255 truncated.
inline std::uint32_t LayerAlpha(float alpha)
{
    float const scaled = alpha * 255.0f;
    return scaled <= 0.0f ? 0u : (scaled >= 255.0f ? 255u : static_cast<std::uint32_t>(scaled));
}

}  // namespace CanvasDraw
