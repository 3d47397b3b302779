// Writes one sprite frame as 16 x 16-pixel textured quads into the batch
// renderer: the part the sprite models share. Opens and closes a run as the
// caller's style says; a sprite that is not on the layer draws nothing.
#pragma once

#include "widget/Src/AnimatedSprite/AnimatedSpriteData.h"
#include "widget/Src/AnimatedSprite/TRealColorRGBA.h"

#include "widget/Src/Base/Math3D.h"

struct KeyFrame;
struct SpriteInfo;

struct SpriteFrameStyle {
    bool open;  // begin a run when none is open
    bool close;  // end the run after the frame
    bool inset;  // pull the right and bottom texture edges in a little
    TRealColorRGBA const* colour;  // per-vertex colour, or null for none
};

void DrawSpriteFrame(AnimatedSpriteData const& data, int sprite, int flip, float x, float y, eImageLayerDefine layer,
                     SpriteFrameStyle const& style);

// Where a key's sprite is drawn: the position plus the key's offsets, the x
// offset subtracted when flipped.
void SpriteKeyAnchor(float positionX, float positionY, KeyFrame const& key, int flip, float& x, float& y);

// The rectangle the frame's cells cover with the anchor at (x, y); the
// anchor fields of r are left alone.
void SpriteFrameRect(SpriteInfo const& info, float x, float y, int flip, Math3D::Aabb2D& r);
