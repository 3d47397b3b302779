// TileAnimation's two drawing paths. The immediate path sets up the GL matrix
// from the placement and sends each layer's tiles as 16-bit positions from
// static arrays, up to 2048 tiles per call. The buffered path transforms the
// tile corners here and appends them, with texture coordinates and a vertex
// colour, to the engine's render buffer, so that animations sharing a texture
// share draw calls.
#include "engine/graphics2d/TileAnimation.h"

#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/RenderBuffer2D.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimFrame.h"

#include <GLES/gl.h>

#include <algorithm>

namespace ka {

namespace {

typedef TileAnimation::Fixed Fixed;

constexpr std::uint32_t kBatchTiles = 2048;
constexpr std::uint32_t kVerticesPerTile = 6;

// The immediate path's arrays, rewritten for every batch; zero until the
// first batch (static storage).
GLshort s_aVertices[kBatchTiles * kVerticesPerTile * 2];
GLfixed s_aTexCoords[kBatchTiles * kVerticesPerTile * 2];

Fixed One()
{
    return Fixed::FromRaw(Fixed::kOne);
}

Fixed Clamp01(Fixed value)
{
    return std::min(std::max(value, Fixed()), One());
}

// The whole unit at or below value, for corners on either side of 0 alike: a
// tile that moves by whole pixels keeps its size, and neighbouring tiles
// share their edges.
Fixed SnapDown(Fixed value)
{
    return Fixed::FromRaw(static_cast<Fixed::RawType>(static_cast<std::uint32_t>(value.GetRaw()) & 0xFFFF0000u));
}

// One coordinate of a tile corner from the anchor, flipped and scaled: the
// buffered path's steps before any turn.
Fixed FlipAndScale(Fixed value, Fixed anchor, bool flip, bool scale, Fixed factor)
{
    Fixed c = value - anchor;
    if (flip) {
        c = -c;
    }
    if (scale) {
        c *= factor;
    }
    return c;
}

// One coordinate of an unturned tile corner: moved by the base and snapped down.
Fixed PlaceUnturned(Fixed value, Fixed anchor, bool flip, bool scale, Fixed factor, Fixed base)
{
    return SnapDown(FlipAndScale(value, anchor, flip, scale, factor) + base);
}

// A 0..1 value as a colour byte: the integer part of value x 255.
std::uint8_t ColourByte(Fixed value)
{
    return static_cast<std::uint8_t>((value * Fixed(255)).ToInt());
}

// Texture coordinates of the tiles of one frame: a tile's stored (u, v) plus
// a quarter texel, pulled in by another quarter texel on each side when the
// inset is on.
class TileTexCoords {
public:
    TileTexCoords(TileAnimData const& data, TileAnimFrame const& holder, bool inset)
        : m_QuarterU(data.GetQuarterTexelU()),
          m_QuarterV(data.GetQuarterTexelV()),
          m_InsetU(inset ? m_QuarterU : Fixed()),
          m_InsetV(inset ? m_QuarterV : Fixed()),
          m_TileU(holder.GetTileUSize()),
          m_TileV(holder.GetTileVSize())
    {
    }
    Fixed U0(TexFile::TileTexCoord const& uv) const { return uv.u + m_QuarterU + m_InsetU; }
    Fixed U1(TexFile::TileTexCoord const& uv) const { return uv.u + m_QuarterU + m_TileU - m_InsetU; }
    Fixed V0(TexFile::TileTexCoord const& uv) const { return uv.v + m_QuarterV + m_InsetV; }
    Fixed V1(TexFile::TileTexCoord const& uv) const { return uv.v + m_QuarterV + m_TileV - m_InsetV; }

private:
    Fixed m_QuarterU, m_QuarterV, m_InsetU, m_InsetV, m_TileU, m_TileV;
};

}  // namespace

bool TileAnimation::PrepareFrame()
{
    if (m_pFrameHolder == nullptr) {
        return false;
    }
    if (!m_pFrameHolder->LoadFrame(m_uCurrentSequenceIndex, m_uCurrentFrame) || m_Alpha <= Fixed()) {
        return false;
    }
    if (m_pData->GetSequenceEntry(m_uCurrentSequenceIndex)->m_uLayerBlockCount == 0) {
        m_pFrameHolder->ClearCursor();
        return false;
    }
    m_pFrameHolder->ResetCursor();
    return true;
}

void TileAnimation::Draw()
{
    DrawImmediate(false);
}

void TileAnimation::DrawBillboarded()
{
    DrawImmediate(true);
}

void TileAnimation::DrawImmediate(bool billboarded)
{
    if (!PrepareFrame()) {
        return;
    }
    Fixed const z = m_bRelativeLayering ? m_Position.z : Fixed();
    glPushMatrix();
    glTranslatex(m_Position.x.GetRaw(), m_Position.y.GetRaw(), z.GetRaw());
    glScalex((Fixed(static_cast<int>(m_iHFlipSign)) * m_HScale).GetRaw(),
             (Fixed(static_cast<int>(m_iVFlipSign)) * m_VScale).GetRaw(), Fixed::kOne);
    if (billboarded) {
        // Shown in a 3D scene: no turn about the view axis.
        glRotatex(m_RotationY.GetRaw(), 0, Fixed::kOne, 0);
        glRotatex(m_RotationX.GetRaw(), Fixed::kOne, 0, 0);
    } else {
        glRotatex(m_RotationZ.GetRaw(), 0, 0, -Fixed::kOne);
        glRotatex(m_RotationX.GetRaw(), Fixed::kOne, 0, 0);
        glRotatex(m_RotationY.GetRaw(), 0, Fixed::kOne, 0);
    }
    // The anchor point lands on the position and is the pivot of flips,
    // scale and rotation.
    Vector3 const anchor = GetAnimationPoint(m_pAnchorSeries, -1);
    glTranslatex(-anchor.x.GetRaw(), -anchor.y.GetRaw(), 0);
    InnerDraw();
    glPopMatrix();
}

void TileAnimation::InnerDraw()
{
    TileAnimFrame& holder = *m_pFrameHolder;
    holder.GetTexture()->Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexCoordPointer(2, GL_FIXED, 0, s_aTexCoords);
    glVertexPointer(2, GL_SHORT, 0, s_aVertices);

    Fixed const r = Clamp01(m_ModulationColour.x);
    Fixed const g = Clamp01(m_ModulationColour.y);
    Fixed const b = Clamp01(m_ModulationColour.z);
    glColor4x(r.GetRaw(), g.GetRaw(), b.GetRaw(), Clamp01(m_Alpha).GetRaw());

    int const w = m_pData->GetTileWidth();
    int const h = m_pData->GetTileHeight();
    TileTexCoords const texCoords(*m_pData, holder, m_bTexelInset);

    for (; !holder.IsFrameDone(); holder.NextLayer()) {
        std::uint32_t const layer = holder.GetLayerHash();
        if (!GetLayerEnabled(layer) || GetLayerAlpha(layer) <= Fixed()) {
            continue;
        }
        glColor4x(r.GetRaw(), g.GetRaw(), b.GetRaw(), Clamp01(m_Alpha * GetLayerAlpha(layer)).GetRaw());
        Fixed const depth = GetLayerDepth(layer);
        glTranslatex(0, 0, depth.GetRaw());
        std::uint32_t const tiles = holder.GetLayerTileCount();
        for (std::uint32_t first = 0; first < tiles; first += kBatchTiles) {
            std::uint32_t const batch = std::min(kBatchTiles, tiles - first);
            GLshort* vertex = s_aVertices;
            GLfixed* texCoord = s_aTexCoords;
            for (std::uint32_t tile = first; tile < first + batch; ++tile) {
                TexFile::TilePosition const position = holder.GetTilePosition(tile);
                TexFile::TileTexCoord const uv = holder.GetTileTexCoord(tile);
                GLshort const x0 = position.x;
                GLshort const y0 = position.y;
                GLshort const x1 = static_cast<GLshort>(position.x + w);
                GLshort const y1 = static_cast<GLshort>(position.y + h);
                GLfixed const u0 = texCoords.U0(uv).GetRaw();
                GLfixed const u1 = texCoords.U1(uv).GetRaw();
                GLfixed const v0 = texCoords.V0(uv).GetRaw();
                GLfixed const v1 = texCoords.V1(uv).GetRaw();
                GLshort const xs[kVerticesPerTile] = {x0, x1, x0, x0, x1, x1};
                GLshort const ys[kVerticesPerTile] = {y0, y0, y1, y1, y0, y1};
                GLfixed const us[kVerticesPerTile] = {u0, u1, u0, u0, u1, u1};
                GLfixed const vs[kVerticesPerTile] = {v0, v0, v1, v1, v0, v1};
                for (std::uint32_t i = 0; i < kVerticesPerTile; ++i) {
                    *vertex++ = xs[i];
                    *vertex++ = ys[i];
                    *texCoord++ = us[i];
                    *texCoord++ = vs[i];
                }
            }
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch * kVerticesPerTile));
        }
        glTranslatex(0, 0, -depth.GetRaw());
    }

    GLTexture::UnBind();
    glTexCoordPointer(2, GL_FIXED, 0, nullptr);
    glVertexPointer(2, GL_SHORT, 0, nullptr);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor4x(Fixed::kOne, Fixed::kOne, Fixed::kOne, Fixed::kOne);
}

void TileAnimation::DrawBuffered(RenderBuffer2D& buffer)
{
    if (!PrepareFrame()) {
        return;
    }
    InnerDrawBuffered(buffer);
}

void TileAnimation::InnerDrawBuffered(RenderBuffer2D& buffer)
{
    TileAnimFrame& holder = *m_pFrameHolder;
    buffer.SetTexture(holder.GetTexture());

    std::uint8_t const red = ColourByte(Clamp01(m_ModulationColour.x));
    std::uint8_t const green = ColourByte(Clamp01(m_ModulationColour.y));
    std::uint8_t const blue = ColourByte(Clamp01(m_ModulationColour.z));
    Vector3 const base(m_Position.x, m_Position.y, m_bRelativeLayering ? m_Position.z : Fixed());
    Vector3 const anchor = GetAnimationPoint(m_pAnchorSeries, -1);
    bool const rotateX = m_RotationX != Fixed();
    bool const rotateY = m_RotationY != Fixed();
    bool const rotateZ = m_RotationZ != Fixed();
    // Only the turns that apply are looked up.
    Fixed const cosX = rotateX ? cos(m_RotationX) : Fixed(), sinX = rotateX ? sin(m_RotationX) : Fixed();
    Fixed const cosY = rotateY ? cos(m_RotationY) : Fixed(), sinY = rotateY ? sin(m_RotationY) : Fixed();
    Fixed const cosZ = rotateZ ? cos(-m_RotationZ) : Fixed(), sinZ = rotateZ ? sin(-m_RotationZ) : Fixed();
    bool const scaleX = m_HScale != One();
    bool const scaleY = m_VScale != One();

    Fixed const w(static_cast<int>(m_pData->GetTileWidth()));
    Fixed const h(static_cast<int>(m_pData->GetTileHeight()));
    TileTexCoords const texCoords(*m_pData, holder, m_bTexelInset);
    // Unturned, a corner's x depends on the tile's x alone and its y on the
    // tile's y: each is placed once for the two corners that share it.
    bool const turned = rotateX || rotateY || rotateZ;
    bool const hFlip = m_iHFlipSign < 0;
    bool const vFlip = m_iVFlipSign < 0;

    for (; !holder.IsFrameDone(); holder.NextLayer()) {
        std::uint32_t const layer = holder.GetLayerHash();
        if (!GetLayerEnabled(layer)) {
            continue;
        }
        Fixed const layerAlpha = GetLayerAlpha(layer);
        if (layerAlpha <= Fixed()) {
            continue;
        }
        std::uint8_t const alpha = ColourByte(Clamp01(m_Alpha * layerAlpha));
        Fixed const depth = GetLayerDepth(layer);
        Fixed const flatZ = depth + base.z;
        std::uint32_t const tiles = holder.GetLayerTileCount();
        for (std::uint32_t tile = 0; tile < tiles; ++tile) {
            TexFile::TilePosition const position = holder.GetTilePosition(tile);
            TexFile::TileTexCoord const uv = holder.GetTileTexCoord(tile);
            Fixed const x(static_cast<int>(position.x));
            Fixed const y(static_cast<int>(position.y));
            Fixed const u0 = texCoords.U0(uv);
            Fixed const u1 = texCoords.U1(uv);
            Fixed const v0 = texCoords.V0(uv);
            Fixed const v1 = texCoords.V1(uv);
            if (!turned) {
                Fixed const left = PlaceUnturned(x, anchor.x, hFlip, scaleX, m_HScale, base.x);
                Fixed const right = PlaceUnturned(x + w, anchor.x, hFlip, scaleX, m_HScale, base.x);
                Fixed const top = PlaceUnturned(y, anchor.y, vFlip, scaleY, m_VScale, base.y);
                Fixed const bottom = PlaceUnturned(y + h, anchor.y, vFlip, scaleY, m_VScale, base.y);
                Vector3 const corners[4] = {Vector3(left, top, flatZ), Vector3(right, top, flatZ),
                                            Vector3(left, bottom, flatZ), Vector3(right, bottom, flatZ)};
                buffer.AddQuad(corners, u0, u1, v0, v1, red, green, blue, alpha);
                continue;
            }
            Vector3 corners[4] = {Vector3(x, y, depth), Vector3(x + w, y, depth), Vector3(x, y + h, depth),
                                  Vector3(x + w, y + h, depth)};
            for (Vector3& c : corners) {
                c.x = FlipAndScale(c.x, anchor.x, hFlip, scaleX, m_HScale);
                c.y = FlipAndScale(c.y, anchor.y, vFlip, scaleY, m_VScale);
                if (rotateY) {
                    Fixed const old = c.x;
                    c.x = c.x * cosY + c.z * sinY;
                    c.z = c.z * cosY - old * sinY;
                }
                if (rotateX) {
                    Fixed const old = c.y;
                    c.y = c.y * cosX - c.z * sinX;
                    c.z = c.z * cosX + old * sinX;
                }
                if (rotateZ) {
                    Fixed const old = c.x;
                    c.x = c.x * cosZ - c.y * sinZ;
                    c.y = c.y * cosZ + old * sinZ;
                }
                c += base;
                c.x = SnapDown(c.x);
                c.y = SnapDown(c.y);
            }
            buffer.AddQuad(corners, u0, u1, v0, v1, red, green, blue, alpha);
        }
    }
}

}  // namespace ka
