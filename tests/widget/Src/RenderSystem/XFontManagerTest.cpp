// Bitmap fonts: the glyph file, measures with the markup, drawing in the
// headless context, and the word-wrapped layouts.
#include "widget/Src/RenderSystem/XFontManager.h"

#include "widget/Src/RenderSystem/AnimatedModel2DRender.h"
#include "widget/Src/Texture/GLTextureManager.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/BitmapFontFileWriter.h"
#include "tests/support/GLTest.h"
#include "tests/support/ImageFileWriter.h"
#include "tests/widget/WidgetGLCalls.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using testsupport::Rgba;
typedef std::vector<std::string> Lines;

// Expected read-back colours are fully opaque, since the clear and the glyph texels both have
// alpha 255.
Rgba const kBlack{0, 0, 0, 255};
Rgba const kRed{255, 0, 0, 255};
Rgba const kGreen{0, 255, 0, 255};
Rgba const kBlue{0, 0, 255, 255};

// Spacing 2, height 12, size 18; '!'..'~' are 10 wide with spacing, the
// space has advance 0 (2 by the width rule, 8 by the length rule). 'A', 'B'
// and 'C' are 8 x 10 blocks of red, green and blue in the page.
testsupport::BitmapFontFixture TestFont()
{
    testsupport::BitmapFontFixture font;
    font.size = 18;
    font.spacing = 2;
    font.height = 12;
    // All 94 printable characters after the space share one 6 x 8 glyph at x 32 of the page with
    // advance 8, so each one measures 10 with the spacing.
    for (int c = '!'; c <= '~'; ++c) {
        font.glyphs[c].x = 32;
        font.glyphs[c].width = 6;
        font.glyphs[c].height = 8;
        font.glyphs[c].advance = 8;
    }
    // 'A', 'B' and 'C' are moved onto the colour blocks at x 0, 8 and 16 and enlarged to 8 x 10;
    // their advance stays 8.
    for (int i = 0; i < 3; ++i) {
        testsupport::BitmapGlyph& glyph = font.glyphs['A' + i];
        glyph.x = static_cast<std::uint16_t>(8 * i);
        glyph.width = 8;
        glyph.height = 10;
    }
    return font;
}

// 64 x 16, 32 bits, top row first: red, green and blue 8 x 10 blocks side by side.
std::vector<std::uint8_t> TestPage()
{
    testsupport::TgaFixture page;
    page.width = 64;
    page.height = 16;
    page.bits = 32;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Rows 0..9 take the block x / 8, so only x 0..23 are coloured. Every other texel,
            // including all of rows 10..15, gets block 3 or more and ends up all zero with alpha
            // 0. The bytes are written in BGRA order.
            int const block = y < 10 ? x / 8 : 3;
            std::uint8_t const b = block == 2 ? 255 : 0, g = block == 1 ? 255 : 0, r = block == 0 ? 255 : 0;
            page.data.insert(page.data.end(), {b, g, r, std::uint8_t(block < 3 ? 255 : 0)});
        }
    }
    return testsupport::TgaFileBytes(page);
}

class XFontManagerTest : public testsupport::GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // The working directory moves to the device root so the relative "res/Font" paths resolve;
        // TearDown moves back.
        ASSERT_NE(nullptr, getcwd(m_cwd, sizeof m_cwd));
        ASSERT_EQ(0, chdir(m_device.Root().c_str()));
        GLTextureManager::sCreate();
        AnimatedModel2DRender::sCreate();
        // The glyph file and page are written before initialize, which reads them.
        testsupport::WriteFile(m_device.MakePath("res/Font/REVaviz_18.bin"), testsupport::BitmapFontFileBytes(TestFont()));
        testsupport::WriteFile(m_device.MakePath("res/Font/REVaviz_18.tga"), TestPage());
        m_fonts.initialize();
    }
    void TearDown() override
    {
        // The fonts are unloaded before the texture manager is destroyed, because unloading
        // releases the page texture through that manager.
        m_fonts.unloadAll();
        AnimatedModel2DRender::sDestroy();
        GLTextureManager::sDestroy();
        ASSERT_EQ(0, chdir(m_cwd));
        GLTest::TearDown();
    }

    void ClearScreen() { widgetgl::ClearToPixelSpace(m_pGL->Width(), m_pGL->Height()); }

    char m_cwd[4096];
    XFontManager m_fonts;
};

TEST_F(XFontManagerTest, InitializeLoadsFontsAndPagesFromTheTitle)
{
    // Slot 0 comes from the written files, slots 1 to 3 exist but are empty, and slot 4 is null,
    // so initialize fills four slots.
    ASSERT_NE(nullptr, m_fonts.getFont(0));
    EXPECT_TRUE(m_fonts.doesCharExistInFont(0, 'A'));
    EXPECT_EQ(12, m_fonts.getFontHeight(0));
    EXPECT_NE(nullptr, gxGetTextureManager().FindTextureByName("res/Font/REVaviz_18.tga"));
    // The other three files are missing: slots without glyphs.
    for (int slot = 1; slot < 4; ++slot) {
        ASSERT_NE(nullptr, m_fonts.getFont(slot));
        EXPECT_FALSE(m_fonts.doesCharExistInFont(slot, 'A'));
    }
    EXPECT_EQ(nullptr, m_fonts.getFont(4));
    m_fonts.unloadAll();
    EXPECT_EQ(nullptr, m_fonts.getFont(0));
    EXPECT_EQ(nullptr, gxGetTextureManager().FindTextureByName("res/Font/REVaviz_18.tga")) << "page released";
}

TEST_F(XFontManagerTest, GlyphRecordsAreReadByteWise)
{
    testsupport::BitmapFontFixture font = TestFont();
    struct Case {
        int code;
        std::uint8_t stored;
        int expected;
    };
    // Each case pairs a stored offset byte with the expected value: 0 to 128 read back unchanged,
    // while 129 and 255 read back as -127 and -1.
    Case const cases[] = {{'a', 0, 0}, {'b', 127, 127}, {'c', 128, 128}, {'d', 129, -127}, {'e', 255, -1}};
    for (Case const& c : cases) {
        font.glyphs[c.code].xOffset = c.stored;
        font.glyphs[c.code].yOffset = c.stored;
    }
    // Code 200 checks a glyph above 127. Its x and y have different high and low bytes, so a field
    // read with its bytes swapped would fail.
    font.glyphs[200] = font.glyphs['a'];
    font.glyphs[200].x = 0x1234;
    font.glyphs[200].y = 0x5678;
    font.valueB = 0xBEEF;
    std::vector<std::uint8_t> const bytes = testsupport::BitmapFontFileBytes(font);
    // The whole glyph file is 2311 bytes; the next test drops one byte to make it short.
    ASSERT_EQ(2311u, bytes.size());
    testsupport::WriteFile(m_device.MakePath("f.bin"), bytes);
    // createFont returns 1 on a complete file and 0 on a missing or short one.
    ASSERT_EQ(1, m_fonts.createFont(5, m_device.MakePath("f.bin").c_str()));
    XFontInfo const& info = *m_fonts.getFont(5);
    for (Case const& c : cases) {
        EXPECT_EQ(c.expected, info.glyphs[c.code].xOffset) << c.code;
        EXPECT_EQ(c.expected, info.glyphs[c.code].yOffset) << c.code;
    }
    EXPECT_EQ(0x1234, info.glyphs[200].x);
    EXPECT_EQ(0x5678, info.glyphs[200].y);
    EXPECT_EQ(0xBEEF, info.valueB);
    // "\xC8" is byte 200, whose glyph was copied from 'a' with advance 8; plus spacing 2 that
    // gives 10.
    EXPECT_EQ(10, m_fonts.getStringWidth(5, "\xC8")) << "text bytes index as unsigned";
}

TEST_F(XFontManagerTest, MissingOrShortFilesGiveSlotsWithoutGlyphs)
{
    std::vector<std::uint8_t> bytes = testsupport::BitmapFontFileBytes(TestFont());
    // Dropping the last byte makes the file one byte short.
    bytes.pop_back();
    testsupport::WriteFile(m_device.MakePath("short.bin"), bytes);
    for (std::string const& path : {m_device.MakePath("short.bin"), m_device.MakePath("none.bin")}) {
        EXPECT_EQ(0, m_fonts.createFont(6, path.c_str())) << path;
        ASSERT_NE(nullptr, m_fonts.getFont(6));
        EXPECT_FALSE(m_fonts.doesCharExistInFont(6, 'A'));
        EXPECT_EQ(0, m_fonts.getStringWidth(6, "AB"));
    }
}

TEST_F(XFontManagerTest, MeasuresAndMarkup)
{
    struct Case {
        char const* text;
        int width;   // getStringWidth
        int length;  // getStringLenght
    };
    // Worked values: "ab" is 10 + 10. "a b" is 22 by width (the space counts 2) but 28 by length
    // (it counts 8). "^12x" is a 12 gap plus x. "^0x" is three characters at 10. The backslash
    // counts as a character, and the tab gives 2 by width but 0 by length.
    Case const cases[] = {
        {" ", 2, 8},
        {"ab", 20, 20},
        {"a b", 22, 28},
        {"^12x", 22, 22},
        {"^012", 22, 22},  // a 12-pixel gap, then "2"
        {"^0x", 30, 30},   // no positive number: the marker is a character
        {"\t", 2, 0},
        {"a\\b", 30, 30},
        {"", 0, 0},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.width, m_fonts.getStringWidth(0, c.text)) << c.text;
        EXPECT_EQ(c.length, m_fonts.getStringLenght(0, c.text)) << c.text;
    }
    EXPECT_EQ(0, m_fonts.getStringWidth(0, nullptr));
    // A word's length stops at the next space or backslash: " ab cd" is 8 + 20, "ab\\cd" is 20,
    // and "^12ab" is a 12 gap plus 20.
    EXPECT_EQ(28, m_fonts.getWordLenght(0, " ab cd"));
    EXPECT_EQ(20, m_fonts.getWordLenght(0, "ab\\cd"));
    EXPECT_EQ(32, m_fonts.getWordLenght(0, "^12ab"));
}

TEST_F(XFontManagerTest, DrawnStringsShowTheirGlyphs)
{
    ClearScreen();
    // 'A' covers x 20..27 and y 30..39. x 28 is black, and 'B' starts at 30, ten pixels on.
    m_fonts.drawString(0, 20, 30, "AB", false);
    EXPECT_EQ(kRed, m_pGL->ReadPixel(20, 30));
    EXPECT_EQ(kRed, m_pGL->ReadPixel(27, 39));
    EXPECT_EQ(kBlack, m_pGL->ReadPixel(28, 30));
    EXPECT_EQ(kGreen, m_pGL->ReadPixel(30, 30));
    EXPECT_EQ(kBlack, m_pGL->ReadPixel(20, 29));
    EXPECT_EQ(kBlack, m_pGL->ReadPixel(20, 40));

    ClearScreen();
    // The line feed returns to x 20 and moves down by the height of 12, so 'B' starts at y 42.
    m_fonts.drawMultiLine(0, 20, 30, "A\nB", -1);
    EXPECT_EQ(kRed, m_pGL->ReadPixel(20, 30));
    EXPECT_EQ(kGreen, m_pGL->ReadPixel(20, 42)) << "a line feed goes back to the starting x";

    ClearScreen();
    m_fonts.drawSingleLine(0, 20, 30, "A\nB", -1);
    EXPECT_EQ(kGreen, m_pGL->ReadPixel(30, 30)) << "the line feed has no glyph here";
    EXPECT_EQ(kBlack, m_pGL->ReadPixel(20, 42));

    ClearScreen();
    // The bar counts as a space by the length rule (8), so 'B' starts at 20 + 10 + 8 = 38. The
    // backslash breaks the line, so 'C' starts at 30 + 12 + 3 = 45.
    m_fonts.drawStringInBox(0, 20, 30, "A|B\\C", 100, 3);
    EXPECT_EQ(kRed, m_pGL->ReadPixel(20, 30));
    EXPECT_EQ(kGreen, m_pGL->ReadPixel(38, 30)) << "the bar is a space";
    EXPECT_EQ(kBlue, m_pGL->ReadPixel(20, 45)) << "next line at height + gap";
}

TEST_F(XFontManagerTest, ScrollBoxStartsWithTheLineScrolledTo)
{
    ClearScreen();
    // At width 20 each of the three words takes its own line. A scroll of 24 is two lines of 12,
    // so 'C' is drawn first at y 30 and nothing follows at 42.
    m_fonts.drawStringInScrollBox(0, 20, 30, "A B C", 20, 100, 24);
    EXPECT_EQ(kBlue, m_pGL->ReadPixel(20, 30));
    EXPECT_EQ(kBlack, m_pGL->ReadPixel(20, 42));

    ClearScreen();
    // A scroll of 4 leaves six rows of 'A' (30..35), and 'B' starts at 30 + 12 - 4 = 38.
    m_fonts.drawStringInScrollBox(0, 20, 30, "A B C", 20, 100, 4);
    EXPECT_EQ(kRed, m_pGL->ReadPixel(20, 30)) << "the first line cut by 4 rows";
    EXPECT_EQ(kBlack, m_pGL->ReadPixel(20, 36));
    EXPECT_EQ(kGreen, m_pGL->ReadPixel(20, 38));
}

TEST_F(XFontManagerTest, BoxLayoutLines)
{
    struct Case {
        char const* text;
        int boxWidth;
        Lines lines;
    };
    // A word wider than the box keeps a line of its own unbroken. "ab cd" measures 10 + 10 + 8 +
    // 10 + 10 = 48, which fits 50. Two backslashes give an empty line, and empty text gives no
    // lines.
    Case const cases[] = {
        {"aaaaaaaaaaaaaaa bb cc", 100, {"aaaaaaaaaaaaaaa", "bb cc"}},
        {"xx aaaaaaaaaaaaaaa yy", 100, {"xx", "aaaaaaaaaaaaaaa", "yy"}},
        {"ab\\\\cd", 100, {"ab", "", "cd"}},
        {"ab\\cd", 100, {"ab", "cd"}},
        {"ab cd ef", 50, {"ab cd", "ef"}},
        {"", 100, {}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.lines, m_fonts.getBoxLines(0, c.text, c.boxWidth)) << c.text;
    }
    // At 30 each word takes a line, so the height is 3 x 12 = 36 with no gap added; the empty
    // middle line also counts.
    EXPECT_EQ(36, m_fonts.getTextHeight(0, "ab cd ef", 30)) << "three lines, whatever the gap";
    EXPECT_EQ(36, m_fonts.getTextHeight(0, "ab\\\\cd", 100));
    EXPECT_EQ(0, m_fonts.getTextHeight(0, nullptr, 30));
    EXPECT_EQ(0, m_fonts.getTextHeight(0, "", 30));
    // The widest section of "ab cd ef" is " cd" or " ef" at 8 + 20 = 28. "abcdef" is never split,
    // so it gives 60 even though the width is 30.
    EXPECT_EQ(28, m_fonts.getMaxSectionLengthInString(0, "ab cd ef", 30));
    EXPECT_EQ(60, m_fonts.getMaxSectionLengthInString(0, "abcdef\\ab", 30));
}

TEST_F(XFontManagerTest, LineListsFromText)
{
    Lines lines;
    // The blank line between two line feeds is kept as an empty string.
    EXPECT_EQ(2, m_fonts.makeTextLineList(0, 100, "ab\n\ncd", lines));
    EXPECT_EQ((Lines{"ab", "", "cd"}), lines);
    lines.clear();
    EXPECT_EQ(2, m_fonts.makeTextLineList(0, 25, "ab cd ef", lines));
    EXPECT_EQ((Lines{"ab cd", "ef"}), lines);
}

TEST_F(XFontManagerTest, LineListsFromWords)
{
    struct Case {
        Lines words;
        int maxWidth;
        bool splitAll;
        Lines lines;
    };
    // Words too wide for the line are cut into hyphen-ended pieces even when splitAll is false. A
    // word that starts a new line loses its leading space. A word ending in a line feed ends its
    // line and keeps the "\n".
    Case const cases[] = {
        {{"abcdef"}, 25, true, {"ab-", "cd-", "ef"}},
        {{"ab"}, 25, true, {"ab"}},
        {{"ab"}, 25, false, {"ab"}},
        {{"abcdef"}, 25, false, {"ab-", "cd-", "ef"}},
        {{"ab", " c"}, 25, false, {"ab", "c"}},
        {{"ab", " c"}, 40, false, {"ab c"}},
        {{"ab\n", " c"}, 40, false, {"ab\n", "c"}},
    };
    for (Case const& c : cases) {
        Lines lines;
        m_fonts.makeTextLineList(0, c.maxWidth, c.words, lines, c.splitAll);
        EXPECT_EQ(c.lines, lines) << c.words[0] << " at " << c.maxWidth;
    }
    Lines none;
    // An empty word list yields 0 and adds no lines.
    EXPECT_EQ(0, m_fonts.makeTextLineList(0, 25, Lines(), none, true));
}

TEST(XFontWordList, BreaksKeepLeadingSpaces)
{
    Lines words;
    // Spaces and tabs attach to the start of the following word, a line feed stays at the end of
    // its word, and trailing spaces are dropped.
    EXPECT_EQ(2, XFontManager::breakToWordListA("ab  cd", words));
    EXPECT_EQ((Lines{"ab", "  cd"}), words);
    words.clear();
    EXPECT_EQ(3, XFontManager::breakToWordListA("ab \tcd\nef  ", words));
    EXPECT_EQ((Lines{"ab", " \tcd\n", "ef"}), words);
    EXPECT_EQ(0, XFontManager::breakToWordListA(nullptr, words));

    // The buffer form writes each word as a NUL-terminated string after the previous one: "ab"
    // takes bytes 0..2 and "  cd" bytes 3..7. With room for only 7 bytes, the second word does not
    // fit and the count is 1.
    char buffer[8];
    EXPECT_EQ(1, XFontManager::breakToWordListA("ab  cd", buffer, 7));
    EXPECT_STREQ("ab", buffer);
    EXPECT_EQ(2, XFontManager::breakToWordListA("ab  cd", buffer, 8));
    EXPECT_STREQ("  cd", buffer + 3);
    // A zero size or a null buffer gives no words.
    EXPECT_EQ(0, XFontManager::breakToWordListA("ab", buffer, 0));
    EXPECT_EQ(0, XFontManager::breakToWordListA("ab", nullptr, 8));
}

}  // namespace
