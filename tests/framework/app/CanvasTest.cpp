/*
 * Checks the canvas as a drawing surface: sizing its mirror and textures, its starting contents
 * per pixel format, clearing, lines, triangles, points, textured lines, blending and undo. Drawing
 * inside Paint sections marks the mirror stale, and the next GetPixelColor or CaptureBuffer reads
 * the picture back into it. Most tests therefore draw first and then read colours. Undo swaps the
 * picture with the one saved by CacheUndo. One test rebuilds the screen manager at several screen
 * sizes to check that the swap restores every byte.
 */
#include "framework/app/Canvas.h"

#include "engine/graphics2d/ScreenManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/framework/app/CanvasFixture.h"

#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cmath>
#include <vector>

namespace {

using canvastest::At;
using canvastest::kBlack;
using canvastest::kBlue;
using canvastest::kGreen;
using canvastest::kRed;
using canvastest::kWhite;
using canvastest::Rgb;
using ka::Fixed;

class Canvas : public canvastest::CanvasTest {};

TEST_F(Canvas, SizesTheMirrorToTheScreenAndTheTexturesToPowersOfTwo)
{
    // The mirror is the requested size clamped to the 320 x 240 screen. Each texture is the
    // requested size rounded up to powers of two, so 400 x 300 gives 512 x 512 textures while the
    // mirror is only 320 x 240.
    struct {
        std::uint16_t width, height;
        std::uint16_t mirrorWidth, mirrorHeight;
        std::uint16_t textureWidth, textureHeight;
    } const cases[] = {
        {320, 240, 320, 240, 512, 256},
        {400, 300, 320, 240, 512, 512},
        {100, 64, 100, 64, 128, 64},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto canvas = MakeCanvas(ka::PixelFormat::eRGB565, ka::TextureFormat::eRGB, c.width, c.height);
        EXPECT_EQ(c.mirrorWidth, canvas->GetWidth());
        EXPECT_EQ(c.mirrorHeight, canvas->GetHeight());
        EXPECT_EQ(c.textureWidth, canvas->GetTexture()->GetWidth());
        EXPECT_EQ(c.textureHeight, canvas->GetTexture()->GetHeight());
        EXPECT_EQ(c.textureWidth, canvas->GetUndoTexture()->GetWidth());
        EXPECT_EQ(c.textureHeight, canvas->GetUndoTexture()->GetHeight());
        // The undo texture is a second texture of the same size, distinct from the draw texture.
        EXPECT_NE(canvas->GetTexture(), canvas->GetUndoTexture());
        // A new canvas starts with its mirror current, so a read needs no read-back.
        EXPECT_FALSE(canvas->IsMirrorStale());
    }
}

TEST_F(Canvas, StartsOpaqueBlackInEveryMirrorFormat)
{
    // Opaque black differs per format: 8-8-8-8 and 4-4-4-4 keep alpha in the lowest field, set to
    // its maximum, while 5-6-5 has no alpha and black is 0.
    struct {
        ka::PixelFormat::ePixelFormat format;
        ka::TextureFormat::eTextureFormat texture;
        std::uint32_t black;
    } const cases[] = {
        {ka::PixelFormat::eRGBA8888, ka::TextureFormat::eRGBA, 0x000000FFu},
        {ka::PixelFormat::eRGBA4444, ka::TextureFormat::eRGBA, 0x000Fu},
        {ka::PixelFormat::eRGB565, ka::TextureFormat::eRGB, 0x0000u},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.format);
        auto canvas = MakeCanvas(c.format, c.texture, 16, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(c.black, MirrorPixel(*canvas, x, y)) << x << ", " << y;
            }
        }
    }
    // 5-5-5-1 gets no mirror at all, and reading a pixel then yields black.
    auto unsupported = MakeCanvas(ka::PixelFormat::eRGBA5551, ka::TextureFormat::eRGBA, 16, 8);
    EXPECT_EQ(nullptr, unsupported->GetMirror());
    EXPECT_EQ(kBlack, unsupported->GetPixelColor(0, 0));
}

TEST_F(Canvas, ReadsBlackWhenNewAndWhiteEverywhereAfterAClear)
{
    auto canvas = MakeCanvas();
    EXPECT_EQ(kBlack, canvas->GetPixelColor(0, 0));
    EXPECT_EQ(kBlack, canvas->GetPixelColor(319, 239));

    Paint(*canvas, [&] { canvas->Clear(kWhite, Fixed(1)); });
    // The first read in the loop below refreshes the stale mirror, which clears the flag checked
    // after the loop.
    EXPECT_TRUE(canvas->IsMirrorStale());
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(kWhite, canvas->GetPixelColor(x, y)) << x << ", " << y;
        }
    }
    EXPECT_FALSE(canvas->IsMirrorStale());
}

TEST_F(Canvas, ClearWritesItsAlphaInsteadOfBlending)
{
    // Red on blue at alpha 0.5: pure red with half alpha, nothing of the blue.
    // Half of the alpha range may round either way in the texture.
    struct {
        ka::PixelFormat::ePixelFormat format;
        // The masks split a pixel into colour and alpha; pure red alone is 0xF000 or 0xFF000000.
        std::uint32_t colourMask, colour, alphaMask;
        // Half alpha is 0.5 x 15 = 7.5 in 4 bits and 0.5 x 255 = 127.5 in 8 bits, so 8 and 0x80
        // are expected within 1.
        int halfAlpha;
    } const cases[] = {
        {ka::PixelFormat::eRGBA4444, 0xFFF0u, 0xF000u, 0xFu, 8},
        {ka::PixelFormat::eRGBA8888, 0xFFFFFF00u, 0xFF000000u, 0xFFu, 0x80},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.format);
        auto canvas = MakeCanvas(c.format, ka::TextureFormat::eRGBA, 32, 32);
        Paint(*canvas, [&] { canvas->Clear(kBlue, Fixed(1)); });
        Paint(*canvas, [&] { canvas->Clear(kRed, Fixed(0.5)); });
        // CaptureBuffer reads the picture into the mirror so that the raw bits, alpha included,
        // can be checked.
        canvas->CaptureBuffer();
        std::uint32_t const pixel = MirrorPixel(*canvas, 5, 7);
        EXPECT_EQ(c.colour, pixel & c.colourMask);
        EXPECT_NEAR(c.halfAlpha, static_cast<int>(pixel & c.alphaMask), 1);
    }
}

TEST_F(Canvas, DrawsPointsTrianglesAndLinesInAnyOrder)
{
    auto canvas = MakeCanvas();
    Paint(*canvas, [&] {
        // A 4-wide line along y = 20 covers rows 19 and 20 but not row 26. (105, 105) is inside
        // the triangle, while (135, 135) lies past its edge from (140, 100) to (100, 140).
        canvas->DrawLine(At(20, 20), At(80, 20), Fixed(4), kRed, Fixed(1), false);
        canvas->DrawSolidTriangle(At(100, 100), At(140, 100), At(100, 140), kGreen, Fixed(1), false);
        canvas->DrawPoint(At(200.5, 50.5), Fixed(3), kBlue, Fixed(1), false);
    });
    struct {
        int x, y;
        ka::Vector3 expected;
    } const cases[] = {
        {50, 20, kRed},    {50, 19, kRed},    {50, 26, kBlack}, {105, 105, kGreen},
        {135, 135, kBlack}, {200, 50, kBlue}, {204, 50, kBlack},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(c.expected, canvas->GetPixelColor(c.x, c.y));
    }
}

TEST_F(Canvas, ALineFromAPointToItselfIsAnOctagonOfItsWidth)
{
    auto canvas = MakeCanvas();
    Paint(*canvas, [&] { canvas->DrawLine(At(100, 100), At(100, 100), Fixed(10), kWhite, Fixed(1), false); });
    // Pixel centres lie half a pixel off the grid: pixel (100, 100) is centred at (100.5, 100.5).
    struct {
        int x, y;
        bool inside;
    } const cases[] = {
        {100, 100, true}, {103, 100, true}, {96, 100, true},  {100, 103, true},  {100, 96, true},
        {102, 102, true}, {97, 97, true},   {106, 100, false}, {93, 100, false}, {100, 106, false},
        {104, 104, false}, {95, 95, false}, {104, 95, false},
    };
    // With width 10 the shape reaches about 5 from (100, 100). Pixel (103, 100), centred 3.5 away,
    // is inside; (106, 100), 6.5 away, is not; and (104, 104), 4.5 off on both axes, falls in a
    // cut corner.
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(c.inside ? kWhite : kBlack, canvas->GetPixelColor(c.x, c.y));
    }
}

TEST_F(Canvas, BlendsBelowFullAlphaOrReplacesWithTheScaledColour)
{
    auto canvas = MakeCanvas(ka::PixelFormat::eRGBA8888, ka::TextureFormat::eRGBA, 64, 64);
    Paint(*canvas, [&] {
        canvas->Clear(kWhite, Fixed(1));
        // The last argument false blends red at alpha 0.5 over the white clear, giving (1, 0.5,
        // 0.5). True writes the colour scaled by alpha, (0.5, 0, 0), whatever was there.
        canvas->DrawPoint(At(10.5, 10.5), Fixed(1), kRed, Fixed(0.5), false);
        canvas->DrawPoint(At(20.5, 10.5), Fixed(1), kRed, Fixed(0.5), true);
    });
    ka::Vector3 const blended = canvas->GetPixelColor(10, 10);
    ka::Vector3 const replaced = canvas->GetPixelColor(20, 10);
    // Allows one and a half steps of an 8-bit channel for rounding in the texture and on
    // read-back.
    double const tolerance = 1.5 / 255;
    EXPECT_NEAR(1.0, blended.x.ToFloat(), tolerance);
    EXPECT_NEAR(0.5, blended.y.ToFloat(), tolerance);
    EXPECT_NEAR(0.5, blended.z.ToFloat(), tolerance);
    EXPECT_NEAR(0.5, replaced.x.ToFloat(), tolerance);
    EXPECT_NEAR(0.0, replaced.y.ToFloat(), tolerance);
    EXPECT_NEAR(0.0, replaced.z.ToFloat(), tolerance);
}

TEST_F(Canvas, UndoSwapsThePicturesAndASecondUndoBringsTheChangeBack)
{
    auto canvas = MakeCanvas();
    Paint(*canvas, [&] { canvas->Clear(kWhite, Fixed(1)); });
    // Saves the white picture before the red triangle is drawn.
    canvas->CacheUndo();
    Paint(*canvas, [&] { canvas->DrawSolidTriangle(At(0, 0), At(60, 0), At(0, 60), kRed, Fixed(1), false); });
    ASSERT_EQ(kRed, canvas->GetPixelColor(5, 5));

    // Undo makes the mirror stale, so the next read shows the saved white picture; the second Undo
    // swaps the red one back.
    canvas->Undo();
    EXPECT_TRUE(canvas->IsMirrorStale());
    EXPECT_EQ(kWhite, canvas->GetPixelColor(5, 5));
    EXPECT_EQ(kWhite, canvas->GetPixelColor(300, 200));

    canvas->Undo();
    EXPECT_EQ(kRed, canvas->GetPixelColor(5, 5));
    EXPECT_EQ(kWhite, canvas->GetPixelColor(300, 200));
}

// Undo brings back the very picture, texel for texel, whatever the screen and
// the canvas's texture (taller than the screen, or much smaller).
TEST_F(Canvas, UndoRestoresThePictureInPlaceAtEverySize)
{
    struct {
        std::uint16_t screenWidth, screenHeight;
        std::uint16_t width, height;
    } const cases[] = {
        {320, 240, 320, 240},  // a 512 x 256 texture
        {480, 272, 480, 272},  // 512 x 512
        {480, 272, 200, 100},  // 256 x 128
        {320, 240, 100, 64},   // 128 x 64
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screenWidth << " x " << c.screenHeight << ", canvas "
                                        << c.width << " x " << c.height);
        // Recreating the screen manager after SetScreenSize gives each case its own screen size.
        ka::ScreenManager::Destroy();
        PlatformControl::SetScreenSize(c.screenWidth, c.screenHeight);
        ka::ScreenManager::Create();
        ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized());
        ka::ScreenManager::Get()->SetActiveScreen(0);

        auto canvas = MakeCanvas(ka::PixelFormat::eRGB565, ka::TextureFormat::eRGB, c.width, c.height);
        int const w = canvas->GetWidth();
        int const h = canvas->GetHeight();
        // Marks in two corners and along one edge, so that a shift either way shows.
        Paint(*canvas, [&] {
            canvas->Clear(kWhite, Fixed(1));
            canvas->DrawSolidTriangle(At(0, 0), At(w / 2, 0), At(0, h / 2), kRed, Fixed(1), false);
            canvas->DrawSolidTriangle(At(w, h), At(w - 8, h), At(w, h - 8), kGreen, Fixed(1), false);
            canvas->DrawSolidTriangle(At(w, 0), At(w - 4, 0), At(w, h), kBlue, Fixed(1), false);
        });
        canvas->CaptureBuffer();
        // Two bytes per pixel, because the mirror is 5-6-5.
        std::size_t const bytes = static_cast<std::size_t>(w) * h * 2u;
        std::vector<std::uint8_t> const before(canvas->GetMirror(), canvas->GetMirror() + bytes);
        ASSERT_EQ(kRed, canvas->GetPixelColor(1, 1));

        // Frames are drawn in between: the frame buffer no longer holds the picture.
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // CacheUndo runs only after the frame buffer holds magenta, yet the restored bytes must
        // equal those captured before it.
        canvas->CacheUndo();
        Paint(*canvas, [&] { canvas->Clear(kBlack, Fixed(1)); });
        canvas->Undo();
        canvas->CaptureBuffer();
        std::vector<std::uint8_t> const after(canvas->GetMirror(), canvas->GetMirror() + bytes);
        EXPECT_TRUE(before == after);
        EXPECT_EQ(kRed, canvas->GetPixelColor(1, 1));
        // (w - 2, h - 2) lies inside the green corner triangle, whose legs are 8 pixels long.
        EXPECT_EQ(kGreen, canvas->GetPixelColor(static_cast<std::uint16_t>(w - 2), static_cast<std::uint16_t>(h - 2)));
    }
}

TEST_F(Canvas, TexturedLinesUncoverAPatternFixedToTheCanvas)
{
    auto canvas = MakeCanvas(ka::PixelFormat::eRGBA8888, ka::TextureFormat::eRGBA, 64, 64);
    // A 2 x 2 pattern: left column red, right column green.
    ka::GLTexture pattern(ka::TextureFormat::eRGBA);
    // Four RGBA texels, row by row: red, green, red, green. The two texel columns are therefore
    // red and green.
    std::uint8_t const texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255};
    pattern.Update(2, 2, ka::PixelFormat::eByte4, texels);
    Paint(*canvas, [&] { canvas->DrawTexturedLine(At(4, 20), At(40, 20), Fixed(6), pattern, Fixed(1), false); });

    // Whole texel columns of the canvas alternate, wherever the line starts.
    for (int x = 8; x < 36; ++x) {
        SCOPED_TRACE(x);
        ka::Vector3 const expected = x % 2 == 0 ? kRed : kGreen;
        EXPECT_EQ(expected, canvas->GetPixelColor(x, 20));
    }
    EXPECT_EQ(kBlack, canvas->GetPixelColor(20, 30));

    // The canvas's own draw texture has no image: nothing is drawn.
    Paint(*canvas, [&] { canvas->DrawTexturedLine(At(4, 40), At(40, 40), Fixed(6), Fixed(1), false); });
    EXPECT_EQ(kBlack, canvas->GetPixelColor(20, 40));
}

TEST_F(Canvas, OnlyTheMarkedAreaReachesTheTexture)
{
    auto canvas = MakeCanvas();
    Paint(*canvas, [&] { canvas->DrawPoint(At(10.5, 10.5), Fixed(2), kWhite, Fixed(1), false); });
    ASSERT_EQ(kWhite, canvas->GetPixelColor(10, 10));

    // A paint section starts from the texture: a later section keeps the point.
    Paint(*canvas, [&] { canvas->DrawPoint(At(200.5, 100.5), Fixed(2), kRed, Fixed(1), false); });
    EXPECT_EQ(kWhite, canvas->GetPixelColor(10, 10));
    EXPECT_EQ(kRed, canvas->GetPixelColor(200, 100));
}

}  // namespace
