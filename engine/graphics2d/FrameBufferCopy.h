// Pieces shared by the render target and CopyTexture: drawing a whole texture
// over the frame buffer and copying frame-buffer areas back into the bound
// texture in power-of-two pieces.
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>
#include <vector>

namespace ka {

class GLTexture;

// One area copied from the frame buffer to the same texel position.
struct CopyPiece {
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
};

// A power of two (or 0) stays; a value below 32768 becomes twice its highest
// set bit; a larger one becomes 0.
std::uint32_t RoundUpToPowerOfTwo(std::uint32_t value);

// Pieces of at most 256 x 128 for an area of w x h (each already rounded up
// to a power of two) at (x, y):
//   w <= 256, h <= 128: the area itself;
//   w <= 256, h > 128:  two rows of height 128;
//   w > 256, h <= 128:  256 wide and 64 wide side by side.
// Returns false, adding nothing, for w > 256 and h > 128, which the callers
// handle each in their own way.
bool AddCopyPieces(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, std::vector<CopyPiece>& out);

// The whole area of width x height at (x, y) in pieces of at most 256 x 128,
// column by column, each side a power of two: the last column and row are
// rounded up and left for CopyPiecesIntoTexture to move inside its limit.
// Within 320 x 240 these are the pieces AddCopyPieces gives and the four
// that cover 320 x 240; a wider or taller area gets as many more as it needs.
void AddTiledPieces(std::int32_t x, std::int32_t y, std::uint32_t width, std::uint32_t height,
                    std::vector<CopyPiece>& out);

// Binds texture, then for each piece: moved left or up so that it ends inside
// limitWidth x limitHeight (never past 0), cut where it would pass the
// texture's own edge (GL would refuse the whole piece), then
// glCopyTexSubImage2D from the frame buffer at (x, y) to the texel (x, y).
// Window coordinates count from the bottom left. The texture stays bound.
void CopyPiecesIntoTexture(GLTexture const& texture, std::vector<CopyPiece> const& pieces, std::uint32_t limitWidth,
                           std::uint32_t limitHeight);

// Draws the whole texture as an opaque white-modulated quad from x 0 to its
// width and from y top to y bottom at depth 10.0, texel row 0 along bottom,
// from client arrays; the texture is unbound afterwards. The caller sets the
// GL state (texturing and both client arrays on).
void DrawTextureOverFrameBuffer(GLTexture const& texture, FixedPoint<long, 16u> top, FixedPoint<long, 16u> bottom);

}  // namespace ka
