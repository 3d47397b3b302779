// Pictures the package generator draws: an RGBA canvas with filled boxes,
// frames and text in the generator's own 5 x 7 pixel font, and the texel
// encodings the device's files store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace package {

struct Colour {
    std::uint8_t r, g, b, a;
};
// "RRGGBB" as hex; false when it is not six hex digits.
bool ParseColour(std::string const& text, Colour& colour);
// The colour with each component scaled by percent (clamped to 255).
Colour Shade(Colour colour, int percent);

// The pixel font: 5 x 7 cells, letters upper-case only (lower case draws as
// upper case, unknown characters as '?').
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// Row bits of the glyph of c, bit 4 the leftmost column.
std::uint8_t const* GlyphRows(char c);
// Width in pixels of text at scale (one empty column between glyphs).
int TextWidth(std::string const& text, int scale);

class Picture {
public:
    Picture(int width, int height, Colour fill = Colour{0, 0, 0, 0});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Colour At(int x, int y) const;

    void FillBox(int x, int y, int width, int height, Colour colour);
    // A border thickness pixels wide inside the box.
    void FrameBox(int x, int y, int width, int height, int thickness, Colour colour);
    void Text(int x, int y, std::string const& text, int scale, Colour colour);
    // Text centred on column centreX, its top at y, at the largest scale up
    // to maxScale that fits the picture's width (at least 1).
    void CentredText(int centreX, int y, std::string const& text, int maxScale, Colour colour);
    // Copies other with its top-left corner at (x, y); parts outside are cut.
    void Paste(Picture const& other, int x, int y);

    // Texels rows first, as the device files store them.
    std::vector<std::uint8_t> Rgba4444() const;  // little-endian r4 g4 b4 a4 words
    std::vector<std::uint8_t> Rgba5551() const;  // little-endian r5 g5 b5 a1 words
    std::vector<std::uint8_t> Rgb565() const;    // little-endian r5 g6 b5 words

private:
    int m_width;
    int m_height;
    std::vector<Colour> m_pixels;
};

}  // namespace package
