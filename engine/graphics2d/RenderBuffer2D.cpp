/*
 * Collects textured, coloured triangles in a byte array laid out as GL's interleaved arrays
 * expect, and draws them with one glDrawArrays call. Callers set a texture and then add vertices
 * or quads. A texture change, a full buffer or an explicit Flush draws what the buffer holds and
 * empties it. Flush turns on the client arrays, texturing and blending it needs and turns them off
 * again after the draw.
 */
#include "engine/graphics2d/RenderBuffer2D.h"

#include "engine/graphics2d/GLTexture.h"

#include <GLES/gl.h>

#include <cstring>

namespace ka {

static_assert(RenderBuffer2D::kMaxVertices % 3u == 0u, "a flush must not split a triangle");
static_assert(RenderBuffer2D::kMaxVertices * RenderBuffer2D::kVertexSize <= RenderBuffer2D::kStorageSize,
              "339 vertices fit the storage");

namespace {

typedef FixedPoint<long, 16u> Fixed;

// GL reads the storage in the host's byte order, as it reads any GL_FIXED array.
void StoreFixed(std::uint8_t* at, Fixed value)
{
    // The raw word is copied with memcpy because the storage is a plain byte array.
    std::int32_t const raw = value.GetRaw();
    std::memcpy(at, &raw, sizeof raw);
}

void StoreVertex(std::uint8_t* at, Fixed x, Fixed y, Fixed z, Fixed u, Fixed v, std::uint8_t const (&colour)[4])
{
    StoreFixed(at, x);
    StoreFixed(at + 4, y);
    StoreFixed(at + 8, z);
    StoreFixed(at + RenderBuffer2D::kTexCoordOffset, u);
    StoreFixed(at + RenderBuffer2D::kTexCoordOffset + 4, v);
    std::memcpy(at + RenderBuffer2D::kColourOffset, colour, sizeof colour);
}

// Corner indices of a quad's two triangles. Bit 0 of a corner picks u1 and bit 1 picks v1, so the
// corners form a 2 x 2 grid and both triangles share the edge from corner 1 to corner 2.
const int kQuadCorners[6] = {0, 1, 2, 2, 1, 3};

}  // namespace

RenderBuffer2D::RenderBuffer2D() : m_aStorage(), m_uWritePosition(0), m_pTexture(nullptr)
{
}

void RenderBuffer2D::SetTexture(GLTexture* texture)
{
    // With the same texture there is no flush, so successive draws that use one texture share one
    // draw call.
    if (texture != m_pTexture) {
        Flush();
    }
    m_pTexture = texture;
}

void RenderBuffer2D::Flush()
{
    if (m_uWritePosition == 0) {
        return;
    }
    // With a null texture, whatever is already bound is used.
    if (m_pTexture != nullptr) {
        m_pTexture->Bind();
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glVertexPointer(3, GL_FIXED, kVertexSize, m_aStorage);
    glTexCoordPointer(2, GL_FIXED, kVertexSize, m_aStorage + kTexCoordOffset);
    glColorPointer(4, GL_UNSIGNED_BYTE, kVertexSize, m_aStorage + kColourOffset);
    // For example, a write position of 72 bytes is 3 vertices, which is one triangle.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_uWritePosition / kVertexSize));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // After a draw with a colour array, GL ES leaves the current colour undefined, so it is set
    // back to opaque white (0x10000 is 1.0) for later draws.
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    m_uWritePosition = 0;
}

void RenderBuffer2D::AddVertex(FixedPoint<long, 16u> x, FixedPoint<long, 16u> y, FixedPoint<long, 16u> z,
                               FixedPoint<long, 16u> u, FixedPoint<long, 16u> v, std::uint8_t red,
                               std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
{
    // The flush happens only when the buffer holds 339 vertices, which is 113 whole triangles, so
    // a caller adding whole triangles never has one split across two draws.
    if (m_uWritePosition >= kMaxVertices * kVertexSize) {
        Flush();
    }
    std::uint8_t const colour[4] = {red, green, blue, alpha};
    StoreVertex(m_aStorage + m_uWritePosition, x, y, z, u, v, colour);
    m_uWritePosition += kVertexSize;
}

void RenderBuffer2D::AddQuad(Vector3 const (&corners)[4], Fixed u0, Fixed u1, Fixed v0, Fixed v1,
                             std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
{
    // Six vertices of 24 bytes each, 144 bytes in all.
    std::uint32_t const bytes = static_cast<std::uint32_t>(sizeof kQuadCorners / sizeof kQuadCorners[0]) * kVertexSize;
    // With quads only, the 57th quad finds 336 vertices stored; its first triangle fills the
    // buffer to 339, and AddVertex flushes before the second triangle.
    if (m_uWritePosition + bytes > kMaxVertices * kVertexSize) {
        // A flush falls inside the quad: where AddVertex puts it.
        for (int corner : kQuadCorners) {
            Vector3 const& c = corners[corner];
            AddVertex(c.x, c.y, c.z, (corner & 1) != 0 ? u1 : u0, (corner & 2) != 0 ? v1 : v0, red, green, blue,
                      alpha);
        }
        return;
    }
    // There is room for all six vertices, so they are written directly, without a fullness check
    // for each one.
    std::uint8_t const colour[4] = {red, green, blue, alpha};
    std::uint8_t* at = m_aStorage + m_uWritePosition;
    for (int corner : kQuadCorners) {
        Vector3 const& c = corners[corner];
        StoreVertex(at, c.x, c.y, c.z, (corner & 1) != 0 ? u1 : u0, (corner & 2) != 0 ? v1 : v0, colour);
        at += kVertexSize;
    }
    m_uWritePosition += bytes;
}

}  // namespace ka
