// One light of the stealth level's light map: a texture painted additively
// at a position, with the bounds it covered last time so that the light
// buffer can repaint where it was. Plain class; its owner (a light source)
// moves and switches it and then calls Invalidate.
#pragma once

#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"

#include <cstdint>

namespace ka {
class TextureFile;
}

namespace game {

class Light {
public:
    // Everything zero, enabled; with a texture as SetTexture.
    explicit Light(ka::TextureFile* texture);

    // Keeps the texture (not owned; null allowed). With one: dirty, anchor at
    // its centre (whole pixels), bounds from the current position, previous
    // bounds the same.
    void SetTexture(ka::TextureFile* texture);
    // Previous bounds = bounds; bounds from position, anchor and the
    // texture's size; dirty. Without a texture only the flag is set.
    void Invalidate();
    // The point lies within the bounds, edges included.
    bool HitTest(ka::Vector2 const& point) const;

    ka::TextureFile* m_pTexture;   // not owned
    ka::Vector2 m_Position;        // light-map pixels
    ka::Vector2 m_Anchor;          // offset of the position from the texture's top-left
    bool m_bDirty;
    ka::Rectangle m_PreviousBounds;
    ka::Rectangle m_Bounds;
    bool m_bEnabled;               // only enabled lights are painted
    // Set once a texture that the buffer cannot paint has been reported, so
    // that it is reported once; cleared by SetTexture.
    bool m_bReportedUnpaintable;

private:
    void ComputeBounds();
};

}  // namespace game
