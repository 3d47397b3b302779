// The widget's texture package directory and bitmap font file: both read,
// then the font measures and lays out a text taken from the input.
#include "widget/Src/RenderSystem/XFontManager.h"
#include "widget/Src/Texture/GLTextureManager.h"

#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/BitmapFontFileWriter.h"

#include <algorithm>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare(false);
    // The first part becomes the package file and the second the font file. The first part is also
    // reused below as the text to lay out.
    fuzz::Parts const parts = fuzz::Split(data, size);
    std::string const package = fuzz::Put("Title/res/UI/UITexture.pkg", parts.first);
    std::string const font = fuzz::Put("Title/res/Font/Fuzz.bin", parts.second);
    GLTextureManager textures;
    textures.LoadPkgFile(package, 0);
    // "a.udi" is an entry the first seed's package holds, so the lookup has something to find.
    textures.FindPkgEntry("a.udi");
    XFontManager fonts;
    fonts.createFont(0, font.c_str());
    // The text is at most the first 64 bytes of the package part. Its contents are whatever the
    // package bytes happen to be.
    std::string const text(parts.first.begin(), parts.first.begin() + std::min<std::size_t>(parts.first.size(), 64));
    fonts.getStringWidth(0, text.c_str());
    fonts.getStringLenght(0, text.c_str());
    // Widths 40 and, below, 30 are fixed, so only the font and the text vary between runs.
    fonts.getMaxSectionLengthInString(0, text.c_str(), 40);
    fonts.getBoxLines(0, text.c_str(), 40);
    std::vector<std::string> words;
    std::vector<std::string> lines;
    // The same text is laid out twice: once through the word list and once through the string
    // overload. Both calls share the lines vector.
    XFontManager::breakToWordListA(text.c_str(), words);
    fonts.makeTextLineList(0, 30, words, lines, true);
    fonts.makeTextLineList(0, 30, text.c_str(), lines);
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    testsupport::BitmapFontFixture font;
    font.spacing = 1;
    // Every lowercase letter gets the same width, advance and xOffset, so each measured width
    // depends only on how many such letters appear.
    for (int c = 'a'; c <= 'z'; ++c) {
        font.glyphs[c].width = 5;
        font.glyphs[c].advance = 6;
        font.glyphs[c].xOffset = 255;
    }
    // The two entries' number pairs, 0/4 and 4/2, cover the six data bytes exactly.
    fuzz::Bytes const package = testsupport::PkgFileBytes({{"a.udi", 0, 4}, {"b.tga", 4, 2}}, fuzz::Bytes(6, 1));
    // The second seed gives both files empty contents.
    return {fuzz::Join(package, testsupport::BitmapFontFileBytes(font)), fuzz::Join(fuzz::Bytes(), fuzz::Bytes())};
}
