// A coloured, translucent rectangle for an animation engine, filled or only
// outlined; its position is its centre and its z the depth.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics2d/Animation.h"

#include <cstdint>

namespace ka {

class RectAnimation : public Animation {
public:
    typedef FixedPoint<long, 16u> Fixed;

    // Black, opaque, filled, line width 3.0, at (0, 0, 0), visible.
    RectAnimation(Fixed width, Fixed height);
    ~RectAnimation() override;

    void SetColor(Vector3 const& colour) { m_Color = colour; }
    void SetAlpha(Fixed const& alpha) { m_Alpha = alpha; }
    void SetWidth(Fixed const& width) { m_Width = width; }
    void SetHeight(Fixed const& height) { m_Height = height; }
    void SetPosition(Vector3 const& position) { m_Position = position; }
    // True draws only the border, with lines of lineWidth pixels.
    void SetOutline(bool outline) { m_bOutline = outline; }
    void SetLineWidth(Fixed const& lineWidth) { m_LineWidth = lineWidth; }

    Vector3 const& GetColor() const { return m_Color; }
    Fixed GetAlpha() const { return m_Alpha; }
    Fixed GetWidth() const { return m_Width; }
    Fixed GetHeight() const { return m_Height; }
    bool IsOutline() const { return m_bOutline; }

    // Nothing moves by itself.
    void Update(std::uint32_t elapsedMs) override;
    void Draw() override;

    // The box around the centre, half the size (rounded down) to each side.
    void CalculateBoundingBox();
    // The outline's 5 or the fill's 6 vertices at the animation's depth.
    void ConfigureVertices();
    // Inside the box, edges included.
    bool ContainsPoint(Vector2 const& point);

    Fixed GetLeft() const { return m_Left; }
    Fixed GetTop() const { return m_Top; }
    Fixed GetRight() const { return m_Right; }
    Fixed GetBottom() const { return m_Bottom; }

private:
    Vector3 m_Color;
    Fixed m_Alpha;
    Fixed m_Width;
    Fixed m_Height;
    Fixed m_LineWidth;
    bool m_bOutline;
    Fixed m_Left;
    Fixed m_Top;
    Fixed m_Right;
    Fixed m_Bottom;
    Fixed m_Vertices[6][3];
};

}  // namespace ka
