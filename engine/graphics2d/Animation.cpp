#include "engine/graphics2d/Animation.h"

#include "engine/graphics2d/RenderBuffer2D.h"

namespace ka {

Animation::Animation() : m_bVisible(true), m_Position()
{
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
