// Builds bitmap fonts for tests: the glyph file (".fdata": 8-byte header,
// 24-byte glyph entries) and the font texture (".ftex": width x height alpha
// bytes, rows unpadded). Glyph pictures are drawn by the writer into blocks
// side by side along the texture's top; tests make broken files by
// overriding the glyph count and by cutting the built bytes.
#pragma once

#include "tests/support/BinaryWriter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct FontGlyph {
    std::uint16_t code;
    std::uint16_t width;    // quad width in pixels
    std::int16_t advance;
    std::int16_t spacing;
    std::int32_t left;      // texture coordinates, raw 16.16
    std::int32_t right;
    std::int32_t top;
    std::int32_t bottom;
};

class FontWriter {
public:
    static constexpr std::size_t kHeaderSize = 8;
    static constexpr std::size_t kEntrySize = 24;
    static constexpr std::uint8_t kOpaque = 255;

    // A font of line height `height` pixels over a textureWidth x
    // textureHeight alpha texture, all texels 0.
    FontWriter(std::uint16_t height, std::uint16_t textureWidth, std::uint16_t textureHeight);

    // Appends an entry as given.
    FontWriter& AddGlyph(FontGlyph const& glyph);
    // Appends the space (32) with that advance: no picture, spacing 0.
    FontWriter& AddSpace(std::int16_t advance);
    // Appends a glyph whose picture is `width` texels wide and the font's
    // height, placed right of the previous picture, with alpha(x, y) for its
    // column x and row y (row 0 at the top); its texture coordinates cover
    // exactly that block.
    FontWriter& AddPictureGlyph(std::uint16_t code, std::uint16_t width, std::int16_t advance, std::int16_t spacing,
                                std::function<std::uint8_t(int x, int y)> const& alpha);
    // A picture glyph of alpha 255 throughout.
    FontWriter& AddSolidGlyph(std::uint16_t code, std::uint16_t width, std::int16_t advance, std::int16_t spacing);
    // The count written in the header instead of the number of entries.
    FontWriter& SetGlyphCount(std::uint16_t count);

    std::vector<FontGlyph> const& Glyphs() const { return m_glyphs; }
    std::vector<std::uint8_t> const& Texels() const { return m_texels; }

    BinaryWriter BuildGlyphFile() const;
    // Writes folder/<name>_<size>.fdata and .ftex, making the folder.
    bool Save(std::string const& folder, std::string const& name, std::uint32_t size) const;
    static std::string BaseName(std::string const& name, std::uint32_t size);

private:
    std::uint16_t m_height;
    std::uint16_t m_textureWidth;
    std::uint16_t m_textureHeight;
    int m_nextPictureX;
    int m_glyphCount;  // -1: the number of entries
    std::vector<FontGlyph> m_glyphs;
    std::vector<std::uint8_t> m_texels;
};

// A font of every printable ASCII character: the space (advance spaceAdvance)
// and a solid glyph glyphWidth texels wide with advance `advance` for codes
// 33 to 126, on a power-of-two texture as OpenGL ES 1.1 asks.
FontWriter PrintableFont(std::uint16_t height, std::uint16_t glyphWidth, std::int16_t advance,
                         std::int16_t spaceAdvance);

}  // namespace testsupport
