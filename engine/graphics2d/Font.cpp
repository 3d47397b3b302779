/*
 * Loads a bitmap font from two files and turns text into textured triangles. Load reads the glyph
 * file first, because its header gives the texture size that UploadTexture checks and pads
 * against, and only then uploads the texture. Any failure calls UnLoad, so no half-loaded state
 * remains. The glyph entries live in m_Entries and are reached by code through m_Glyphs, which
 * points into them. MeasureText and the pointer FormatText both walk the text through FindGlyph,
 * and the buffer FormatText sizes its arrays for every byte before calling the pointer version.
 */
#include "engine/graphics2d/Font.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Loader.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics2d/GLBuffer.h"
#include "engine/core/LittleEndian.h"
#include "engine/graphics2d/PixelFormat.h"
#include "engine/graphics2d/TextureFormat.h"

#include <cstring>
#include <type_traits>

namespace ka {

static_assert(sizeof(Font::Fixed) == 4 && std::is_standard_layout<Font::Fixed>::value,
              "texture coordinates go to GL as arrays of GL_FIXED");

namespace {

using LittleEndian::ReadS16;
using LittleEndian::ReadS32;
using LittleEndian::ReadU16;

std::uint8_t const kSpace = 32;

// Whole-file block released on every path out of a load.
class FileBlock {
public:
    // m_uSize is declared before m_pBlock, so it is zeroed before LoadFile writes the size through
    // its address; with the members in the other order, the size would be reset to 0 afterwards.
    explicit FileBlock(std::string const& path) : m_uSize(0), m_pBlock(Loader::LoadFile(path, &m_uSize)) {}
    ~FileBlock() { Loader::UnloadFile(m_pBlock); }
    FileBlock(FileBlock const&) = delete;
    FileBlock& operator=(FileBlock const&) = delete;

    bool IsValid() const { return m_pBlock != nullptr; }
    std::uint8_t const* Bytes() const { return static_cast<std::uint8_t const*>(m_pBlock); }
    std::uint32_t Size() const { return m_uSize; }

private:
    std::uint32_t m_uSize;
    void* m_pBlock;
};

// Pen arithmetic is 16-bit, as the vertex positions are.
std::int16_t Add16(std::int32_t a, std::int32_t b)
{
    // The sum is cut to its low 16 bits: 32767 + 1 comes out as -32768.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(a + b));
}

}  // namespace

Font::Font(std::string const& name, std::uint32_t size)
    : m_Texture(TextureFormat::eAlpha), m_uHeight(0), m_uTextureWidth(0), m_uTextureHeight(0), m_bLoaded(false)
{
    Load(name, size);
}

Font::~Font()
{
    UnLoad();
}

std::string Font::MakeBaseName(std::string const& name, std::uint32_t size)
{
    // Example: "title" and 24 give "title_24".
    return name + "_" + std::to_string(size);
}

bool Font::Load(std::string const& name, std::uint32_t size)
{
    // Unloading first means a failed reload leaves the font empty rather than holding the old
    // glyphs.
    UnLoad();
    PathRegistry const* const registry = PathRegistry::sm_pInstance;
    std::string const baseName = MakeBaseName(name, size);
    if (registry == nullptr) {
        AutomationPrintf("Font: %s: no path registry\n", baseName.c_str());
        return false;
    }
    std::string glyphPath;
    std::string texturePath;
    if (!registry->FindFile(registry->m_FontPaths, baseName + ".fdata", glyphPath)) {
        AutomationPrintf("Font: %s.fdata not found\n", baseName.c_str());
        return false;
    }
    if (!registry->FindFile(registry->m_FontPaths, baseName + ".ftex", texturePath)) {
        AutomationPrintf("Font: %s.ftex not found\n", baseName.c_str());
        return false;
    }
    {
        // Each block sits in its own scope, so the glyph file is released before the texture file
        // is loaded.
        FileBlock const glyphFile(glyphPath);
        if (!glyphFile.IsValid() || !ReadGlyphFile(glyphPath, glyphFile.Bytes(), glyphFile.Size())) {
            UnLoad();
            return false;
        }
    }
    {
        FileBlock const textureFile(texturePath);
        if (!textureFile.IsValid() || !UploadTexture(texturePath, textureFile.Bytes(), textureFile.Size())) {
            // The glyph table is already filled at this point; UnLoad empties it again.
            UnLoad();
            return false;
        }
    }
    m_strName = name;
    m_bLoaded = true;
    return true;
}

bool Font::ReadGlyphFile(std::string const& path, std::uint8_t const* bytes, std::uint32_t size)
{
    if (size < kHeaderSize) {
        AutomationPrintf("Font: %s: %u bytes, too short for the header\n", path.c_str(), size);
        return false;
    }
    std::uint16_t const count = ReadU16(bytes);
    // Computed in 64 bits, so the header plus count entries is compared with the file size without
    // wrapping.
    std::uint64_t const needed = kHeaderSize + static_cast<std::uint64_t>(count) * CharacterEntry::kFileSize;
    if (needed > size) {
        AutomationPrintf("Font: %s: %u glyphs need %llu bytes, the file has %u\n", path.c_str(), count,
                         static_cast<unsigned long long>(needed), size);
        return false;
    }
    m_uHeight = ReadU16(bytes + 2);
    m_uTextureWidth = ReadU16(bytes + 4);
    m_uTextureHeight = ReadU16(bytes + 6);
    if (m_uTextureWidth == 0 || m_uTextureHeight == 0) {
        AutomationPrintf("Font: %s: empty texture (%u x %u)\n", path.c_str(), m_uTextureWidth, m_uTextureHeight);
        return false;
    }
    m_Entries.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Entries follow the header back to back: four 16.16 texture edges at offsets 0 to 15,
        // then the code, pixel width, advance and spacing as 16-bit values.
        std::uint8_t const* const at = bytes + kHeaderSize + i * CharacterEntry::kFileSize;
        CharacterEntry& entry = m_Entries[i];
        entry.m_Left = Fixed::FromRaw(ReadS32(at));
        entry.m_Right = Fixed::FromRaw(ReadS32(at + 4));
        entry.m_Top = Fixed::FromRaw(ReadS32(at + 8));
        entry.m_Bottom = Fixed::FromRaw(ReadS32(at + 12));
        entry.m_uCode = ReadU16(at + 16);
        entry.m_uWidth = ReadU16(at + 18);
        entry.m_iAdvance = ReadS16(at + 20);
        entry.m_iSpacing = ReadS16(at + 22);
    }
    // Filled only now that the table no longer moves.
    for (CharacterEntry const& entry : m_Entries) {
        // FindGlyph looks up only codes 0 to 255, so entries with higher codes are stored but
        // never reached through it.
        m_Glyphs[entry.m_uCode] = &entry;
    }
    return true;
}

bool Font::UploadTexture(std::string const& path, std::uint8_t const* texels, std::uint32_t size)
{
    // At one byte per texel, a row has as many bytes as the texture is wide; the largest case,
    // 65535 x 65535 = 4294836225 bytes, still fits in 32 bits.
    std::uint32_t const rowBytes = m_uTextureWidth;
    std::uint32_t const needed = rowBytes * m_uTextureHeight;
    if (size < needed) {
        AutomationPrintf("Font: %s: %u x %u texels need %u bytes, the file has %u\n", path.c_str(),
                         m_uTextureWidth, m_uTextureHeight, needed, size);
        return false;
    }
    // The file's rows are not padded; GL reads rows padded to 4 bytes.
    if (rowBytes % 4u == 0) {
        m_Texture.Update(m_uTextureWidth, m_uTextureHeight, PixelFormat::eByte4, texels);
        return true;
    }
    // Rounds up to a multiple of 4: a width of 30 gives 32, and each row goes into a 32-byte
    // stride followed by 2 zero bytes.
    std::uint32_t const paddedRow = (rowBytes + 3u) & ~3u;
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(paddedRow) * m_uTextureHeight, 0);
    for (std::uint32_t row = 0; row < m_uTextureHeight; ++row) {
        std::memcpy(&padded[static_cast<std::size_t>(row) * paddedRow], texels + static_cast<std::size_t>(row) * rowBytes,
                    rowBytes);
    }
    m_Texture.Update(m_uTextureWidth, m_uTextureHeight, PixelFormat::eByte4, padded.data());
    return true;
}

void Font::UnLoad()
{
    m_Glyphs.clear();
    m_Entries.clear();
    m_Texture.Free();
    m_strName.clear();
    m_uHeight = 0;
    m_uTextureWidth = 0;
    m_uTextureHeight = 0;
    m_bLoaded = false;
}

CharacterEntry const* Font::FindGlyph(unsigned char byte) const
{
    std::map<std::uint16_t, CharacterEntry const*>::const_iterator const found = m_Glyphs.find(byte);
    return found == m_Glyphs.end() ? nullptr : found->second;
}

// Example: 'A' with advance 10 and spacing 1, then 'B' with advance 8 and spacing 2, measure 10,
// then 10 + 8 + 2 = 20 wide, with 4 triangles. A first glyph with advance 0 leaves the width at 0,
// so the next glyph's spacing is skipped as well.
Vector2 Font::MeasureText(std::string const& text, std::uint32_t* triangleCount) const
{
    std::int32_t width = 0;
    std::uint32_t triangles = 0;
    for (char const c : text) {
        unsigned char const byte = static_cast<unsigned char>(c);
        CharacterEntry const* const glyph = FindGlyph(byte);
        if (glyph == nullptr) {
            continue;
        }
        // Spacing counts only once the width is not 0, as FormatText shifts
        // only glyphs drawn away from pen 0.
        width = width == 0 ? glyph->m_iAdvance : width + glyph->m_iAdvance + glyph->m_iSpacing;
        if (byte != kSpace) {
            triangles += 2;
        }
    }
    if (triangleCount != nullptr) {
        *triangleCount = triangles;
    }
    return Vector2(Fixed(width), Fixed(static_cast<std::int32_t>(m_uHeight)));
}

// For the same "AB", A's quad starts at x 0 and the pen moves to 10; B's quad starts at 10 + 2 =
// 12 and the pen moves to 18. So size reports 18 where MeasureText gave 20: spacing shifts a quad
// without moving the pen.
void Font::FormatText(std::string const& text, std::int16_t* positions, Fixed* texcoords,
                      std::uint32_t& triangleCount, Vector2* size) const
{
    triangleCount = 0;
    std::int16_t pen = 0;
    std::int16_t const height = static_cast<std::int16_t>(m_uHeight);
    for (char const c : text) {
        unsigned char const byte = static_cast<unsigned char>(c);
        CharacterEntry const* const glyph = FindGlyph(byte);
        if (glyph == nullptr) {
            continue;
        }
        std::int16_t const x = pen == 0 ? pen : Add16(pen, glyph->m_iSpacing);
        if (byte != kSpace) {
            std::int16_t const right = Add16(x, glyph->m_uWidth);
            // The two triangles share the top-left and bottom-right corners, and y runs from 0 at
            // the top of the line down to the font height.
            std::int16_t const corners[6][2] = {{x, 0}, {x, height}, {right, height},
                                                {x, 0}, {right, height}, {right, 0}};
            // Each corner takes the matching glyph edge: the top edge at y 0, the bottom edge at
            // the height, the left edge at x and the right edge at right.
            Fixed const uvs[6][2] = {{glyph->m_Left, glyph->m_Top},    {glyph->m_Left, glyph->m_Bottom},
                                     {glyph->m_Right, glyph->m_Bottom}, {glyph->m_Left, glyph->m_Top},
                                     {glyph->m_Right, glyph->m_Bottom}, {glyph->m_Right, glyph->m_Top}};
            for (int v = 0; v < 6; ++v) {
                *positions++ = corners[v][0];
                *positions++ = corners[v][1];
                *texcoords++ = uvs[v][0];
                *texcoords++ = uvs[v][1];
            }
            triangleCount += 2;
        }
        pen = Add16(pen, glyph->m_iAdvance);
    }
    if (size != nullptr) {
        *size = Vector2(Fixed(static_cast<std::int32_t>(pen)), Fixed(static_cast<std::int32_t>(height)));
    }
}

void Font::FormatText(std::string const& text, GLBuffer& positions, GLBuffer& texcoords,
                      std::uint32_t& triangleCount, Vector2* size) const
{
    // Leaves room for every byte as a visible character, since the number of spaces and missing
    // glyphs is unknown until formatting. "Hi" gives 24 values: 48 bytes of positions and 96 of
    // texture coordinates.
    std::size_t const values = text.size() * kValuesPerCharacter;
    std::vector<std::int16_t> positionValues(values, 0);
    std::vector<Fixed> texcoordValues(values);
    FormatText(text, positionValues.data(), texcoordValues.data(), triangleCount, size);
    // The whole arrays are uploaded with their unused tails left at zero, so the buffer sizes
    // follow the text length rather than triangleCount.
    positions.Update(static_cast<std::uint32_t>(values * sizeof(std::int16_t)), positionValues.data());
    texcoords.Update(static_cast<std::uint32_t>(values * sizeof(Fixed)), texcoordValues.data());
}

}  // namespace ka
