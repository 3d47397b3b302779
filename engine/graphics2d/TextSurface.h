// A drawable 2D item holding any number of texts, each laid out once with a
// bitmap font inside a rectangle, aligned, coloured and optionally shadowed,
// and drawn together from vertex arrays the surface owns. One line per text:
// it neither breaks lines nor clips.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics2d/Animation.h"
#include "engine/graphics2d/TextProperties.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ka {

class Font;

// Room is counted in visible characters: spaces take none. A text that does
// not fit what is left is dropped whole and silently. Fonts are not owned;
// callers keep them alive while texts drawn with them are held. Main thread
// only; drawing needs the GL context.
class TextSurface : public Animation {
public:
    typedef FixedPoint<long, 16u> Fixed;

    // One DrawText.
    struct TextItem {
        Font const* m_pFont;
        Rectangle m_Area;          // the rectangle given to DrawText
        Vector2 m_Position;        // top-left corner relative to the surface, whole pixels
        Vector2 m_Size;            // width (advances only) and font height
        std::uint32_t m_uFirstVertex;
        std::uint32_t m_uTriangleCount;
        TextProperties m_Properties;
    };

    // Empty, without room, visible.
    TextSurface();
    ~TextSurface() override;

    // Sets the hit-test size in whole pixels and makes room for capacity
    // visible characters; a second call replaces the room and drops the texts.
    void Initialise(std::uint32_t width, std::uint32_t height, std::uint32_t capacity);
    // Drops every text; the room stays.
    void Clear();
    // Adds text laid out in area by the alignments of properties. Nothing is
    // added without a font or when its visible characters do not fit.
    void DrawText(std::string const& text, Font const* font, Rectangle const& area, TextProperties const& properties);
    // The same in the empty rectangle at (x, y).
    void DrawText(std::string const& text, Font const* font, Fixed x, Fixed y, TextProperties const& properties);

    // Where the surface is drawn; z is its depth.
    void SetPosition(Vector3 const& position) { m_Position = position; }
    // x and y, keeping the depth.
    void SetPosition(Fixed x, Fixed y);

    // Kept for the owner; drawing does not use them.
    void SetClearColor(Vector3 const& color) { m_ClearColor = color; }
    Vector3 const& GetClearColor() const { return m_ClearColor; }
    void SetClearAlpha(Fixed const& alpha) { m_ClearAlpha = alpha; }
    Fixed GetClearAlpha() const { return m_ClearAlpha; }

    std::uint32_t GetWidth() const { return m_uWidth; }
    std::uint32_t GetHeight() const { return m_uHeight; }
    // Visible characters there is room for, and triangles held (two each).
    std::uint32_t GetCapacity() const { return m_uCapacity; }
    std::uint32_t GetUsedTriangles() const { return m_uUsed; }
    // The texts, in the order they were added.
    std::vector<TextItem> const& GetTexts() const { return m_Texts; }

    // Animation.
    // Nothing changes with time.
    void Update(std::uint32_t elapsedMs) override;
    // Draws every text, shadow first, at the position rounded to whole pixels,
    // through the caller's matrices. Leaves GL_TEXTURE_2D off, blending on and
    // the last font's texture bound; the client arrays it used are switched
    // off again, so no later draw reads the surface's arrays.
    void Draw() override;
    // Whether point lies on the surface's width x height area at its position,
    // edges included.
    bool HitTest(Vector2 const& point) const override;
    bool HitTestBounds(Vector2 const& point) const override;

private:
    Vector3 m_ClearColor;
    Fixed m_ClearAlpha;
    std::uint32_t m_uWidth;
    std::uint32_t m_uHeight;
    std::uint32_t m_uCapacity;
    std::uint32_t m_uUsed;                  // triangles
    std::vector<std::int16_t> m_Positions;  // (x, y) per vertex, 6 vertices per character
    std::vector<Fixed> m_TexCoords;         // (u, v) per vertex
    std::vector<TextItem> m_Texts;
};

}  // namespace ka
