// A bitmap font of one name and pixel size: the glyph file (".fdata") and the
// font texture (".ftex", 8-bit alpha) of base name "<name>_<size>", found in
// the Fonts folders. It measures text and turns it into textured triangles,
// two per visible character; text surfaces draw them. Obtain fonts through
// FontManager, which shares and counts them.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/graphics2d/CharacterEntry.h"
#include "engine/graphics2d/GLTexture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ka {

class GLBuffer;

// Text bytes are looked up as unsigned codes 0 to 255; a byte the font has no
// glyph for is skipped (no pen movement, no triangles) by measuring and
// formatting alike, so both always agree on the triangle count. The space (32)
// moves the pen but never makes triangles. Main thread only; loading needs the
// GL context.
class Font {
public:
    typedef FixedPoint<long, 16u> Fixed;

    // Bytes of the glyph file's header: glyph count, height, texture width and
    // height, each 16 bits.
    static constexpr std::size_t kHeaderSize = 8;
    // Positions (x, y) and texture coordinates (u, v) per visible character:
    // six vertices of two values each.
    static constexpr std::size_t kValuesPerCharacter = 12;

    // Constructs and loads; check IsLoaded.
    Font(std::string const& name, std::uint32_t size);
    ~Font();
    Font(Font const&) = delete;
    Font& operator=(Font const&) = delete;

    // The base name of a font's files: name and size joined as "%s_%u".
    static std::string MakeBaseName(std::string const& name, std::uint32_t size);

    // Loads base name + ".fdata" and ".ftex" from the Fonts folders, replacing
    // what was loaded. Missing files, or files whose counts and sizes do not
    // fit their bytes, leave the font unloaded, with a debug line; false then.
    bool Load(std::string const& name, std::uint32_t size);
    // Forgets the glyphs, frees the texture and empties the name.
    void UnLoad();
    bool IsLoaded() const { return m_bLoaded; }

    // The font name without size; empty when not loaded.
    std::string const& GetName() const { return m_strName; }
    // The line height in pixels, also the height of every glyph quad; 0 when
    // not loaded.
    std::uint16_t GetHeight() const { return m_uHeight; }
    // The alpha texture the triangles' texture coordinates refer to.
    GLTexture const& GetTexture() const { return m_Texture; }
    // The glyph drawn for a text byte; null when the font has none.
    CharacterEntry const* FindGlyph(unsigned char byte) const;

    // (width, height) of text in 16.16 pixels: the first advance, then for each
    // further glyph its advance plus its spacing; the height is the font's.
    // Stores the number of triangles the text needs when triangleCount is given.
    Vector2 MeasureText(std::string const& text, std::uint32_t* triangleCount) const;
    // Writes the text's triangles: 12 positions (signed pixels, y down from the
    // top of the line) and 12 texture coordinates per visible character, from
    // the start of each array, which must have room for every visible character.
    // triangleCount receives the triangles written; size, when given, the pen's
    // end as width (spacing not counted) and the font height.
    void FormatText(std::string const& text, std::int16_t* positions, Fixed* texcoords,
                    std::uint32_t& triangleCount, Vector2* size) const;
    // The same into two buffer objects: 24 bytes of positions and 48 of texture
    // coordinates per text byte, spaces and skipped bytes left zero.
    void FormatText(std::string const& text, GLBuffer& positions, GLBuffer& texcoords,
                    std::uint32_t& triangleCount, Vector2* size) const;

private:
    // Reads the glyph file's bytes into the glyph table; false with a debug
    // line when its counts do not fit.
    bool ReadGlyphFile(std::string const& path, std::uint8_t const* bytes, std::uint32_t size);
    // Uploads the texture file's texels; false with a debug line when short.
    bool UploadTexture(std::string const& path, std::uint8_t const* texels, std::uint32_t size);

    GLTexture m_Texture;  // format GL_ALPHA
    // Glyph by character code, pointing into m_Entries; a later entry of a
    // code replaces an earlier one.
    std::map<std::uint16_t, CharacterEntry const*> m_Glyphs;
    std::string m_strName;
    std::vector<CharacterEntry> m_Entries;  // the glyph file's entries, in file order
    std::uint16_t m_uHeight;
    std::uint16_t m_uTextureWidth;
    std::uint16_t m_uTextureHeight;
    bool m_bLoaded;
};

}  // namespace ka
