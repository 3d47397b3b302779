#include "engine/graphics2d/RenderBuffer2D.h"

#include "engine/graphics2d/GLTexture.h"

#include <GLES/gl.h>

#include <cstring>

namespace ka {

static_assert(RenderBuffer2D::kMaxVertices % 3u == 0u, "a flush must not split a triangle");
static_assert(RenderBuffer2D::kMaxVertices * RenderBuffer2D::kVertexSize <= RenderBuffer2D::kStorageSize,
              "339 vertices fit the storage");

namespace {

// GL reads the storage in the host's byte order, as it reads any GL_FIXED array.
void StoreFixed(std::uint8_t* at, FixedPoint<long, 16u> value)
{
    std::int32_t const raw = value.GetRaw();
    std::memcpy(at, &raw, sizeof raw);
}

}  // namespace

RenderBuffer2D::RenderBuffer2D() : m_aStorage(), m_uWritePosition(0), m_pTexture(nullptr)
{
}

void RenderBuffer2D::SetTexture(GLTexture* texture)
{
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
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_uWritePosition / kVertexSize));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    m_uWritePosition = 0;
}

void RenderBuffer2D::AddVertex(FixedPoint<long, 16u> x, FixedPoint<long, 16u> y, FixedPoint<long, 16u> z,
                               FixedPoint<long, 16u> u, FixedPoint<long, 16u> v, std::uint8_t red,
                               std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
{
    if (m_uWritePosition >= kMaxVertices * kVertexSize) {
        Flush();
    }
    std::uint8_t* const at = m_aStorage + m_uWritePosition;
    StoreFixed(at, x);
    StoreFixed(at + 4, y);
    StoreFixed(at + 8, z);
    StoreFixed(at + kTexCoordOffset, u);
    StoreFixed(at + kTexCoordOffset + 4, v);
    at[kColourOffset] = red;
    at[kColourOffset + 1] = green;
    at[kColourOffset + 2] = blue;
    at[kColourOffset + 3] = alpha;
    m_uWritePosition += kVertexSize;
}

}  // namespace ka
