/*
 * Serializes test fixtures field by field through BinaryWriter. A bitmap font is written as a
 * 7-byte header followed by one 9-byte record per glyph, and a package is written as a directory
 * of length-prefixed names with offsets and sizes, followed by the data.
 */
#include "tests/support/BitmapFontFileWriter.h"

#include "tests/support/BinaryWriter.h"

namespace testsupport {

std::vector<std::uint8_t> BitmapFontFileBytes(BitmapFontFixture const& fixture)
{
    BinaryWriter out;
    out.U8(fixture.size).U8(fixture.spacing).U8(fixture.height).U16(fixture.valueA).U16(fixture.valueB);
    for (BitmapGlyph const& glyph : fixture.glyphs) {
        out.U16(glyph.x).U16(glyph.y).U8(glyph.width).U8(glyph.height);
        out.U8(glyph.xOffset).U8(glyph.yOffset).U8(glyph.advance);
    }
    return out.Data();
}

std::vector<std::uint8_t> PkgFileBytes(std::vector<PkgEntry> const& entries, std::vector<std::uint8_t> const& data)
{
    BinaryWriter out;
    out.U32(0).U32(static_cast<std::uint32_t>(entries.size()));
    for (PkgEntry const& entry : entries) {
        out.U32(static_cast<std::uint32_t>(entry.name.size())).Text(entry.name).U32(entry.offset).U32(entry.size);
    }
    // The leading 0 is patched to the directory's length, so the data starts at that offset; one
    // entry named "a" gives 8 + 4 + 1 + 8 = 21.
    out.PatchU32(0, static_cast<std::uint32_t>(out.Size()));
    out.Bytes(data);
    return out.Data();
}

}  // namespace testsupport
