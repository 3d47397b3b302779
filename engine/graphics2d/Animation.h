// Base of the drawable 2D items that an AnimationEngine updates and draws in
// depth order: tile animations, text surfaces, coloured rectangles. It keeps a
// position whose z is the depth and a visible flag; engines never own one.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

class RenderBuffer2D;

class Animation : public NoCopy {
public:
    // At (0, 0, 0), visible.
    Animation();
    ~Animation() override;

    // Advances the item by elapsedMs milliseconds; called by its engine once
    // per frame, visible or not.
    virtual void Update(std::uint32_t elapsedMs) = 0;
    // Draws at once with the GL state and matrices the caller set up.
    virtual void Draw() = 0;
    // Draws through the engine's shared buffer. The default flushes what the
    // buffer holds and then draws at once, for items that cannot batch.
    virtual void DrawBuffered(RenderBuffer2D& buffer);
    // Releases what an item off screen need not keep (a frame texture); the
    // default keeps everything.
    virtual void UnloadOffscreenResources();
    // Whether the item may show inside the screen rectangle; the default is true.
    virtual bool IsOnScreen(Rectangle const& screen) const;
    // Whether a point (in the item's drawing space) hits the item exactly, or
    // inside its bounds; the defaults are false.
    virtual bool HitTest(Vector2 const& point) const;
    virtual bool HitTestBounds(Vector2 const& point) const;

    void SetVisible(bool visible) { m_bVisible = visible; }
    bool IsVisible() const { return m_bVisible; }

    // The position; z is the depth by which engines order their items
    // (ascending: a smaller depth is updated and drawn first).
    Vector3 const& GetPosition() const { return m_Position; }
    FixedPoint<long, 16u> GetDepth() const { return m_Position.z; }

    // Hidden items stay listed in their engine and are still updated. Owners
    // read and set the flag directly too.
    bool m_bVisible;

protected:
    Vector3 m_Position;  // 16.16 pixels; z the depth
};

}  // namespace ka
