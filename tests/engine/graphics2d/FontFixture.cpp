/*
 * Defines the test font's glyph values and builds that font with FontWriter. The fixture registers
 * the paths, sets a pixel projection and clears the frame before each test. Its helpers save fonts
 * into the title's Fonts folder and search the captured debug lines.
 */
#include "tests/engine/graphics2d/FontFixture.h"

#include "engine/core/PathRegistry.h"
#include "platform/control/PlatformControl.h"

#include <GLES/gl.h>

namespace texttest {

TestGlyph const kGlyphA{'A', 5, 6, 1};
TestGlyph const kGlyphB{'B', 4, 5, 2};
TestGlyph const kGlyphC{'C', 3, 4, -1};
std::int16_t const kSpaceAdvance = 4;
std::uint16_t const kFontHeight = 8;

testsupport::FontWriter MakeTestFont()
{
    testsupport::FontWriter writer(kFontHeight, 32, 8);
    writer.AddSpace(kSpaceAdvance);
    for (TestGlyph const& glyph : {kGlyphA, kGlyphB, kGlyphC}) {
        // Codes are chars widened to uint16; only ASCII letters are used, so the sign never
        // matters.
        writer.AddSolidGlyph(static_cast<std::uint16_t>(glyph.code), glyph.width, glyph.advance, glyph.spacing);
    }
    return writer;
}

void FontFixture::SetUp()
{
    GLTest::SetUp();
    ka::PathRegistry::Create();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // glOrthox takes 16.16 values, hence the shifts. Top 0 and bottom 240 make y grow downward.
    glOrthox(0, 320 << 16, 240 << 16, 0, -1000 << 16, 1000 << 16);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ClearScreen();
}

void FontFixture::TearDown()
{
    ka::PathRegistry::Destroy();
    GLTest::TearDown();
}

std::string FontFixture::FontsFolder() const
{
    return m_device.TitlePath() + "/Fonts";
}

void FontFixture::Save(testsupport::FontWriter const& writer, std::string const& name, std::uint32_t size) const
{
    ASSERT_TRUE(writer.Save(FontsFolder(), name, size));
}

bool FontFixture::HasLineStartingWith(std::string const& prefix)
{
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        // On a line shorter than the prefix, compare looks only at the line's characters, so it
        // never matches.
        if (line.compare(0, prefix.size(), prefix) == 0) {
            return true;
        }
    }
    return false;
}

void FontFixture::ClearScreen()
{
    // Alpha 0x10000 is 1.0 in 16.16.
    glClearColorx(0, 0, 0, 0x10000);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace texttest
