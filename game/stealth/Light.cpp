/*
 * Keeps a light's texture, its position and an anchor at the texture's centre, and from these an
 * axis-aligned rectangle for hit tests. SetTexture re-anchors and recomputes the rectangle.
 * Invalidate keeps the old rectangle beside the new one and raises the dirty flag. While the
 * texture is null, neither call changes the bounds.
 */
#include "game/stealth/Light.h"

#include "engine/graphics3d/TextureFile.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// Texture sizes are whole pixels; 16.16 holds at most 32767 of them.
Fixed PixelsOf(std::uint32_t size)
{
    return Fixed(static_cast<std::int32_t>(size > 0x7FFFu ? 0x7FFFu : size));
}

}  // namespace

Light::Light(ka::TextureFile* texture)
    : m_pTexture(nullptr), m_Position(), m_Anchor(), m_bDirty(false), m_PreviousBounds(), m_Bounds(),
      m_bEnabled(true), m_bReportedUnpaintable(false)
{
    if (texture != nullptr) {
        SetTexture(texture);
    }
}

void Light::SetTexture(ka::TextureFile* texture)
{
    m_pTexture = texture;
    m_bReportedUnpaintable = false;
    if (texture == nullptr) {
        return;
    }
    m_bDirty = true;
    m_Anchor = ka::Vector2(PixelsOf(texture->GetWidth() / 2u), PixelsOf(texture->GetHeight() / 2u));
    ComputeBounds();
    m_PreviousBounds = m_Bounds;
}

void Light::Invalidate()
{
    m_PreviousBounds = m_Bounds;
    ComputeBounds();
    m_bDirty = true;
}

void Light::ComputeBounds()
{
    if (m_pTexture == nullptr) {
        return;
    }
    ka::Vector2 const topLeft = m_Position - m_Anchor;
    // Example: a 64×32 texture at (100, 50) has anchor (32, 16) and bounds from (68, 34) to (132,
    // 66); HitTest counts points on the edges as inside.
    m_Bounds = ka::Rectangle(topLeft.x, topLeft.y, topLeft.x + PixelsOf(m_pTexture->GetWidth()),
                             topLeft.y + PixelsOf(m_pTexture->GetHeight()));
}

bool Light::HitTest(ka::Vector2 const& point) const
{
    return point.x >= m_Bounds.left && point.x <= m_Bounds.right && point.y >= m_Bounds.top
           && point.y <= m_Bounds.bottom;
}

}  // namespace game
