// Fixture for the font and text suites: a fresh device whose title has a
// Fonts folder on the search paths, a 320 x 240 headless context with one
// unit per pixel (y down), and a small generated font to load.
#pragma once

#include "tests/support/FontWriter.h"
#include "tests/support/GLTest.h"

#include <string>

namespace texttest {

// The test font: line height 8, a 32 x 8 texture, the space (advance 4) first,
// then solid glyphs 'A' (5 wide, advance 6, spacing 1), 'B' (4 wide, advance
// 5, spacing 2) and 'C' (3 wide, advance 4, spacing -1), side by side along
// the texture.
struct TestGlyph {
    char code;
    std::uint16_t width;
    std::int16_t advance;
    std::int16_t spacing;
};
extern TestGlyph const kGlyphA;
extern TestGlyph const kGlyphB;
extern TestGlyph const kGlyphC;
extern std::int16_t const kSpaceAdvance;
extern std::uint16_t const kFontHeight;

testsupport::FontWriter MakeTestFont();

class FontFixture : public testsupport::GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string FontsFolder() const;
    // Saves the font into the title's Fonts folder.
    void Save(testsupport::FontWriter const& writer, std::string const& name, std::uint32_t size) const;
    // Whether a captured debug line starts with prefix.
    static bool HasLineStartingWith(std::string const& prefix);
    // Clears colour to opaque black.
    static void ClearScreen();
};

}  // namespace texttest
