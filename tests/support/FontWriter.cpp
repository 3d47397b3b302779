/*
 * Collects glyph entries and paints their pictures into an alpha texture, then serialises both:
 * BuildGlyphFile writes the header and entries, and Save writes that file and the raw texels.
 * AddPictureGlyph packs pictures left to right along the texture's top rows through
 * m_nextPictureX. It derives each glyph's 16.16 texture coordinates from its pixel block. AddGlyph
 * and AddSpace add entries with no picture. PrintableFont sizes a power-of-two texture for codes
 * 33 to 126 and fills it.
 */
#include "tests/support/FontWriter.h"

#include "tests/support/FileTree.h"

#include <stdexcept>

namespace testsupport {

FontWriter::FontWriter(std::uint16_t height, std::uint16_t textureWidth, std::uint16_t textureHeight)
    : m_height(height),
      m_textureWidth(textureWidth),
      m_textureHeight(textureHeight),
      m_nextPictureX(0),
      m_glyphCount(-1),
      m_texels(static_cast<std::size_t>(textureWidth) * textureHeight, 0)
{
}

FontWriter& FontWriter::AddGlyph(FontGlyph const& glyph)
{
    m_glyphs.push_back(glyph);
    return *this;
}

FontWriter& FontWriter::AddSpace(std::int16_t advance)
{
    return AddGlyph(FontGlyph{32, 0, advance, 0, 0, 0, 0, 0});
}

FontWriter& FontWriter::AddPictureGlyph(std::uint16_t code, std::uint16_t width, std::int16_t advance,
                                        std::int16_t spacing, std::function<std::uint8_t(int x, int y)> const& alpha)
{
    // Throws std::out_of_range before any texel or entry changes when the block would pass the
    // right edge or the font is taller than the texture.
    if (m_nextPictureX + width > m_textureWidth || m_height > m_textureHeight) {
        throw std::out_of_range("glyph picture does not fit the font texture");
    }
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < width; ++x) {
            m_texels[static_cast<std::size_t>(y) * m_textureWidth + static_cast<std::size_t>(m_nextPictureX + x)] =
                alpha(x, y);
        }
    }
    // Converts a texel to a 16.16 fraction of the size: x 8 on width 256 gives (8 << 16) / 256 =
    // 2048, that is 1/32. The 64-bit shift cannot overflow for any 16-bit size.
    auto const u = [this](int texel) { return static_cast<std::int32_t>((std::int64_t(texel) << 16) / m_textureWidth); };
    auto const v = [this](int texel) { return static_cast<std::int32_t>((std::int64_t(texel) << 16) / m_textureHeight); };
    AddGlyph(FontGlyph{code, width, advance, spacing, u(m_nextPictureX), u(m_nextPictureX + width), v(0), v(m_height)});
    m_nextPictureX += width;
    return *this;
}

FontWriter& FontWriter::AddSolidGlyph(std::uint16_t code, std::uint16_t width, std::int16_t advance,
                                      std::int16_t spacing)
{
    return AddPictureGlyph(code, width, advance, spacing, [](int, int) { return kOpaque; });
}

FontWriter& FontWriter::SetGlyphCount(std::uint16_t count)
{
    m_glyphCount = count;
    return *this;
}

BinaryWriter FontWriter::BuildGlyphFile() const
{
    BinaryWriter out;
    // An overridden count is written verbatim even when it disagrees with the entries. Four 16-bit
    // fields make the 8-byte header; each entry is four S32 and four 16-bit fields, 24 bytes.
    out.U16(m_glyphCount < 0 ? static_cast<std::uint16_t>(m_glyphs.size()) : static_cast<std::uint16_t>(m_glyphCount))
        .U16(m_height)
        .U16(m_textureWidth)
        .U16(m_textureHeight);
    for (FontGlyph const& glyph : m_glyphs) {
        out.S32(glyph.left).S32(glyph.right).S32(glyph.top).S32(glyph.bottom);
        out.U16(glyph.code).U16(glyph.width).S16(glyph.advance).S16(glyph.spacing);
    }
    return out;
}

std::string FontWriter::BaseName(std::string const& name, std::uint32_t size)
{
    return name + "_" + std::to_string(size);
}

bool FontWriter::Save(std::string const& folder, std::string const& name, std::uint32_t size) const
{
    std::string const base = folder + "/" + BaseName(name, size);
    // Short-circuits: nothing is written if the folder fails, and .ftex is not written if .fdata
    // fails.
    return MakeFolders(folder) && BuildGlyphFile().Save(base + ".fdata") && WriteFile(base + ".ftex", m_texels);
}

FontWriter PrintableFont(std::uint16_t height, std::uint16_t glyphWidth, std::int16_t advance,
                         std::int16_t spaceAdvance)
{
    // 94 glyphs. The width doubles until it holds them all: glyphWidth 4 needs 376, giving 512. A
    // height of 12 gives 16.
    int const glyphs = 126 - 33 + 1;
    std::uint16_t textureWidth = 1;
    while (textureWidth < glyphs * glyphWidth) {
        textureWidth = static_cast<std::uint16_t>(textureWidth * 2);
    }
    std::uint16_t textureHeight = 1;
    while (textureHeight < height) {
        textureHeight = static_cast<std::uint16_t>(textureHeight * 2);
    }
    FontWriter writer(height, textureWidth, textureHeight);
    writer.AddSpace(spaceAdvance);
    for (std::uint16_t code = 33; code <= 126; ++code) {
        writer.AddSolidGlyph(code, glyphWidth, advance, 0);
    }
    return writer;
}

}  // namespace testsupport
