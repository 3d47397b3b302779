/*
 * Draws a single-colour rectangle directly with fixed-point GL calls. Draw computes the box around
 * the centre from the width and height, fills the vertex array as a closed line strip (outline) or
 * as two triangles (fill), and draws it with blending on and m_Alpha as the colour's alpha.
 * ContainsPoint uses the same box. Update does nothing.
 */
#include "engine/graphics2d/RectAnimation.h"

#include <GLES/gl.h>

namespace ka {

namespace {

typedef RectAnimation::Fixed Fixed;

Fixed Half(Fixed value)
{
    // The arithmetic shift halves the raw 16.16 value: 3.0 gives exactly 1.5, and only the lowest
    // raw bit is lost.
    return Fixed::FromRaw(value.GetRaw() >> 1);
}

void SetVertex(Fixed (&vertex)[3], Fixed x, Fixed y, Fixed z)
{
    vertex[0] = x;
    vertex[1] = y;
    vertex[2] = z;
}

}  // namespace

RectAnimation::RectAnimation(Fixed width, Fixed height)
    : m_Color()
    , m_Alpha(1)
    , m_Width(width)
    , m_Height(height)
    , m_LineWidth(3)
    , m_bOutline(false)
    , m_Left()
    , m_Top()
    , m_Right()
    , m_Bottom()
    , m_Vertices()
{
}

RectAnimation::~RectAnimation() = default;

void RectAnimation::Update(std::uint32_t)
{
}

void RectAnimation::CalculateBoundingBox()
{
    Fixed const hw = Half(m_Width);
    Fixed const hh = Half(m_Height);
    // A width of 10 at x 50 gives left 45 and right 55.
    m_Left = m_Position.x - hw;
    m_Right = m_Position.x + hw;
    m_Top = m_Position.y - hh;
    m_Bottom = m_Position.y + hh;
}

void RectAnimation::ConfigureVertices()
{
    CalculateBoundingBox();
    Fixed const z = m_Position.z;
    if (m_bOutline) {
        // Five vertices for a line strip: the first corner is repeated at the end so the border
        // closes.
        SetVertex(m_Vertices[0], m_Left, m_Top, z);
        SetVertex(m_Vertices[1], m_Left, m_Bottom, z);
        SetVertex(m_Vertices[2], m_Right, m_Bottom, z);
        SetVertex(m_Vertices[3], m_Right, m_Top, z);
        SetVertex(m_Vertices[4], m_Left, m_Top, z);
    } else {
        // Two triangles, left-top, right-bottom, left-bottom and left-top, right-top,
        // right-bottom, which share the diagonal.
        SetVertex(m_Vertices[0], m_Left, m_Top, z);
        SetVertex(m_Vertices[1], m_Right, m_Bottom, z);
        SetVertex(m_Vertices[2], m_Left, m_Bottom, z);
        SetVertex(m_Vertices[3], m_Left, m_Top, z);
        SetVertex(m_Vertices[4], m_Right, m_Top, z);
        SetVertex(m_Vertices[5], m_Right, m_Bottom, z);
    }
}

bool RectAnimation::ContainsPoint(Vector2 const& point)
{
    // The box is recomputed first, so a position or size set since the last draw is taken into
    // account.
    CalculateBoundingBox();
    return m_Left <= point.x && point.x <= m_Right && m_Top <= point.y && point.y <= m_Bottom;
}

void RectAnimation::Draw()
{
    if (!m_bVisible) {
        return;
    }
    ConfigureVertices();
    // GL reads the array as GL_FIXED, so each Fixed must have the size of one GLfixed.
    static_assert(sizeof(m_Vertices) == 6 * 3 * sizeof(GLfixed), "vertices are GL_FIXED triples");
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, m_Vertices);
    glEnable(GL_BLEND);
    // glColor4x takes 16.16 values, so the raw parts pass through unchanged; 1.0 is 0x10000.
    glColor4x(m_Color.x.GetRaw(), m_Color.y.GetRaw(), m_Color.z.GetRaw(), m_Alpha.GetRaw());
    if (m_bOutline) {
        glLineWidthx(m_LineWidth.GetRaw());
        glDrawArrays(GL_LINE_STRIP, 0, 5);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
}

}  // namespace ka
