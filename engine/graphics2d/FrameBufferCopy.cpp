/*
 * Copies the frame buffer into a texture in pieces of at most 256 by 128 pixels, and draws such a
 * texture back as a screen quad. AddCopyPieces or AddTiledPieces fills a list of rectangles.
 * CopyPiecesIntoTexture then moves each rectangle inside the given limits and the texture, and
 * copies it to the same position. DrawTextureOverFrameBuffer draws the whole texture.
 */
#include "engine/graphics2d/FrameBufferCopy.h"

#include "engine/graphics2d/GLTexture.h"

#include <GLES/gl.h>

#include <algorithm>

namespace ka {

namespace {

std::uint32_t const kPieceWidth = 256;
std::uint32_t const kPieceHeight = 128;
std::uint32_t const kSecondPieceWidth = 64;
std::uint32_t const kLargestRounded = 32768;

}  // namespace

std::uint32_t RoundUpToPowerOfTwo(std::uint32_t value)
{
    // 0 also passes this test and is returned as 0; a value of 32768 or more that is not a power
    // of two gives 0 below.
    if ((value & (value - 1u)) == 0u) {
        return value;
    }
    if (value >= kLargestRounded) {
        return 0;
    }
    // Example: 100 walks highest up to 64, so 128 is returned.
    std::uint32_t highest = 1;
    while ((highest << 1) <= value) {
        highest <<= 1;
    }
    return highest << 1;
}

bool AddCopyPieces(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, std::vector<CopyPiece>& out)
{
    std::int32_t const width = static_cast<std::int32_t>(w);
    std::int32_t const height = static_cast<std::int32_t>(h);
    std::int32_t const pieceWidth = static_cast<std::int32_t>(kPieceWidth);
    std::int32_t const pieceHeight = static_cast<std::int32_t>(kPieceHeight);
    // An area up to 256 x 128 takes one piece. A taller one takes two 128-row pieces that cover
    // 256 rows from y, and a wider one takes a 256-column and a 64-column piece that cover 320
    // columns. An area larger both ways adds nothing and returns false.
    if (w <= kPieceWidth && h <= kPieceHeight) {
        out.push_back(CopyPiece{x, y, width, height});
    } else if (w <= kPieceWidth) {
        out.push_back(CopyPiece{x, y, width, pieceHeight});
        out.push_back(CopyPiece{x, y + pieceHeight, width, pieceHeight});
    } else if (h <= kPieceHeight) {
        out.push_back(CopyPiece{x, y, pieceWidth, height});
        out.push_back(CopyPiece{x + pieceWidth, y, static_cast<std::int32_t>(kSecondPieceWidth), height});
    } else {
        return false;
    }
    return true;
}

void AddTiledPieces(std::int32_t x, std::int32_t y, std::uint32_t width, std::uint32_t height,
                    std::vector<CopyPiece>& out)
{
    for (std::uint32_t left = 0; left < width; left += kPieceWidth) {
        // Example: width 300 gives a 256-wide piece, then at left 256 the remaining 44 rounds up
        // to 64; height 200 gives rows of 128 and 128, so four pieces in all.
        std::uint32_t const w = std::min(kPieceWidth, RoundUpToPowerOfTwo(width - left));
        for (std::uint32_t top = 0; top < height; top += kPieceHeight) {
            std::uint32_t const h = std::min(kPieceHeight, RoundUpToPowerOfTwo(height - top));
            out.push_back(CopyPiece{x + static_cast<std::int32_t>(left), y + static_cast<std::int32_t>(top),
                                    static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)});
        }
    }
}

void CopyPiecesIntoTexture(GLTexture const& texture, std::vector<CopyPiece> const& pieces, std::uint32_t limitWidth,
                           std::uint32_t limitHeight)
{
    texture.Bind();
    std::int32_t const right = static_cast<std::int32_t>(limitWidth);
    std::int32_t const bottom = static_cast<std::int32_t>(limitHeight);
    std::int32_t const textureWidth = texture.GetWidth();
    std::int32_t const textureHeight = texture.GetHeight();
    // Each piece is a copy, so the list is left as given. Example: with limit width 300, a piece
    // at x 256 and 64 wide moves to x 236 and copies columns 236 to 299.
    for (CopyPiece piece : pieces) {
        if (piece.x + piece.width > right) {
            piece.x = right - piece.width;
        }
        if (piece.y + piece.height > bottom) {
            piece.y = bottom - piece.height;
        }
        // A piece larger than the limit would start before the edge.
        piece.x = std::max(piece.x, 0);
        piece.y = std::max(piece.y, 0);
        // Pieces are powers of two and may pass the edge of a texture that is not.
        piece.width = std::min(piece.width, textureWidth - piece.x);
        piece.height = std::min(piece.height, textureHeight - piece.y);
        if (piece.width <= 0 || piece.height <= 0) {
            continue;
        }
        // The frame buffer and the texture share the same offset, so each piece lands where it sat
        // on screen, in the texture bound above.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, piece.x, piece.y, piece.x, piece.y, piece.width, piece.height);
    }
}

void DrawTextureOverFrameBuffer(GLTexture const& texture, Fixed top, Fixed bottom)
{
    GLfixed const depth = Fixed(10).GetRaw();
    GLfixed const width = Fixed(texture.GetWidth()).GetRaw();
    GLfixed const positions[12] = {0, top.GetRaw(), depth, 0, bottom.GetRaw(), depth,
                                   width, bottom.GetRaw(), depth, width, top.GetRaw(), depth};
    GLfixed const one = Fixed(1).GetRaw();
    // v is 1 at the top edge and 0 at the bottom edge, and u runs from 0 to 1 across the texture's
    // full width.
    GLfixed const texcoords[8] = {0, one, 0, 0, one, 0, one, one};
    GLubyte const indices[6] = {0, 1, 2, 0, 2, 3};

    // Client arrays are read from memory only while no buffer object is bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Only the pointers are set here; the caller must have enabled the vertex and
    // texture-coordinate arrays.
    glVertexPointer(3, GL_FIXED, 0, positions);
    glTexCoordPointer(2, GL_FIXED, 0, texcoords);
    glColor4x(one, one, one, one);
    texture.Bind();
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, indices);
    GLTexture::UnBind();
}

}  // namespace ka
