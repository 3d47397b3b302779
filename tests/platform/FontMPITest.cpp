// The font service's built-in glyphs drawn into an ARGB8888 surface.
#include "platform/FontMPI.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Zendrak::Ostral;

class FontMPI : public testsupport::DeviceTest {
protected:
    // Writes a small text file under Base/Fonts in the device root and returns its path; LoadFont
    // is expected to accept it for any non-zero size.
    std::string FontFile()
    {
        std::string const path = m_device.MakePath("Base/Fonts/Test.ari");
        testsupport::WriteTextFile(path, "font");
        return path;
    }
};

TEST_F(FontMPI, DrawsGlyphsInTheFontColourInsideTheSurface)
{
    CFontMPI font;
    tFontHndl handle = font.LoadFont(FontFile(), 8);
    ASSERT_NE(kInvalidFontHndl, handle);
    ASSERT_EQ(kNoErr, font.SelectFont(handle));
    font.SetFontColor(0xFF102030u);
    std::vector<std::uint8_t> pixels(20u * 10u * 4u, 0);
    // The surface is 20x10 pixels with an 80-byte pitch, so each pixel takes four bytes of pixels.
    tFontSurf surface{20, 10, 80, pixels.data(), 3};
    Glib::ustring const text("I I I");  // runs off the right edge
    ASSERT_TRUE(font.DrawString(&text, -2, 1, &surface));
    // The I's stem (glyph column 3) of the first character lands on column 1.
    std::uint8_t const* stem = &pixels[(2u * 20u + 1u) * 4u];
    EXPECT_EQ(0x30, stem[0]);
    EXPECT_EQ(0x20, stem[1]);
    EXPECT_EQ(0x10, stem[2]);
    EXPECT_EQ(0xFF, stem[3]);
    // Column 0 gets glyph column 2 (x -2 plus 2), which must stay unpainted, so its alpha is still
    // 0.
    EXPECT_EQ(0, pixels[(2u * 20u + 0u) * 4u + 3u]);
}

TEST_F(FontMPI, NothingIsDrawnWithoutAFontOrASurface)
{
    CFontMPI font;
    EXPECT_EQ(kInvalidFontHndl, font.LoadFont(m_device.Root() + "/Base/Fonts/Missing.ari", 18));
    EXPECT_EQ(kInvalidFontHndl, font.LoadFont(FontFile(), 0));
    std::vector<std::uint8_t> pixels(16u * 4u, 0);
    tFontSurf surface{4, 4, 16, pixels.data(), 3};
    Glib::ustring const text("A");
    // With no font loaded, whether the file is missing or the size is 0, DrawString fails.
    EXPECT_FALSE(font.DrawString(&text, 0, 0, &surface));
    tFontHndl handle = font.LoadFont(FontFile(), 18);
    font.SelectFont(handle);
    tFontSurf wrongFormat{4, 4, 16, pixels.data(), 5};
    tFontSurf shortPitch{4, 4, 8, pixels.data(), 3};
    // Even with a font selected, another surface format or a pitch below 4 pixels * 4 bytes must
    // make DrawString return false.
    EXPECT_FALSE(font.DrawString(&text, 0, 0, &wrongFormat));
    EXPECT_FALSE(font.DrawString(&text, 0, 0, &shortPitch));
    EXPECT_FALSE(font.DrawString(&text, 0, 0, nullptr));
}

}  // namespace
