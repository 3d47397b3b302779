/*
 * Draws simple pictures in memory and packs them into 16-bit pixel formats. A Picture keeps width
 * times height colours in row-major order. FillBox clips every box to the canvas, and FrameBox,
 * Text and CentredText all draw through it, so shapes that run past an edge are cut off rather
 * than written out of range. Text looks up each character in the built-in glyph table, folding
 * lower case to upper case and falling back to the '?' glyph. Rgba4444, Rgba5551 and Rgb565 turn
 * the pixels into two little-endian bytes each, in row order.
 */
#include "tools/package/Picture.h"

#include <algorithm>
#include <cstdlib>

namespace package {

namespace {

// One character's bitmap, stored as kGlyphHeight row bytes; Text reads bit kGlyphWidth-1 as the
// leftmost column and bit 0 as the rightmost.
struct Glyph {
    char code;
    std::uint8_t rows[kGlyphHeight];
};

// Our own 5 x 7 letters, drawn for readable screenshots.
Glyph const kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}, {'_', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}}, {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}}, {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
    {'\'', {0x0C, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}}, {'#', {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}},
    {'=', {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}}, {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
};

// Gives the value of one hex digit in either case, or -1 for any other character so that
// ParseColour can reject the text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

// Accepts exactly six hex digits as red, green and blue pairs, so "FF8000" gives 255,128,0, always
// with alpha 255; any other length or a non-hex character returns false and leaves colour
// unchanged.
bool ParseColour(std::string const& text, Colour& colour)
{
    if (text.size() != 6) {
        return false;
    }
    std::uint8_t parts[3];
    for (int i = 0; i < 3; ++i) {
        int const high = HexDigit(text[2 * i]);
        int const low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        parts[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    colour = Colour{parts[0], parts[1], parts[2], 255};
    return true;
}

Colour Shade(Colour colour, int percent)
{
    auto scale = [percent](std::uint8_t value) {
        // Integer scaling truncates and is capped at 255: a channel of 200 gives 100 at 50 percent
        // and 255 at 150 percent; alpha is kept as it is.
        return static_cast<std::uint8_t>(std::min(255, value * percent / 100));
    };
    return Colour{scale(colour.r), scale(colour.g), scale(colour.b), colour.a};
}

std::uint8_t const* GlyphRows(char c)
{
    char const upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    for (Glyph const& glyph : kGlyphs) {
        if (glyph.code == upper) {
            return glyph.rows;
        }
    }
    // An unknown character recurses once to '?', which is in the table, so the lookup ends there.
    return GlyphRows('?');
}

int TextWidth(std::string const& text, int scale)
{
    // Each character takes kGlyphWidth columns plus one gap column, all times scale, and the gap
    // after the last character is dropped; an empty string is 0 wide.
    return text.empty() ? 0 : static_cast<int>(text.size()) * (kGlyphWidth + 1) * scale - scale;
}

// Every pixel starts as fill; width is widened to size_t before the multiply so the pixel count is
// not computed in int.
Picture::Picture(int width, int height, Colour fill)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, fill)
{
}

Colour Picture::At(int x, int y) const
{
    // The caller must keep x in [0, width) and y in [0, height), since the row-major index
    // y*width+x is used directly.
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

void Picture::FillBox(int x, int y, int width, int height, Colour colour)
{
    // The box is clipped to the canvas; a box wholly outside, or one with zero or negative size,
    // leaves an empty range and draws nothing.
    int const x0 = std::max(0, x);
    int const y0 = std::max(0, y);
    int const x1 = std::min(m_width, x + width);
    int const y1 = std::min(m_height, y + height);
    for (int row = y0; row < y1; ++row) {
        for (int column = x0; column < x1; ++column) {
            m_pixels[static_cast<std::size_t>(row) * m_width + column] = colour;
        }
    }
}

void Picture::FrameBox(int x, int y, int width, int height, int thickness, Colour colour)
{
    // Paints four strips of the given thickness along the inside of the box edges; each corner is
    // painted twice with the same colour.
    FillBox(x, y, width, thickness, colour);
    FillBox(x, y + height - thickness, width, thickness, colour);
    FillBox(x, y, thickness, height, colour);
    FillBox(x + width - thickness, y, thickness, height, colour);
}

void Picture::Text(int x, int y, std::string const& text, int scale, Colour colour)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint8_t const* rows = GlyphRows(text[i]);
        int const left = x + static_cast<int>(i) * (kGlyphWidth + 1) * scale;
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int column = 0; column < kGlyphWidth; ++column) {
                // Each set bit becomes a scale-by-scale square, so a glyph drawn at scale 2 covers
                // twice its width and height.
                if ((rows[row] >> (kGlyphWidth - 1 - column)) & 1) {
                    FillBox(left + column * scale, y + row * scale, scale, scale, colour);
                }
            }
        }
    }
}

void Picture::CentredText(int centreX, int y, std::string const& text, int maxScale, Colour colour)
{
    // Steps down from maxScale (at least 1) until the text fits the picture width less 4 pixels;
    // at scale 1 it is drawn anyway and clipped.
    int scale = std::max(1, maxScale);
    while (scale > 1 && TextWidth(text, scale) > m_width - 4) {
        --scale;
    }
    Text(centreX - TextWidth(text, scale) / 2, y, text, scale, colour);
}

void Picture::Paste(Picture const& other, int x, int y)
{
    // Copies every pixel as it is, alpha included, with no blending; pixels that fall outside this
    // picture are skipped.
    for (int row = 0; row < other.m_height; ++row) {
        for (int column = 0; column < other.m_width; ++column) {
            int const tx = x + column;
            int const ty = y + row;
            if (tx >= 0 && ty >= 0 && tx < m_width && ty < m_height) {
                m_pixels[static_cast<std::size_t>(ty) * m_width + tx] = other.At(column, row);
            }
        }
    }
}

namespace {

template <typename Encode>
std::vector<std::uint8_t> Words(std::vector<Colour> const& pixels, Encode encode)
{
    std::vector<std::uint8_t> out;
    out.reserve(pixels.size() * 2);
    // Each pixel becomes one 16-bit word written low byte first.
    for (Colour const& c : pixels) {
        std::uint16_t const word = encode(c);
        out.push_back(static_cast<std::uint8_t>(word & 0xFF));
        out.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> Picture::Rgba4444() const
{
    return Words(m_pixels, [](Colour c) {
        // Keeps the top four bits of each channel, red highest and alpha lowest: (255,128,0,255)
        // gives 0xF80F, written as bytes 0F F8.
        return static_cast<std::uint16_t>(((c.r >> 4) << 12) | ((c.g >> 4) << 8) | ((c.b >> 4) << 4) | (c.a >> 4));
    });
}

std::vector<std::uint8_t> Picture::Rgba5551() const
{
    return Words(m_pixels, [](Colour c) {
        // Keeps the top five bits of red, green and blue; the low bit is 1 only when alpha is at
        // least 128.
        return static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 3) << 6) | ((c.b >> 3) << 1) |
                                          (c.a >= 128 ? 1 : 0));
    });
}

std::vector<std::uint8_t> Picture::Rgb565() const
{
    return Words(m_pixels, [](Colour c) {
        // Green gets six bits and red and blue five each; alpha is dropped.
        return static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
    });
}

}  // namespace package
