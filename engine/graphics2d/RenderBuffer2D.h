// The vertex buffer an AnimationEngine shares among the animations it draws:
// interleaved 24-byte vertices for one texture, sent to GL in one draw call on
// a texture change, when full, or at the end of the engine's draw.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

class GLTexture;

// Vertex layout, handed to GL unchanged: x, y, z (GL_FIXED) at byte 0, u, v
// (GL_FIXED) at byte 12, red, green, blue, alpha bytes at byte 20; stride 24.
class RenderBuffer2D {
public:
    static constexpr std::uint32_t kVertexSize = 24;
    static constexpr std::uint32_t kTexCoordOffset = 12;
    static constexpr std::uint32_t kColourOffset = 20;
    static constexpr std::uint32_t kStorageSize = 8192;
    // 339 vertices (8136 bytes): a multiple of 3, so a flush never splits a triangle.
    static constexpr std::uint32_t kMaxVertices = 339;

    // Empty, no texture.
    RenderBuffer2D();
    RenderBuffer2D(RenderBuffer2D const&) = delete;
    RenderBuffer2D& operator=(RenderBuffer2D const&) = delete;

    // Flushes first when texture differs from the buffer's; the buffer then
    // draws with texture (not owned; null draws with whatever is bound).
    void SetTexture(GLTexture* texture);
    GLTexture* GetTexture() const { return m_pTexture; }

    // Draws what the buffer holds as triangles and empties it; nothing when
    // empty. The texture stays bound and stays the buffer's texture.
    void Flush();

    // Appends one vertex, flushing first when the buffer already holds
    // kMaxVertices. Colour bytes are 0 to 255.
    void AddVertex(FixedPoint<long, 16u> x, FixedPoint<long, 16u> y, FixedPoint<long, 16u> z,
                   FixedPoint<long, 16u> u, FixedPoint<long, 16u> v, std::uint8_t red, std::uint8_t green,
                   std::uint8_t blue, std::uint8_t alpha);
    // Appends a quad as the triangles of corners 0, 1, 2 and 2, 1, 3 (u1 at
    // the corners with bit 0 set, else u0; v1 at those with bit 1 set, else
    // v0), exactly as six AddVertex calls would, flushes included.
    void AddQuad(Vector3 const (&corners)[4], FixedPoint<long, 16u> u0, FixedPoint<long, 16u> u1,
                 FixedPoint<long, 16u> v0, FixedPoint<long, 16u> v1, std::uint8_t red, std::uint8_t green,
                 std::uint8_t blue, std::uint8_t alpha);

    std::uint32_t GetVertexCount() const { return m_uWritePosition / kVertexSize; }
    // The stored vertices, kVertexSize bytes each.
    std::uint8_t const* GetStorage() const { return m_aStorage; }

private:
    alignas(4) std::uint8_t m_aStorage[kStorageSize];
    std::uint32_t m_uWritePosition;  // bytes from the start of the storage
    GLTexture* m_pTexture;           // not owned
};

}  // namespace ka
