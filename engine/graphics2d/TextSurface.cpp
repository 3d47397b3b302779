/*
 * Keeps one pair of vertex arrays for all its texts. Initialise sizes them for the room, each
 * DrawText appends its triangles after those already used and records where they start, and Draw
 * sets the arrays once and draws each recorded range with its font's texture and colours.
 * Initialise must come first, since before it the room is zero; Clear only resets the count, so
 * the arrays are reused.
 */
#include "engine/graphics2d/TextSurface.h"

#include "engine/graphics2d/Font.h"
#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/WholePixel.h"

#include <GLES/gl.h>

#include <type_traits>

namespace ka {

// GL reads the texture coordinate vector directly as 16.16 GL_FIXED values, so each Fixed must be
// exactly one 32-bit value with no other members.
static_assert(sizeof(TextSurface::Fixed) == 4 && std::is_standard_layout<TextSurface::Fixed>::value,
              "texture coordinates go to GL as an array of GL_FIXED");

namespace {

// Values per triangle in each array: three vertices of two values.
std::size_t const kValuesPerTriangle = 6;

}  // namespace

TextSurface::TextSurface() : m_ClearColor(), m_ClearAlpha(), m_uWidth(0), m_uHeight(0), m_uCapacity(0), m_uUsed(0)
{
}

TextSurface::~TextSurface() = default;

void TextSurface::Initialise(std::uint32_t width, std::uint32_t height, std::uint32_t capacity)
{
    m_uWidth = width;
    m_uHeight = height;
    m_uCapacity = capacity;
    m_uUsed = 0;
    m_Texts.clear();
    // Both arrays hold two values per vertex, so one count serves positions and texture
    // coordinates alike.
    std::size_t const values = static_cast<std::size_t>(capacity) * Font::kValuesPerCharacter;
    // Swapped rather than resized so that a smaller surface gives its memory back.
    std::vector<std::int16_t>(values, 0).swap(m_Positions);
    std::vector<Fixed>(values).swap(m_TexCoords);
}

void TextSurface::Clear()
{
    m_Texts.clear();
    m_uUsed = 0;
}

void TextSurface::DrawText(std::string const& text, Font const* font, Rectangle const& area,
                           TextProperties const& properties)
{
    if (font == nullptr) {
        return;
    }
    std::uint32_t triangles = 0;
    font->MeasureText(text, &triangles);
    // Room is kept in characters at two triangles each, and the sum is taken in 64 bits. With
    // capacity 10 (20 triangles) and 18 used, a text of two visible characters needs 4 more; 22
    // exceeds 20, so it is dropped.
    if (static_cast<std::uint64_t>(m_uUsed) + triangles > 2u * static_cast<std::uint64_t>(m_uCapacity)) {
        return;
    }
    // New triangles go right after the used ones, six values each: with 4 used, writing starts at
    // value 24 and the first vertex is 12.
    std::size_t const offset = static_cast<std::size_t>(m_uUsed) * kValuesPerTriangle;
    Vector2 size;
    font->FormatText(text, m_Positions.data() + offset, m_TexCoords.data() + offset, triangles, &size);

    // Right alignment ends the text at the right edge, and centring puts it mid-way: a width of 30
    // in left 0, right 100 starts at 35. With the empty rectangle of the point form, the point
    // becomes the text's left edge, right edge or centre.
    Fixed x = area.left;
    if (properties.m_uHorizontalAlignment == TextProperties::eAlignRight) {
        x = area.right - size.x;
    } else if (properties.m_uHorizontalAlignment == TextProperties::eAlignHCentre) {
        x = (area.left + area.right - size.x) / Fixed(2);
    }
    Fixed y = area.top;
    if (properties.m_uVerticalAlignment == TextProperties::eAlignBottom) {
        y = area.bottom - size.y;
    } else if (properties.m_uVerticalAlignment == TextProperties::eAlignVCentre) {
        y = (area.top + area.bottom - size.y) / Fixed(2);
    }

    TextItem item;
    item.m_pFont = font;
    item.m_Area = area;
    item.m_Position = Vector2(WholePixel(x), WholePixel(y));
    item.m_Size = size;
    item.m_uFirstVertex = 3u * m_uUsed;
    item.m_uTriangleCount = triangles;
    item.m_Properties = properties;
    m_Texts.push_back(item);
    m_uUsed += triangles;
}

void TextSurface::DrawText(std::string const& text, Font const* font, Fixed x, Fixed y,
                           TextProperties const& properties)
{
    DrawText(text, font, Rectangle(x, y, x, y), properties);
}

void TextSurface::SetPosition(Fixed x, Fixed y)
{
    m_Position.x = x;
    m_Position.y = y;
}

void TextSurface::Update(std::uint32_t /*elapsedMs*/)
{
}

void TextSurface::Draw()
{
    if (!m_bVisible || m_Texts.empty()) {
        return;
    }
    // Every text shares the surface's arrays, so they are set once; only the texture and colour
    // change from text to text.
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_SHORT, 0, m_Positions.data());
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FIXED, 0, m_TexCoords.data());
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);

    glPushMatrix();
    // The surface's offset is applied once around all texts; each text's own offset is pushed and
    // popped inside it.
    glTranslatex(WholePixel(m_Position.x).GetRaw(), WholePixel(m_Position.y).GetRaw(), m_Position.z.GetRaw());
    for (TextItem const& item : m_Texts) {
        item.m_pFont->GetTexture().Bind();
        glPushMatrix();
        glTranslatex(item.m_Position.x.GetRaw(), item.m_Position.y.GetRaw(), 0);
        GLint const first = static_cast<GLint>(item.m_uFirstVertex);
        GLsizei const count = static_cast<GLsizei>(3u * item.m_uTriangleCount);
        TextProperties const& style = item.m_Properties;
        if (style.m_bShadow) {
            // The whole-pixel shadow offset becomes a 16.16 translation, and it is undone right
            // after so the main text lands at the item's position.
            GLfixed const dx = Fixed(static_cast<int>(style.m_iShadowOffsetX)).GetRaw();
            GLfixed const dy = Fixed(static_cast<int>(style.m_iShadowOffsetY)).GetRaw();
            glColor4x(style.m_ShadowColor.x.GetRaw(), style.m_ShadowColor.y.GetRaw(), style.m_ShadowColor.z.GetRaw(),
                      style.m_ShadowAlpha.GetRaw());
            glTranslatex(dx, dy, 0);
            glDrawArrays(GL_TRIANGLES, first, count);
            glTranslatex(-dx, -dy, 0);
        }
        glColor4x(style.m_Color.x.GetRaw(), style.m_Color.y.GetRaw(), style.m_Color.z.GetRaw(), style.m_Alpha.GetRaw());
        glDrawArrays(GL_TRIANGLES, first, count);
        glPopMatrix();
    }
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    // The arrays point into this surface, which may be gone before the next
    // draw that leaves one of them enabled.
    glTexCoordPointer(2, GL_FIXED, 0, nullptr);
    glVertexPointer(2, GL_SHORT, 0, nullptr);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

bool TextSurface::HitTest(Vector2 const& point) const
{
    // In 64 bits: the far edges of a large surface pass the 16.16 range.
    std::int64_t const left = m_Position.x.GetRaw();
    std::int64_t const top = m_Position.y.GetRaw();
    std::int64_t const x = point.x.GetRaw();
    std::int64_t const y = point.y.GetRaw();
    // Width and height are whole pixels, shifted into 16.16 raw units, and depth is ignored: a
    // surface at x 0 with width 100 accepts x from 0 to 100 inclusive.
    return left <= x && x <= left + (static_cast<std::int64_t>(m_uWidth) << 16) && top <= y &&
           y <= top + (static_cast<std::int64_t>(m_uHeight) << 16);
}

bool TextSurface::HitTestBounds(Vector2 const& point) const
{
    return HitTest(point);
}

}  // namespace ka
