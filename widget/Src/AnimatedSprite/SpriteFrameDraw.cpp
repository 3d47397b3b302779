/*
 * Turns one SpriteInfo into textured quads for the shared batch renderer. Each cell is placed at
 * 16-pixel steps from the anchor, mirrored when flip is 1, with texture coordinates taken from its
 * page texture. Positions and texture coordinates are converted to 16.16 fixed point, and the
 * colour to bytes. SpriteFrameRect uses the same placement to give the frame's bounds.
 */
#include "widget/Src/AnimatedSprite/SpriteFrameDraw.h"

#include "widget/Src/AnimatedSprite/AnimationSet.h"
#include "widget/Src/AnimatedSprite/SpriteInfo.h"
#include "widget/Src/RenderSystem/AnimatedModel2DRender.h"
#include "widget/Src/Texture/GLTexture.h"


namespace {

int const kTile = 16;
float const kInsetU = 0.0001001f;
float const kInsetV = 0.0010001f;

// 16.16, truncated; held to the 32-bit range (NaN gives 0).
std::int32_t Fixed(float value)
{
    // For example, 1.5 gives 98304; values beyond the int32 range are clamped to its ends.
    double const scaled = static_cast<double>(value) * 65536.0;
    if (!(scaled == scaled)) {
        return 0;
    }
    if (scaled >= 2147483647.0) {
        return 2147483647;
    }
    if (scaled <= -2147483648.0) {
        return -2147483647 - 1;
    }
    return static_cast<std::int32_t>(scaled);
}

// Times 255, truncated; out-of-range and NaN components are held to a byte.
std::uint8_t ColourByte(float value)
{
    // For example, 0.5 gives 127.5 and is stored as 127; negatives give 0.
    float const scaled = value * 255.0f;
    if (!(scaled > 0.0f)) {
        return 0;
    }
    return scaled >= 255.0f ? 255 : static_cast<std::uint8_t>(scaled);
}

}  // namespace

void SpriteKeyAnchor(float positionX, float positionY, KeyFrame const& key, int flip, float& x, float& y)
{
    x = flip == 1 ? positionX - key.xOffset : positionX + key.xOffset;
    y = positionY + key.yOffset;
}

void DrawSpriteFrame(AnimatedSpriteData const& data, int sprite, int flip, float x, float y, eImageLayerDefine layer,
                     SpriteFrameStyle const& style)
{
    SpriteInfo const* const info = data.GetSpriteInfo(layer, sprite);
    if (info == nullptr) {
        return;
    }
    AnimatedModel2DRender& render = AnimatedModel2DRender::sInstance();
    if (style.open && !render.isBegun()) {
        // The first argument is 1 exactly when a colour is given, so that it matches the colours
        // passed to addQuad.
        render.begin(style.colour != nullptr ? 1 : 0, 1);
    }
    std::uint8_t colours[16];
    // The same RGBA bytes are copied to all four corners, giving a flat tint.
    if (style.colour != nullptr) {
        std::uint8_t const rgba[4] = {ColourByte(style.colour->r), ColourByte(style.colour->g),
                                      ColourByte(style.colour->b), ColourByte(style.colour->a)};
        for (int corner = 0; corner < 4; ++corner) {
            for (int c = 0; c < 4; ++c) {
                colours[corner * 4 + c] = rgba[c];
            }
        }
    }
    // Integer halves, so an odd width such as 33 gives 16.
    int const w2 = info->width / 2;
    int const h2 = info->height / 2;
    float pageWidth = 1.0f;
    float pageHeight = 1.0f;
    for (SpriteCell const& cell : info->cells) {
        // A page that is not found keeps the previous texture and page size, which start at 1.0 by
        // 1.0.
        if (GLTexture const* const page = data.GetLayerTexture(layer, cell.page)) {
            render.swapTexture(page->GetTextureName());
            pageWidth = static_cast<float>(page->GetWidth());
            pageHeight = static_cast<float>(page->GetHeight());
        }
        // Width 64 at x 100, column 1: unflipped spans 84 to 100; flipped spans 100 to 116, its
        // mirror about x.
        float const left = flip == 1 ? x + w2 - cell.column * kTile - kTile : x - w2 + cell.column * kTile;
        float const right = left + kTile;
        float const top = y - h2 + cell.row * kTile;
        float const bottom = top + kTile;
        // Tile 2 on a 256-pixel page gives u from 0.125 to 0.1875.
        float const uStart = cell.tileX * kTile / pageWidth;
        float const vTop = cell.tileY * kTile / pageHeight;
        float uEnd = (cell.tileX + 1) * kTile / pageWidth;
        float vBottom = (cell.tileY + 1) * kTile / pageHeight;
        if (style.inset) {
            uEnd -= kInsetU;
            vBottom -= kInsetV;
        }
        // Flipping swaps the u ends so that the texture is mirrored with the quad.
        float const uLeft = flip == 1 ? uEnd : uStart;
        float const uRight = flip == 1 ? uStart : uEnd;
        // Corners go left-top, left-bottom, right-bottom, right-top, and the texture coordinates
        // follow the same order.
        std::int32_t const positions[8] = {Fixed(left), Fixed(top),    Fixed(left),  Fixed(bottom),
                                           Fixed(right), Fixed(bottom), Fixed(right), Fixed(top)};
        std::int32_t const coords[8] = {Fixed(uLeft),  Fixed(vTop),    Fixed(uLeft),  Fixed(vBottom),
                                        Fixed(uRight), Fixed(vBottom), Fixed(uRight), Fixed(vTop)};
        render.addQuad(positions, coords, style.colour != nullptr ? colours : nullptr);
    }
    if (style.close) {
        render.end();
    }
}

void SpriteFrameRect(SpriteInfo const& info, float x, float y, int flip, Math3D::Aabb2D& r)
{
    int const w2 = info.width / 2;
    int const h2 = info.height / 2;
    // Width 64, x 100, columns 0 to 1: unflipped gives 68 to 100, flipped gives 100 to 132.
    r.minX = flip == 1 ? x + w2 - kTile - info.maxColumn * kTile : x + info.minColumn * kTile - w2;
    r.maxX = r.minX + (info.maxColumn + 1 - info.minColumn) * kTile;
    r.minY = y + info.minRow * kTile - h2;
    r.maxY = r.minY + (info.maxRow + 1 - info.minRow) * kTile;
}
