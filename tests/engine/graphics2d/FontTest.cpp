/*
 * Checks loading a font from its glyph file (.fdata) and its alpha texture file (.ftex), and base
 * names. Also covered are measuring text, formatting it into arrays or buffer objects, the search
 * order of font folders, and refusing files whose sizes do not fit their contents. FontWriter
 * writes each font into the fixture's Fonts folder, and fonts are loaded by name and size. Quad
 * builds the positions a glyph quad should have. Format runs FormatText into arrays with a guard
 * band past the written values, so tests compare exactly what was written and catch any write
 * beyond it.
 */
#include "engine/graphics2d/Font.h"

#include "engine/core/PathRegistry.h"
#include "engine/graphics2d/GLBuffer.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/FontFixture.h"
#include "tests/engine/graphics2d/Printers.h"
#include "tests/support/BinaryWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace texttest;
typedef ka::Font::Fixed Fixed;

// Whole pixels in Font's fixed-point type, for comparing with measured sizes.
Fixed Px(int pixels)
{
    return Fixed(pixels);
}

class FontTest : public FontFixture {
protected:
    // The test font saved as "Test" size 8.
    void SetUp() override
    {
        FontFixture::SetUp();
        Save(MakeTestFont(), "Test", 8);
    }

    // The six vertices of a quad as FormatText writes them.
    static std::vector<std::int16_t> Quad(int x, int width)
    {
        // Each quad spans the full line height from y 0, whatever the glyph.
        int const h = kFontHeight;
        // The corners are (x,0) (x,h) (x+w,h) (x,0) (x+w,h) (x+w,0): two triangles, two values per
        // vertex.
        return {static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(h),
                static_cast<std::int16_t>(x + width), static_cast<std::int16_t>(h),
                static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(x + width), static_cast<std::int16_t>(h),
                static_cast<std::int16_t>(x + width), 0};
    }

    struct Formatted {
        std::vector<std::int16_t> positions;
        std::vector<Fixed> texcoords;
        std::uint32_t triangles;
        ka::Vector2 size;
    };
    static Formatted Format(ka::Font const& font, std::string const& text)
    {
        // Room for every byte plus a guard band that must stay untouched.
        std::size_t const values = (text.size() + 1) * ka::Font::kValuesPerCharacter;
        // 0xFFFF in triangles makes sure FormatText sets the count rather than leaving it.
        Formatted result{std::vector<std::int16_t>(values, 0x5A5A),
                         std::vector<Fixed>(values, Fixed::FromRaw(0x5A5A5A5A)), 0xFFFF, ka::Vector2()};
        font.FormatText(text, result.positions.data(), result.texcoords.data(), result.triangles, &result.size);
        // Three vertices per triangle and two values per vertex, so for "AB" 4 triangles give 24
        // values.
        std::size_t const written = result.triangles * 3u * 2u;
        for (std::size_t i = written; i < values; ++i) {
            EXPECT_EQ(result.positions[i], 0x5A5A) << "position value " << i << " written past the triangles";
            EXPECT_EQ(result.texcoords[i].GetRaw(), 0x5A5A5A5A) << "texture value " << i << " written past";
        }
        // Trimming to what was written lets tests compare whole vectors.
        result.positions.resize(written);
        result.texcoords.resize(written);
        return result;
    }
};

TEST_F(FontTest, LoadsGlyphEntriesAndTheAlphaTexture)
{
    ka::Font font("Test", 8);
    ASSERT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.GetName(), "Test");
    EXPECT_EQ(font.GetHeight(), kFontHeight);
    EXPECT_NE(font.GetTexture().GetTextureId(), 0u);
    EXPECT_EQ(font.GetTexture().GetWidth(), 32);
    EXPECT_EQ(font.GetTexture().GetHeight(), 8);
    EXPECT_EQ(font.GetTexture().GetGLFormat(), static_cast<std::uint32_t>(GL_ALPHA));

    // Every field of the 24-byte entry, as the writer put it.
    testsupport::FontWriter const writer = MakeTestFont();
    // Each written glyph's entry, texture coordinates included, must come back raw and unchanged.
    for (testsupport::FontGlyph const& written : writer.Glyphs()) {
        SCOPED_TRACE(testing::Message() << "code " << written.code);
        ka::CharacterEntry const* glyph = font.FindGlyph(static_cast<unsigned char>(written.code));
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->m_uCode, written.code);
        EXPECT_EQ(glyph->m_uWidth, written.width);
        EXPECT_EQ(glyph->m_iAdvance, written.advance);
        EXPECT_EQ(glyph->m_iSpacing, written.spacing);
        EXPECT_EQ(glyph->m_Left.GetRaw(), written.left);
        EXPECT_EQ(glyph->m_Right.GetRaw(), written.right);
        EXPECT_EQ(glyph->m_Top.GetRaw(), written.top);
        EXPECT_EQ(glyph->m_Bottom.GetRaw(), written.bottom);
    }
    // 'D' was never written and 0xC3 is past ASCII, so both give null.
    EXPECT_EQ(font.FindGlyph('D'), nullptr);
    EXPECT_EQ(font.FindGlyph(0xC3), nullptr);
}

TEST_F(FontTest, BaseNameJoinsNameAndSizeWhole)
{
    EXPECT_EQ(ka::Font::MakeBaseName("REVaviz", 12), "REVaviz_12");
    EXPECT_EQ(ka::Font::MakeBaseName("Debug", 7), "Debug_7");
    std::string const longName(70, 'n');
    // The largest uint32 size and a 70-character name show that neither is cut short.
    EXPECT_EQ(ka::Font::MakeBaseName(longName, 4294967295u), longName + "_4294967295");
}

TEST_F(FontTest, ALaterEntryForACodeReplacesTheEarlierOne)
{
    testsupport::FontWriter writer = MakeTestFont();
    // A second 'A' with other values is written after the first.
    writer.AddSolidGlyph('A', 2, 9, 3);
    Save(writer, "Twice", 8);

    ka::Font font("Twice", 8);
    ASSERT_TRUE(font.IsLoaded());
    ka::CharacterEntry const* glyph = font.FindGlyph('A');
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->m_uWidth, 2);
    EXPECT_EQ(glyph->m_iAdvance, 9);
    EXPECT_EQ(glyph->m_iSpacing, 3);
}

TEST_F(FontTest, MeasuresAdvancesWithSpacingAfterTheFirstAndTwoTrianglesPerVisibleCharacter)
{
    int const a = kGlyphA.advance;
    int const b = kGlyphB.advance;
    int const c = kGlyphC.advance;
    int const sp = kSpaceAdvance;
    // For the test font, "AB" is 6 + 5 + 2 = 13 wide and "ABC" is 13 + 4 − 1 = 16. "A B" is 6 + 4
    // + 5 + 2 = 17. The first glyph's spacing never counts.
    struct Case {
        std::string text;
        int width;
        std::uint32_t triangles;
    } const cases[] = {
        {"", 0, 0},
        {"A", a, 0 + 2},
        {"AB", a + b + kGlyphB.spacing, 4},
        {"ABC", a + b + kGlyphB.spacing + c + kGlyphC.spacing, 6},
        {"BA", b + a + kGlyphA.spacing, 4},
        // Spaces measure like any other glyph but make no triangles.
        {" ", sp, 0},
        {"   ", 3 * sp, 0},
        {"A B", a + sp + b + kGlyphB.spacing, 4},
        // Bytes without a glyph are skipped altogether.
        {"A\x01" "B", a + b + kGlyphB.spacing, 4},
        {"\xC3\xA9", 0, 0},
        {std::string("A\0B", 3), a + b + kGlyphB.spacing, 4},
    };
    ka::Font font("Test", 8);
    ASSERT_TRUE(font.IsLoaded());
    for (Case const& test : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << test.text << "\"");
        // 0xFFFF makes sure MeasureText sets the count.
        std::uint32_t triangles = 0xFFFF;
        ka::Vector2 const size = font.MeasureText(test.text, &triangles);
        // The height is the font's line height whatever the text, even for empty text.
        EXPECT_EQ(size, ka::Vector2(Px(test.width), Px(kFontHeight)));
        EXPECT_EQ(triangles, test.triangles);
        // A null count pointer is accepted and gives the same size.
        EXPECT_EQ(font.MeasureText(test.text, nullptr), size);
    }
}

TEST_F(FontTest, SpacingCountsOnlyOnceTheWidthIsNotZero)
{
    // A first glyph of advance 0 leaves the width at 0, so the next glyph's
    // spacing is not counted when measuring, and formatting draws it at pen 0
    // without spacing too.
    testsupport::FontWriter writer(kFontHeight, 32, 8);
    writer.AddSpace(kSpaceAdvance).AddSolidGlyph('Z', 2, 0, 7).AddSolidGlyph('B', 4, 5, 2);
    Save(writer, "Zero", 8);
    ka::Font font("Zero", 8);
    ASSERT_TRUE(font.IsLoaded());

    // Z advances 0, so B's spacing 2 is not added: 0 + 5 = 5.
    EXPECT_EQ(font.MeasureText("ZB", nullptr).x, Px(5));
    Formatted const formatted = Format(font, "ZB");
    std::vector<std::int16_t> expected = Quad(0, 2);
    // B's quad also starts at 0, on top of Z's.
    std::vector<std::int16_t> const b = Quad(0, 4);
    expected.insert(expected.end(), b.begin(), b.end());
    EXPECT_EQ(formatted.positions, expected);
}

TEST_F(FontTest, FormatsQuadsAtThePenShiftedBySpacingAndReportsTheAdvancesAsWidth)
{
    ka::Font font("Test", 8);
    ASSERT_TRUE(font.IsLoaded());
    Formatted const formatted = Format(font, "AB");

    EXPECT_EQ(formatted.triangles, 4u);
    // A at 0; B at advance(A) + spacing(B).
    std::vector<std::int16_t> expected = Quad(0, kGlyphA.width);
    // B starts at 6 + 2 = 8.
    std::vector<std::int16_t> const b = Quad(kGlyphA.advance + kGlyphB.spacing, kGlyphB.width);
    expected.insert(expected.end(), b.begin(), b.end());
    EXPECT_EQ(formatted.positions, expected);
    // The reported width leaves spacing out, unlike MeasureText.
    EXPECT_EQ(formatted.size, ka::Vector2(Px(kGlyphA.advance + kGlyphB.advance), Px(kFontHeight)));
    EXPECT_NE(formatted.size.x, font.MeasureText("AB", nullptr).x);

    // Corners take (L,T) (L,B) (R,B) (L,T) (R,B) (R,T).
    ka::CharacterEntry const& glyph = *font.FindGlyph('A');
    Fixed const uv[] = {glyph.m_Left,  glyph.m_Top,    glyph.m_Left,  glyph.m_Bottom, glyph.m_Right, glyph.m_Bottom,
                        glyph.m_Left,  glyph.m_Top,    glyph.m_Right, glyph.m_Bottom, glyph.m_Right, glyph.m_Top};
    for (std::size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(testing::Message() << "value " << i);
        EXPECT_EQ(formatted.texcoords[i], uv[i]);
    }
}

TEST_F(FontTest, FormattingSkipsSpacesAndBytesWithoutGlyphs)
{
    ka::Font font("Test", 8);
    ASSERT_TRUE(font.IsLoaded());

    Formatted const spaces = Format(font, "    ");
    EXPECT_EQ(spaces.triangles, 0u);
    EXPECT_EQ(spaces.size, ka::Vector2(Px(4 * kSpaceAdvance), Px(kFontHeight)));

    // "A B": B after the space's advance plus its own spacing.
    Formatted const spaced = Format(font, "A B");
    std::vector<std::int16_t> expected = Quad(0, kGlyphA.width);
    // B starts at 6 + 4 + 2 = 12.
    std::vector<std::int16_t> const b = Quad(kGlyphA.advance + kSpaceAdvance + kGlyphB.spacing, kGlyphB.width);
    expected.insert(expected.end(), b.begin(), b.end());
    EXPECT_EQ(spaced.positions, expected);

    // Unknown bytes neither move the pen nor take room.
    Formatted const plain = Format(font, "AB");
    // None of the extra bytes in these texts has a glyph in the test font.
    for (std::string const text : {"A\x7f" "B", "\xff" "AB\x80", "A\nB"}) {
        SCOPED_TRACE(testing::Message() << "text of " << text.size() << " bytes");
        Formatted const skipped = Format(font, text);
        EXPECT_EQ(skipped.triangles, plain.triangles);
        EXPECT_EQ(skipped.positions, plain.positions);
        EXPECT_EQ(skipped.size, plain.size);
    }
}

TEST_F(FontTest, FormatsIntoBufferObjectsSizedByTheTextBytes)
{
    ka::Font font("Test", 8);
    ASSERT_TRUE(font.IsLoaded());
    ka::GLBuffer positions;
    ka::GLBuffer texcoords;
    std::uint32_t triangles = 0;
    ka::Vector2 size;
    font.FormatText("AB C", positions, texcoords, triangles, &size);

    EXPECT_EQ(triangles, 6u);
    EXPECT_EQ(size.x, Px(kGlyphA.advance + kGlyphB.advance + kSpaceAdvance + kGlyphC.advance));
    GLint bytes = 0;
    glBindBuffer(GL_ARRAY_BUFFER, positions.GetBufferName());
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    // The buffers are sized by the 4 bytes of text, space included: 24 bytes of positions per
    // byte, though only 3 glyphs draw. Texture coordinates take 48 bytes, twice as many bytes per
    // value.
    EXPECT_EQ(bytes, 4 * 24);
    glBindBuffer(GL_ARRAY_BUFFER, texcoords.GetBufferName());
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    EXPECT_EQ(bytes, 4 * 48);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

TEST_F(FontTest, LooksInTheFontsFoldersTheLastAddedFirst)
{
    testsupport::FontWriter other(12, 32, 16);
    other.AddSpace(3);
    // Data is not a font folder, so Elsewhere stays unloaded.
    ASSERT_TRUE(other.Save(m_device.TitlePath() + "/Data", "Elsewhere", 12));
    ka::Font notInFonts("Elsewhere", 12);
    EXPECT_FALSE(notInFonts.IsLoaded());

    std::string const package = m_device.Root() + "/Downloads/Package/Files";
    ASSERT_TRUE(other.Save(package, "Test", 8));
    // Added last, the package folder is searched before the title's Fonts folder, so its height-12
    // "Test" wins over the height-8 one.
    ka::PathRegistry::sm_pInstance->m_FontPaths.push_back(package);
    ka::Font font("Test", 8);
    ASSERT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.GetHeight(), 12);
}

TEST_F(FontTest, MissingFilesLeaveTheFontUnloaded)
{
    ka::Font missing("Nothing", 8);
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_TRUE(HasLineStartingWith("Font: Nothing_8.fdata not found"));

    // Only the glyph file exists, so loading stops at the missing texture.
    ASSERT_TRUE(testsupport::WriteFile(FontsFolder() + "/Half_8.fdata", MakeTestFont().BuildGlyphFile().Data()));
    PlatformControl::ClearDebugLines();
    ka::Font half("Half", 8);
    EXPECT_FALSE(half.IsLoaded());
    EXPECT_TRUE(HasLineStartingWith("Font: Half_8.ftex not found"));
    // A failed load leaves no partial state: no height, glyphs or texture, and measuring and
    // formatting give nothing.
    EXPECT_EQ(half.GetHeight(), 0);
    EXPECT_EQ(half.FindGlyph('A'), nullptr);
    EXPECT_EQ(half.GetTexture().GetTextureId(), 0u);
    EXPECT_EQ(half.MeasureText("AB", nullptr), ka::Vector2());
    std::uint32_t triangles = 1;
    // With no glyphs FormatText writes no values, so null arrays are accepted here and the count
    // comes back 0.
    half.FormatText("AB", nullptr, nullptr, triangles, nullptr);
    EXPECT_EQ(triangles, 0u);
}

TEST_F(FontTest, RefusesFilesWhoseCountsAndSizesDoNotFitTheirBytes)
{
    testsupport::FontWriter const good = MakeTestFont();
    std::vector<std::uint8_t> const glyphs = good.BuildGlyphFile().Data();
    std::vector<std::uint8_t> const texels = good.Texels();
    // cut keeps the first size bytes of a copy.
    auto cut = [](std::vector<std::uint8_t> bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    testsupport::FontWriter tooMany = MakeTestFont();
    // The header claims one glyph more than the file holds.
    tooMany.SetGlyphCount(5);
    testsupport::FontWriter countMax = MakeTestFont();
    // The largest count the header can hold must still be checked against the file size.
    countMax.SetGlyphCount(0xFFFF);
    // A texture width of 0.
    testsupport::FontWriter noTexture(kFontHeight, 0, 8);
    noTexture.AddSpace(4);

    // The glyph file is an 8-byte header then 24 bytes per glyph: 4 glyphs need 8 + 96 = 104 bytes
    // and 5 need 128, and 7 bytes are short of the header. The texture needs width × height bytes,
    // 32 × 8 = 256.
    struct Case {
        char const* what;
        std::vector<std::uint8_t> glyphFile;
        std::vector<std::uint8_t> textureFile;
        char const* message;
    } const cases[] = {
        {"empty glyph file", {}, texels, "too short for the header"},
        {"header cut", cut(glyphs, 7), texels, "too short for the header"},
        {"last entry cut", cut(glyphs, glyphs.size() - 1), texels, "4 glyphs need 104 bytes, the file has 103"},
        {"count past the entries", tooMany.BuildGlyphFile().Data(), texels, "5 glyphs need 128 bytes"},
        {"largest count", countMax.BuildGlyphFile().Data(), texels, "65535 glyphs need"},
        {"texture without width", noTexture.BuildGlyphFile().Data(), {}, "empty texture (0 x 8)"},
        {"texels cut", glyphs, cut(texels, texels.size() - 1), "32 x 8 texels need 256 bytes, the file has 255"},
        {"no texels", glyphs, {}, "32 x 8 texels need 256 bytes, the file has 0"},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_TRUE(testsupport::WriteFile(FontsFolder() + "/Bad_8.fdata", test.glyphFile));
        ASSERT_TRUE(testsupport::WriteFile(FontsFolder() + "/Bad_8.ftex", test.textureFile));
        // Clearing before each load keeps messages from earlier cases out of the search.
        PlatformControl::ClearDebugLines();
        ka::Font font("Bad", 8);
        EXPECT_FALSE(font.IsLoaded());
        EXPECT_EQ(font.GetHeight(), 0);
        EXPECT_EQ(font.FindGlyph(' '), nullptr);
        EXPECT_EQ(font.GetTexture().GetTextureId(), 0u);
        bool found = false;
        for (std::string const& line : PlatformControl::GetDebugLines()) {
            // The message may sit anywhere in any captured line.
            found = found || line.find(test.message) != std::string::npos;
        }
        EXPECT_TRUE(found) << "no debug line with: " << test.message;
    }
}

TEST_F(FontTest, LongerFilesAndAFontWithoutGlyphsLoad)
{
    // Bytes after the last entry and after the texels are not read.
    std::vector<std::uint8_t> glyphs = MakeTestFont().BuildGlyphFile().Data();
    glyphs.insert(glyphs.end(), 5, 0xEE);
    std::vector<std::uint8_t> texels = MakeTestFont().Texels();
    texels.insert(texels.end(), 7, 0xEE);
    ASSERT_TRUE(testsupport::WriteFile(FontsFolder() + "/Long_8.fdata", glyphs));
    ASSERT_TRUE(testsupport::WriteFile(FontsFolder() + "/Long_8.ftex", texels));
    ka::Font font("Long", 8);
    EXPECT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.MeasureText("AB", nullptr), ka::Vector2(Px(kGlyphA.advance + kGlyphB.advance + kGlyphB.spacing),
                                                           Px(kFontHeight)));

    // A 4 × 4 texture with no glyphs at all, not even the space.
    testsupport::FontWriter empty(6, 4, 4);
    Save(empty, "Empty", 6);
    ka::Font none("Empty", 6);
    EXPECT_TRUE(none.IsLoaded());
    // With no glyphs the text measures 0 wide, at line height 6.
    EXPECT_EQ(none.MeasureText("AB", nullptr), ka::Vector2(Px(0), Px(6)));
}

TEST_F(FontTest, UnLoadFreesTheTextureAndLoadReplacesTheFont)
{
    ka::Font font("Test", 8);
    ASSERT_TRUE(font.IsLoaded());
    GLuint const texture = font.GetTexture().GetTextureId();
    ASSERT_TRUE(glIsTexture(texture));
    // UnLoad also clears the name.
    font.UnLoad();
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_TRUE(font.GetName().empty());
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(font.FindGlyph('A'), nullptr);

    testsupport::FontWriter big(16, 16, 16);
    big.AddSpace(9);
    Save(big, "Big", 16);
    // Load reuses the same Font object for another font.
    ASSERT_TRUE(font.Load("Big", 16));
    EXPECT_EQ(font.GetName(), "Big");
    EXPECT_EQ(font.GetHeight(), 16);
    EXPECT_EQ(font.FindGlyph('A'), nullptr);
    // A failed Load leaves the font empty rather than keeping Big, whose space is gone.
    EXPECT_FALSE(font.Load("Nothing", 1));
    EXPECT_EQ(font.FindGlyph(' '), nullptr);
}

}  // namespace
