#include "engine/graphics2d/Animation.h"

#include "engine/core/AnimationHitTest.h"
#include "engine/graphics2d/RenderBuffer2D.h"

namespace ka {

namespace {

bool HitTestAnimation(Animation const& animation, Vector2 const& point)
{
    return animation.HitTest(point);
}

}  // namespace

Animation::Animation() : m_bVisible(true), m_Position()
{
    // Agents of the core reach animations' hit tests through this link.
    SetAnimationHitTest(&HitTestAnimation);
}

Animation::~Animation() = default;

void Animation::DrawBuffered(RenderBuffer2D& buffer)
{
    buffer.Flush();
    Draw();
}

void Animation::UnloadOffscreenResources()
{
}

bool Animation::IsOnScreen(Rectangle const& /*screen*/) const
{
    return true;
}

bool Animation::HitTest(Vector2 const& /*point*/) const
{
    return false;
}

bool Animation::HitTestBounds(Vector2 const& /*point*/) const
{
    return false;
}

}  // namespace ka
