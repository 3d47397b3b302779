// Bitmap fonts: the glyph file and the texture file of one font, loaded and
// asked for each glyph the input names.
#include "engine/graphics2d/Font.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/FontWriter.h"

#include <algorithm>
#include <string>

namespace {

// The glyph file's bytes and then the texel bytes, packed with Join so that Split below returns
// them as the first and second parts.
fuzz::Bytes Seed(testsupport::FontWriter const& writer)
{
    return fuzz::Join(writer.BuildGlyphFile().Data(), writer.Texels());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // Passing true also asks for the headless GL context, which is made once and kept for the
    // whole process.
    fuzz::Prepare(true);
    fuzz::Parts const parts = fuzz::Split(data, size);
    // Both files are written under the base name for "Fuzz" at size 12, which is the name and size
    // the Font below is built with, so it reads these two files.
    std::string const base = testsupport::FontWriter::BaseName("Fuzz", 12);
    fuzz::Put("Title/Fonts/" + base + ".fdata", parts.first);
    fuzz::Put("Title/Fonts/" + base + ".ftex", parts.second);
    ka::Font font("Fuzz", 12);
    if (font.IsLoaded()) {
        // The text is the first 64 bytes of the glyph file itself, or all of it when shorter; a
        // 10-byte first part gives 10 characters.
        std::string const text(parts.first.begin(), parts.first.begin() + std::min<std::size_t>(parts.first.size(), 64));
        for (char code : text) {
            // The cast keeps codes 128 to 255 positive; a plain char would make them negative.
            font.FindGlyph(static_cast<unsigned char>(code));
        }
        std::uint32_t triangles = 0;
        font.MeasureText(text, &triangles);
    }
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    testsupport::FontWriter small(8, 32, 8);
    small.AddSpace(3).AddSolidGlyph('A', 5, 6, 1).AddSolidGlyph('b', 4, 5, 0);
    testsupport::FontWriter wide(16, 64, 16);
    wide.AddSolidGlyph('x', 12, 14, 2).AddSolidGlyph(0xE9, 16, 16, 0);
    return {Seed(small), Seed(wide)};
}
