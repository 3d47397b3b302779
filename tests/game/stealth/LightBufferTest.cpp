/*
 * Checks game::LightBuffer, a light map painted on the CPU from light textures, then uploaded and
 * drawn over the screen. The fixture makes a 480 x 272 screen, writes texture files under a
 * temporary device root and loads them, and Place adds lights by the corner of their bounds. Most
 * tests call Update with the camera centre, which repaints the dirty 16 x 16 cells. They then read
 * results back through GetImagePixel, the dirty list or the texture upload log. The remaining
 * tests pin colour packing, the saturating blend, edge rounding, screen-to-map sampling and the
 * multiplying draw.
 */
#include "game/stealth/LightBuffer.h"

#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics3d/TextureFile.h"
#include "game/stealth/Light.h"

#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/TexUploadLog.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"
#include "tests/support/TextureFileWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// F below turns a double into this type by scaling by 65536, so F(0.5) is raw 32768.
typedef game::LightBuffer::Fixed Fixed;
using ka::PixelFormat::ePixelFormat;

// Exact for the quarter and half values the tests use; for example, F(-4.25) is raw -278528.
Fixed F(double value)
{
    return Fixed::FromScaledDouble(value * 65536.0);
}

// Packs 5-6-5 bits with no masking, so r and b must be at most 31 and g at most 63. For example,
// Rgb565(15, 31, 15) is 0x7BEF.
std::uint16_t Rgb565(unsigned r, unsigned g, unsigned b)
{
    return static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
}

// A 480 x 272 screen with the 240 x 136 format-3 light map the scene makes;
// the camera centre (120, 68) puts the map's origin at (0, 0).
class LightBufferTest : public testsupport::DeviceTest {
protected:
    // The size is set before the manager is created. The upload log is cleared last, so tests
    // count only their own texture uploads.
    void SetUp() override
    {
        DeviceTest::SetUp();
        PlatformControl::SetScreenSize(480, 272);
        ka::ScreenManager::Create();
        ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized()) << "no headless OpenGL ES 1.1 context";
        ka::ScreenManager::Get()->SetActiveScreen(0);
        gltest::ResetUploads();
    }
    // Loaded textures are released before the screen manager is destroyed.
    void TearDown() override
    {
        m_Textures.clear();
        ka::ScreenManager::Destroy();
        DeviceTest::TearDown();
    }

    // A loaded texture file of w x h texels; 16-bit texels for formats 1 to
    // 3, 32-bit for format 0.
    ka::TextureFile* Texture(std::uint32_t format, std::uint32_t w, std::uint32_t h, std::uint32_t texel)
    {
        testsupport::TextureFileFixture fixture;
        fixture.format = format;
        fixture.width = w;
        fixture.height = h;
        // Each texel is written low byte first, four bytes for format 0 and two otherwise, so
        // texel 0xFFFF in format 3 gives FF FF.
        for (std::uint32_t i = 0; i < w * h; ++i) {
            for (std::uint32_t b = 0; b < (format == 0 ? 4u : 2u); ++b) {
                fixture.texels.push_back(static_cast<std::uint8_t>(texel >> (8 * b)));
            }
        }
        // Numbered by how many textures already exist, so each call writes its own file.
        std::string const path = m_device.MakePath("Textures/light" + std::to_string(m_Textures.size()) + ".tex");
        EXPECT_TRUE(testsupport::WriteFile(path, testsupport::TextureFileBytes(fixture)));
        m_Textures.emplace_back(new ka::TextureFile);
        m_Textures.back()->Load(path);
        EXPECT_NE(nullptr, m_Textures.back()->GetTexels());
        return m_Textures.back().get();
    }

    // A light of texture placed so that its bounds start at (left, top).
    static game::Light* Place(game::LightBuffer& buffer, ka::TextureFile* texture, Fixed left, Fixed top)
    {
        // AddLight gets nullptr. The light's position is the centre of its bounds: left plus half
        // the width by integer division, so a 21-wide texture at left 5 has centre x 15.
        game::Light* const light = buffer.AddLight(nullptr);
        light->m_Position = ka::Vector2(left + Fixed(static_cast<std::int32_t>(texture->GetWidth() / 2)),
                                        top + Fixed(static_cast<std::int32_t>(texture->GetHeight() / 2)));
        light->SetTexture(texture);
        return light;
    }

    // Half of the 240 x 136 map; tests pass it, or it plus an offset, to Update as the camera
    // centre.
    static ka::Vector2 Centre() { return ka::Vector2(Fixed(120), Fixed(68)); }

    // Kept alive until TearDown so that lights can paint from these textures.
    std::vector<std::unique_ptr<ka::TextureFile>> m_Textures;
};

TEST_F(LightBufferTest, PacksAndUnpacksEachFormat)
{
    struct Case {
        ePixelFormat format;
        ka::Vector3 colour;
        std::uint32_t packed;
    };
    Fixed const half = F(0.5);
    // Packing truncates: half of 31 is 15.5 and gives 15, half of 63 gives 31, and half of 255
    // gives 0x7F. RGBA8888 puts red in the top byte and a full alpha in the low byte. RGBA4444
    // black still carries a full alpha nibble, 0x000F.
    Case const cases[] = {
        {ka::PixelFormat::eRGB565, ka::Vector3(Fixed(1), Fixed(1), Fixed(1)), 0xFFFFu},
        {ka::PixelFormat::eRGB565, ka::Vector3(half, half, half), Rgb565(15, 31, 15)},
        {ka::PixelFormat::eRGB565, ka::Vector3(), 0u},
        {ka::PixelFormat::eRGBA8888, ka::Vector3(Fixed(1), Fixed(1), Fixed(1)), 0xFFFFFFFFu},
        {ka::PixelFormat::eRGBA8888, ka::Vector3(half, Fixed(0), Fixed(1)), 0x7F00FFFFu},
        {ka::PixelFormat::eRGBA4444, ka::Vector3(Fixed(1), Fixed(1), Fixed(1)), 0xFFFFu},
        {ka::PixelFormat::eRGBA4444, ka::Vector3(), 0x000Fu},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " packed " << std::hex << c.packed);
        game::LightBuffer buffer(16, 16, c.format);
        EXPECT_EQ(c.packed, buffer.VectorToColor(c.colour));
    }
    game::LightBuffer buffer(16, 16, ka::PixelFormat::eRGB565);
    EXPECT_EQ(ka::Vector3(Fixed(1), Fixed(1), Fixed(1)), buffer.ColorToVector(0xFFFFu));
    EXPECT_EQ(ka::Vector3(), buffer.ColorToVector(0u));
    // The scene's lit threshold: 28 of 31 is above 0.9, 27 of 31 not.
    EXPECT_GT(buffer.ColorToVector(Rgb565(28, 0, 0)).x, Fixed::FromRaw(0xE666));
    EXPECT_LT(buffer.ColorToVector(Rgb565(27, 0, 0)).x, Fixed::FromRaw(0xE666));

    game::LightBuffer odd(16, 16, ka::PixelFormat::eByte4);
    EXPECT_EQ(ka::PixelFormat::eRGB565, odd.GetFormat()) << "unpaintable formats fall back to format 3";
}

TEST_F(LightBufferTest, BlendSaturatesEachChannel)
{
    struct Case {
        ePixelFormat format;
        std::uint32_t a, b, expected;
    };
    // Each colour channel adds and clamps at its maximum. In 565, (20, 40, 20) doubled overflows
    // all three channels and gives 0xFFFF, while (10, 20, 5) + (5, 30, 20) fits as (15, 50, 25).
    // In RGBA8888, 0x80 + 0x80 clamps to 0xFF.
    Case const cases[] = {
        {ka::PixelFormat::eRGB565, 0xFFFFu, 0xFFFFu, 0xFFFFu},
        {ka::PixelFormat::eRGB565, Rgb565(20, 40, 20), Rgb565(20, 40, 20), 0xFFFFu},
        {ka::PixelFormat::eRGB565, Rgb565(10, 20, 5), Rgb565(5, 30, 20), Rgb565(15, 50, 25)},
        {ka::PixelFormat::eRGBA8888, 0xFF0000FFu, 0x01000000u, 0xFF000000u},
        {ka::PixelFormat::eRGBA8888, 0x80808000u, 0x80808000u, 0xFFFFFF00u},
        {ka::PixelFormat::eRGBA4444, 0x888Fu, 0x888Fu, 0xFFF0u},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << std::hex << " a " << c.a << " b " << c.b);
        game::LightBuffer buffer(16, 16, c.format);
        EXPECT_EQ(c.expected, buffer.AdditiveBlend(c.a, c.b));
    }
}

TEST_F(LightBufferTest, ShiftRectRoundsEdgesToWholePixels)
{
    struct Case {
        double edge, expected;
    };
    // With no offset, each edge moves to a whole pixel as pinned here. Positive edges go 1.5 to 2
    // and 1.25 to 1; negative edges go as the table has them, for example -1.0 to -2.0, -0.25 to
    // 0.0 and -0.75 to -2.0.
    Case const cases[] = {{-1.75, -3.0}, {-1.0, -2.0}, {1.5, 2.0}, {1.25, 1.0}, {0.0, 0.0}, {-1.5, -1.0},
                          {-0.25, 0.0}, {-0.75, -2.0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "edge " << c.edge);
        ka::Rectangle rect(F(c.edge), F(c.edge), F(c.edge), F(c.edge));
        game::LightBuffer::ShiftRect(rect, ka::Vector2());
        EXPECT_EQ(F(c.expected), rect.left);
        EXPECT_EQ(F(c.expected), rect.bottom);
    }
    ka::Rectangle moved(Fixed(10), Fixed(20), Fixed(30), Fixed(40));
    // The offset is added and the result rounded: 10 - 4.25 = 5.75 gives 6, 20 + 2.5 = 22.5 gives
    // 23, and likewise 26 and 43.
    game::LightBuffer::ShiftRect(moved, ka::Vector2(F(-4.25), F(2.5)));
    EXPECT_EQ(ka::Rectangle(Fixed(6), Fixed(23), Fixed(26), Fixed(43)), moved);
}

TEST_F(LightBufferTest, MarksTheCellsUnderAChangedLight)
{
    struct Case {
        char const* name;
        double left, top;
        std::size_t cells;
    };
    // 8 x 8 lights; cells are 16 x 16 from the map's origin.
    Case const cases[] = {
        {"inside one cell", 1.0, 1.0, 1u},
        {"ending on a cell edge marks the next cells", 8.0, 8.0, 4u},
        {"left of the map by a quarter pixel", -8.25, 0.0, 0u},
        {"above the map by a quarter pixel", 0.0, -8.25, 0u},
        {"half off the left edge", -4.0, 1.0, 1u},
        {"across the last column", 236.0, 1.0, 1u},
        {"far outside", 5000.0, -5000.0, 0u},
    };
    // Traced cases: at 8.0 the light covers 8 to 16, and since 16 counts into the next cell it
    // touches four. At -4.0 only 0 to 4 remains on the map, one cell. At 236.0 it covers 236 to
    // 240 in the last column, one cell. At -8.25 it ends at -0.25 and marks nothing.
    ka::TextureFile* const texture = Texture(3, 8, 8, 0xFFFF);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        game::LightBuffer buffer(240, 136, ka::PixelFormat::eRGB565);
        // Run once before the light exists, so the second Update at the same centre reports only
        // the cells under the new light.
        buffer.Update(Centre());
        Place(buffer, texture, F(c.left), F(c.top));
        buffer.Update(Centre());
        EXPECT_EQ(c.cells, buffer.GetDirtyRects().size());
    }
}

TEST_F(LightBufferTest, StillCameraAndNoChangeRepaintNothing)
{
    game::LightBuffer buffer(240, 136, ka::PixelFormat::eRGB565);
    // The light covers 100 to 116 by 60 to 76, which falls in 2 x 2 cells, hence four dirty rects
    // and four uploads.
    Place(buffer, Texture(3, 16, 16, 0xFFFF), Fixed(100), Fixed(60));
    gltest::ResetUploads();
    buffer.Update(Centre());
    EXPECT_EQ(4u, buffer.GetDirtyRects().size()) << "the first update counts as a move";
    EXPECT_EQ(4u, gltest::Uploads().size());
    EXPECT_EQ(0xFFFFu, buffer.GetImagePixel(100, 60));

    gltest::ResetUploads();
    buffer.Update(Centre());
    EXPECT_TRUE(buffer.GetDirtyRects().empty());
    EXPECT_TRUE(gltest::Uploads().empty());

    // Moving the camera a pixel right repaints the light where it was and where it lands.
    buffer.Update(Centre() + ka::Vector2(Fixed(1), Fixed(0)));
    // On the map the light shifts one pixel left: 99 is now lit, and 115, its old last column, is
    // clear.
    EXPECT_EQ(0xFFFFu, buffer.GetImagePixel(99, 60));
    EXPECT_EQ(0u, buffer.GetImagePixel(115, 60));
    EXPECT_FALSE(gltest::Uploads().empty());
}

TEST_F(LightBufferTest, DirtyDisabledLightIsErased)
{
    game::LightBuffer buffer(240, 136, ka::PixelFormat::eRGB565);
    game::Light* const light = Place(buffer, Texture(3, 16, 16, Rgb565(31, 0, 0)), Fixed(32), Fixed(32));
    buffer.Update(Centre());
    ASSERT_EQ(Rgb565(31, 0, 0), buffer.GetImagePixel(40, 40));

    light->m_bEnabled = false;
    // Invalidate marks the light for the next Update, which repaints its area without it.
    light->Invalidate();
    buffer.Update(Centre());
    EXPECT_EQ(0u, buffer.GetImagePixel(40, 40));

    // Moved while disabled: nothing paints; switched back on it paints at its new place.
    light->m_Position = ka::Vector2(Fixed(80), Fixed(80));
    light->Invalidate();
    buffer.Update(Centre());
    EXPECT_EQ(0u, buffer.GetImagePixel(80, 80));
    light->m_bEnabled = true;
    light->Invalidate();
    buffer.Update(Centre());
    EXPECT_EQ(Rgb565(31, 0, 0), buffer.GetImagePixel(80, 80));
}

TEST_F(LightBufferTest, OverlappingLightsSaturateAndClearColourShowsAround)
{
    game::LightBuffer buffer(240, 136, ka::PixelFormat::eRGB565);
    // The half-grey clear colour packs to (15, 31, 15). One light adds (20, 40, 20) for (35, 71,
    // 35), which clamps to (31, 63, 31). The lights span 10 to 18 and 14 to 22, so pixel 12 has
    // one light and pixel 15 has two.
    buffer.SetClearColor(ka::Vector3(F(0.5), F(0.5), F(0.5)));
    ka::TextureFile* const texture = Texture(3, 8, 8, Rgb565(20, 40, 20));
    Place(buffer, texture, Fixed(10), Fixed(10));
    Place(buffer, texture, Fixed(14), Fixed(10));
    buffer.Update(Centre());
    EXPECT_EQ(Rgb565(15, 31, 15), buffer.GetImagePixel(5, 5));
    EXPECT_EQ(Rgb565(31, 63, 31), buffer.GetImagePixel(12, 12)) << "one light over the clear colour";
    EXPECT_EQ(Rgb565(31, 63, 31), buffer.GetImagePixel(15, 12)) << "two lights saturate, never wrap";
}

TEST_F(LightBufferTest, TextureOfAnotherFormatOrWithoutTexelsPaintsNothing)
{
    // A TextureFile that is never loaded, so it has no texels.
    ka::TextureFile empty;
    struct Case {
        char const* name;
        ka::TextureFile* texture;
    };
    Case const cases[] = {
        {"format 1 in a format-3 map", Texture(1, 16, 16, 0xFFFF)},
        {"format 0 in a format-3 map (twice the bytes)", Texture(0, 16, 16, 0xFFFFFFFF)},
        {"format 4 (half the bytes)", Texture(4, 16, 16, 0xFF)},
        {"no texels", &empty},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        game::LightBuffer buffer(240, 136, ka::PixelFormat::eRGB565);
        game::Light* const light = Place(buffer, c.texture, Fixed(16), Fixed(16));
        light->m_Position = ka::Vector2(Fixed(24), Fixed(24));
        light->Invalidate();
        PlatformControl::ClearDebugLines();
        buffer.Update(Centre());
        // Updated twice with the light dirty each time, yet the debug line must appear only once.
        light->Invalidate();
        buffer.Update(Centre());
        EXPECT_EQ(0u, buffer.GetImagePixel(24, 24));
        std::size_t reports = 0;
        for (std::string const& line : PlatformControl::GetDebugLines()) {
            reports += line.find("paints nothing") != std::string::npos ? 1u : 0u;
        }
        EXPECT_EQ(1u, reports) << "reported once";
    }
}

TEST_F(LightBufferTest, LightsAcrossEveryEdgeAreClippedAndErased)
{
    // Odd sizes and quarter-pixel positions across all four edges: painting
    // stays inside the texture and the map (the sanitizer build checks), and
    // switching every light off leaves the clear colour everywhere.
    game::LightBuffer buffer(240, 136, ka::PixelFormat::eRGB565);
    ka::TextureFile* const texture = Texture(3, 21, 13, Rgb565(3, 5, 7));
    std::vector<game::Light*> lights;
    // Steps of 9.75 and 13.25, with 21 x 13 texels, place lights across every edge at
    // quarter-pixel offsets.
    for (double y = -20.25; y < 150.0; y += 9.75) {
        for (double x = -30.75; x < 260.0; x += 13.25) {
            lights.push_back(Place(buffer, texture, F(x), F(y)));
        }
    }
    buffer.Update(Centre());
    // A fractional camera move makes the second Update repaint with the lights at new sub-pixel
    // places.
    buffer.Update(Centre() + ka::Vector2(F(-3.5), F(2.25)));
    // Lit corners show that lights reach both edges of the map.
    EXPECT_NE(0u, buffer.GetImagePixel(0, 0));
    EXPECT_NE(0u, buffer.GetImagePixel(239, 135));
    for (game::Light* light : lights) {
        light->m_bEnabled = false;
        light->Invalidate();
    }
    // Same centre as the previous Update, so only the invalidated lights drive this repaint.
    buffer.Update(Centre() + ka::Vector2(F(-3.5), F(2.25)));
    std::uint32_t lit = 0;
    for (std::uint32_t y = 0; y < 136; ++y) {
        for (std::uint32_t x = 0; x < 240; ++x) {
            lit += buffer.GetImagePixel(x, y) != 0u ? 1u : 0u;
        }
    }
    EXPECT_EQ(0u, lit);
}

TEST_F(LightBufferTest, GetPixelAtMapsScreenToHalfResolution)
{
    game::LightBuffer buffer(240, 136, ka::PixelFormat::eRGB565);
    // A 1 x 1 white light on the last map pixel (239, 135). The map is half the screen, so screen
    // x 478 and 479 and y 270 and 271 fall on it, and z is ignored.
    Place(buffer, Texture(3, 1, 1, 0xFFFF), Fixed(239), Fixed(135));
    buffer.Update(Centre());
    ka::Vector3 const white(Fixed(1), Fixed(1), Fixed(1));
    EXPECT_EQ(white, buffer.GetPixelAt(ka::Vector3(Fixed(479), Fixed(271), Fixed(0))));
    EXPECT_EQ(white, buffer.GetPixelAt(ka::Vector3(Fixed(478), Fixed(270), Fixed(5))));
    // Screen x 477 maps to map x 238, which is dark.
    EXPECT_EQ(ka::Vector3(), buffer.GetPixelAt(ka::Vector3(Fixed(477), Fixed(271), Fixed(0))));
    EXPECT_EQ(ka::Vector3(), buffer.GetPixelAt(ka::Vector3(Fixed(480), Fixed(271), Fixed(0)))) << "off screen";
    EXPECT_EQ(ka::Vector3(), buffer.GetPixelAt(ka::Vector3(Fixed(-1), Fixed(0), Fixed(0)))) << "off screen";
}

TEST_F(LightBufferTest, DrawMultipliesTheMapOverTheScreen)
{
    game::LightBuffer buffer(240, 136, ka::PixelFormat::eRGB565);
    Place(buffer, Texture(3, 16, 16, Rgb565(31, 0, 0)), Fixed(32), Fixed(16));
    buffer.Update(Centre());

    // An orthographic projection for the active screen, then a white clear, so each screen pixel
    // reads as the light map's value.
    ka::ApplyOrthographicProjection(static_cast<ka::Screen const*>(ka::ScreenManager::Get()), Fixed(0),
                                    Fixed(-1000));
    glLoadIdentity();
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    buffer.Draw();
    glFinish();

    // Light-map pixel (x, y) covers screen pixels (2x, 2y) to (2x + 1, 2y + 1).
    auto read = [](int x, int y) {
        std::uint8_t pixel[4] = {0, 0, 0, 0};
        // glReadPixels counts rows from the bottom, so y is flipped against the 272-pixel height.
        glReadPixels(x, 272 - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return std::vector<int>{pixel[0], pixel[1], pixel[2]};
    };
    // Map pixel (40, 24), inside the light that covers map 32 to 48 by 16 to 32.
    EXPECT_EQ((std::vector<int>{255, 0, 0}), read(80, 48)) << "white times the red light";
    EXPECT_EQ((std::vector<int>{255, 0, 0}), read(64, 32)) << "the light's first pixel";
    // Screen x 62 is map x 31, just left of the light.
    EXPECT_EQ((std::vector<int>{0, 0, 0}), read(62, 32)) << "white times the black clear colour";
    EXPECT_EQ((std::vector<int>{0, 0, 0}), read(300, 200));
}

}  // namespace
