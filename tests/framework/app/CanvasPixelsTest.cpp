/*
 * Checks the canvas's pixel mirror: converting colours into each pixel format, reading pixels
 * back, flood fills that change only the mirror or also the texture, and copies of 5-6-5 and 8-8-8
 * images into the mirror. The copy tests also cover argument checks and clipping. Helpers build
 * source images in memory and predict the packed 5-6-5 value each copied pixel should hold. Each
 * test makes a fresh 320 x 240 canvas and reads pixels either as colours or as raw mirror values,
 * so both the conversion and the stored bits are checked.
 */
#include "framework/app/Canvas.h"

#include "platform/control/PlatformControl.h"
#include "tests/framework/app/CanvasFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using canvastest::At;
using canvastest::kBlack;
using canvastest::kBlue;
using canvastest::kRed;
using canvastest::kWhite;
using canvastest::Rgb;
using ka::Fixed;

// Exact text the canvas prints for a bad source rectangle; the copy tests match the printed debug
// lines against it, so a change to the message must be made here too.
char const* const kInvalidInput =
    "ERROR invalid input\nsrc1 (srcX1 & srcY1) must be top left corner of the rectangle and the rectangle must "
    "have non zero area\n";
char const* const kInvalidDestination =
    "ERROR invalid destination input(s); the destination is not within the boundries of the canvas\n";

// width x height 5-6-5 pixels in native order; pixel (x, y) = value(x, y).
template <typename F>
std::vector<std::uint8_t> Image565(int width, int height, F value)
{
    // Two bytes per pixel, with rows one after another; the product is taken in size_t.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint16_t const pixel = value(x, y);
            // memcpy keeps the host's byte order, the native order the canvas reads; pixel (x, y)
            // starts at byte 2 (x + width y).
            std::memcpy(&bytes[(x + width * y) * 2], &pixel, 2);
        }
    }
    return bytes;
}

// width x height RGB pixels; pixel (x, y) = (10 x, 10 y, 200).
std::vector<std::uint8_t> Image888(int width, int height)
{
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red and green encode the position, so a copied pixel shows which source pixel it
            // came from; for the widths of at most 6 used here, 10 x stays well below 256.
            bytes.push_back(static_cast<std::uint8_t>(10 * x));
            bytes.push_back(static_cast<std::uint8_t>(10 * y));
            bytes.push_back(200);
        }
    }
    return bytes;
}

std::uint16_t Packed888(int x, int y)
{
    // Expected 5-6-5 value of Image888's pixel (x, y): the top 5 bits of red go to bits 11-15, the
    // top 6 of green to bits 5-10, the top 5 of blue to bits 0-4. For (2, 1): red 20 & 0xF8 = 16
    // gives 0x1000, green 10 & 0xFC = 8 gives 0x40, blue 200 >> 3 = 25 gives 0x19, so 0x1059.
    return static_cast<std::uint16_t>((((10 * x) & 0xF8) << 8) | (((10 * y) & 0xFC) << 3) | (200 >> 3));
}

class CanvasPixels : public canvastest::CanvasTest {};

TEST_F(CanvasPixels, ConvertsColoursToAndFromEachPixelFormat)
{
    // In 5-6-5, orange (1, 0.5, 0) packs red 31 into 0xF800 and green 0.5 x 63 = 31.5, kept as 31,
    // into 0x3E0, giving 0xFBE0. In 4-4-4-4 the green half becomes 7 and in 8-8-8-8 it becomes
    // 0x7F. Both put an opaque alpha in the lowest field, so black is 0x000F. The 5-5-5-1 row
    // expects 0.
    struct {
        ka::PixelFormat::ePixelFormat format;
        ka::TextureFormat::eTextureFormat texture;
        ka::Vector3 colour;
        std::uint32_t pixel;
    } const cases[] = {
        {ka::PixelFormat::eRGB565, ka::TextureFormat::eRGB, Rgb(1, 0.5, 0), 0xFBE0u},
        {ka::PixelFormat::eRGB565, ka::TextureFormat::eRGB, kWhite, 0xFFFFu},
        {ka::PixelFormat::eRGBA4444, ka::TextureFormat::eRGBA, Rgb(1, 0.5, 0), 0xF70Fu},
        {ka::PixelFormat::eRGBA4444, ka::TextureFormat::eRGBA, kBlack, 0x000Fu},
        {ka::PixelFormat::eRGBA8888, ka::TextureFormat::eRGBA, Rgb(1, 0.5, 0), 0xFF7F00FFu},
        {ka::PixelFormat::eRGBA5551, ka::TextureFormat::eRGBA, kWhite, 0u},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.format);
        kafw::Canvas canvas(c.format, c.texture);
        EXPECT_EQ(c.pixel, canvas.VectorToColor(c.colour));
    }
}

TEST_F(CanvasPixels, AFieldAtItsMaximumReadsBackAsExactlyOne)
{
    auto canvas = MakeCanvas();
    // Pixel (0, 0) has every field at its maximum and pixel (1, 0) only red, so reading back must
    // map 31 and 63 to exactly 1 rather than 31/32 or 63/64.
    std::vector<std::uint8_t> image = Image565(2, 1, [](int x, int) { return x == 0 ? 0xFFFF : 0xF800; });
    // With all four corners 0, the whole 2 x 1 image is copied to (10, 20).
    canvas->CopyRGB565ToRGB565(2, 1, image.data(), 10, 20, 0, 0, 0, 0);
    EXPECT_EQ(kWhite, canvas->GetPixelColor(10, 20));
    EXPECT_EQ(kRed, canvas->GetBufferColor(11, 20));
    // Outside the mirror: black instead of a read past it.
    EXPECT_EQ(kBlack, canvas->GetPixelColor(320, 20));
    EXPECT_EQ(kBlack, canvas->GetPixelColor(10, 240));
}

TEST_F(CanvasPixels, FloodFillKeepsToItsFourConnectedRegion)
{
    auto canvas = MakeCanvas();
    // A white diagonal from (0, 7) to (7, 0) splits the 8 x 8 corner; pixels
    // touching it only by a corner stay apart.
    std::vector<std::uint8_t> image = Image565(8, 8, [](int x, int y) { return x + y == 7 ? 0xFFFF : 0x0000; });
    // The pattern sits at the origin, so the corner above the diagonal is enclosed by the white
    // pixels and the canvas edges, while the black below it joins the rest of the canvas.
    canvas->CopyRGB565ToRGB565(8, 8, image.data(), 0, 0, 0, 0, 0, 0);

    // The seed (1, 1) has x + y = 2 < 7 and lies above the diagonal. (4, 4) and (7, 1) have x + y
    // = 8, beyond it, and stay black although they touch red pixels (3, 3) and (6, 0) at a corner.
    canvas->FloodFill(ka::Vector2(Fixed(1), Fixed(1)), kRed);
    struct {
        int x, y;
        ka::Vector3 expected;
    } const cases[] = {
        {0, 0, kRed},   {6, 0, kRed},     {0, 6, kRed},     {3, 3, kRed},
        {7, 0, kWhite}, {4, 3, kWhite},   {4, 4, kBlack},   {7, 7, kBlack},
        {7, 1, kBlack}, {100, 100, kBlack},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(c.expected, canvas->GetPixelColor(c.x, c.y));
    }

    // Filling a region with its own colour changes nothing.
    std::vector<std::uint8_t> const before(canvas->GetMirror(), canvas->GetMirror() + 320 * 240 * 2);
    // (2, 2) is already red after the first fill, so this fill finds its region already in the
    // fill colour.
    canvas->FloodFill(ka::Vector2(Fixed(2), Fixed(2)), kRed);
    // A seed at x = 400 lies outside the 320-wide mirror and must change nothing either.
    canvas->FloodFill(ka::Vector2(Fixed(400), Fixed(2)), kBlue);
    EXPECT_EQ(before, std::vector<std::uint8_t>(canvas->GetMirror(), canvas->GetMirror() + 320 * 240 * 2));
}

TEST_F(CanvasPixels, FloodFillLeavesTheTextureAndFloodFillSolidUploads)
{
    auto canvas = MakeCanvas();
    // FloodFill changes only the mirror: the whole black canvas reads white, as (300, 200) shows,
    // but nothing is uploaded.
    canvas->FloodFill(ka::Vector2(Fixed(5), Fixed(5)), kWhite);
    EXPECT_EQ(kWhite, canvas->GetPixelColor(300, 200));
    // Drawing makes the mirror stale; the refresh shows the texture never had the fill.
    Paint(*canvas, [&] { canvas->DrawPoint(At(1.5, 1.5), Fixed(1), kRed, Fixed(1), false); });
    EXPECT_EQ(kBlack, canvas->GetPixelColor(300, 200));

    // FloodFillSolid also sends its result to the texture, so the blue survives the next
    // read-back.
    canvas->FloodFillSolid(At(300, 200), kBlue);
    Paint(*canvas, [&] { canvas->DrawPoint(At(1.5, 1.5), Fixed(1), kWhite, Fixed(1), false); });
    EXPECT_EQ(kBlue, canvas->GetPixelColor(300, 200));
    EXPECT_EQ(kWhite, canvas->GetPixelColor(1, 1));
}

TEST_F(CanvasPixels, CopiesChecksTheSourceRectangleAndTheDestination)
{
    // Every case is rejected before anything is written: the mirror keeps black (0) at both probed
    // pixels, and the matching message must be printed.
    std::vector<std::uint8_t> image = Image888(6, 6);
    struct {
        char const* name;
        std::uint32_t dstX, dstY, x1, y1, x2, y2;
        char const* message;
    } const cases[] = {
        {"corners (2, 0, 2, 5): no width", 0, 0, 2, 0, 2, 5, kInvalidInput},
        {"corners (0, 3, 4, 3): no height", 0, 0, 0, 3, 4, 3, kInvalidInput},
        {"x1 right of x2", 0, 0, 4, 0, 2, 5, kInvalidInput},
        {"y1 below y2", 0, 0, 0, 4, 2, 1, kInvalidInput},
        {"destination right of the canvas", 320, 0, 0, 0, 0, 0, kInvalidDestination},
        {"destination below the canvas", 0, 240, 0, 0, 0, 0, kInvalidDestination},
    };
    // x1 == x2 or y1 == y2 leaves no area, whereas all four corners 0 mean the whole source; a
    // destination at x = 320 or y = 240 lies just past the canvas.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new canvas and cleared debug lines for each case keep one case's output out of the
        // next case's checks.
        auto canvas = MakeCanvas();
        PlatformControl::ClearDebugLines();
        canvas->CopyRGB888ToRGB565(6, 6, image.data(), c.dstX, c.dstY, c.x1, c.y1, c.x2, c.y2);
        EXPECT_TRUE(Printed(c.message));
        EXPECT_EQ(0u, MirrorPixel(*canvas, 0, 0));
        EXPECT_EQ(0u, MirrorPixel(*canvas, 3, 3));
    }
}

TEST_F(CanvasPixels, CopiesAreClippedToTheCanvasAndToTheSource)
{
    std::vector<std::uint8_t> image = Image888(6, 4);
    // Clipping examples: at (316, 238) the 6 x 4 source leaves only 4 x 2 pixels on the 320 x 240
    // canvas. Corners (3, 2) to (100, 100) keep source columns 3 to 5 and rows 2 to 3, so 3 x 2
    // pixels are written at (70, 70).
    struct {
        char const* name;
        std::uint32_t dstX, dstY, x1, y1, x2, y2;
        // The mirror rectangle written, and the source pixel of its first corner.
        int left, top, right, bottom, sourceX, sourceY;
    } const cases[] = {
        {"all corners 0: the whole source", 10, 20, 0, 0, 0, 0, 10, 20, 16, 24, 0, 0},
        {"clipped at the right and bottom", 316, 238, 0, 0, 0, 0, 316, 238, 320, 240, 0, 0},
        {"a part of the source", 50, 60, 2, 1, 5, 3, 50, 60, 53, 62, 2, 1},
        // The first pixel of each row is copied before the row's end is tested.
        {"corners (0, 0, 0, 5): column 0 of every row", 30, 30, 0, 0, 0, 5, 30, 30, 31, 34, 0, 0},
        {"corners past the source read only what is there", 70, 70, 3, 2, 100, 100, 70, 70, 73, 72, 3, 2},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto canvas = MakeCanvas();
        PlatformControl::ClearDebugLines();
        canvas->CopyRGB888ToRGB565(6, 4, image.data(), c.dstX, c.dstY, c.x1, c.y1, c.x2, c.y2);
        // A clipped copy is not an error, so nothing is printed.
        EXPECT_TRUE(PlatformControl::GetDebugLines().empty());
        // Scans the expected rectangle plus a one-pixel border on every side; right and bottom are
        // exclusive, so x == right is border. A write one pixel too far therefore fails, and
        // border pixels off the canvas are skipped.
        for (int y = c.top - 1; y <= c.bottom; ++y) {
            for (int x = c.left - 1; x <= c.right; ++x) {
                if (x < 0 || y < 0 || x >= 320 || y >= 240) {
                    continue;
                }
                bool const inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                std::uint32_t const expected =
                    inside ? Packed888(c.sourceX + x - c.left, c.sourceY + y - c.top) : 0u;
                ASSERT_EQ(expected, MirrorPixel(*canvas, x, y)) << x << ", " << y;
            }
        }
    }
}

TEST_F(CanvasPixels, TheRectangleFormTakesTheIntegerPartsOfItsCorners)
{
    std::vector<std::uint8_t> image = Image888(6, 4);
    auto canvas = MakeCanvas();
    // Corners (1.5, 1.75) and (3.25, 2.5) become (1, 1) and (3, 2), a 2 x 1 rectangle. Source (1,
    // 1) and (2, 1) land at (0, 0) and (1, 0), and nothing else is written.
    canvas->CopyRGB888ToRGB565(6, 4, image.data(), 0, 0,
                               ka::Rectangle(Fixed(1.5), Fixed(1.75), Fixed(3.25), Fixed(2.5)));
    EXPECT_EQ(Packed888(1, 1), MirrorPixel(*canvas, 0, 0));
    EXPECT_EQ(Packed888(2, 1), MirrorPixel(*canvas, 1, 0));
    EXPECT_EQ(0u, MirrorPixel(*canvas, 2, 0));
    EXPECT_EQ(0u, MirrorPixel(*canvas, 0, 1));
}

TEST_F(CanvasPixels, ACopyKeepsDrawingNotYetReadBackAndShowsInTheTexture)
{
    auto canvas = MakeCanvas();
    Paint(*canvas, [&] { canvas->DrawPoint(At(100.5, 100.5), Fixed(1), kWhite, Fixed(1), false); });
    // The white point is only in the texture so far; the mirror has not been read back.
    ASSERT_TRUE(canvas->IsMirrorStale());

    std::vector<std::uint8_t> image = Image565(2, 2, [](int, int) { return 0xF800; });
    // The copy has to bring in the pending drawing before writing, or (100, 100) would read black.
    canvas->CopyRGB565ToRGB565(2, 2, image.data(), 10, 10, 0, 0, 0, 0);
    EXPECT_EQ(kWhite, canvas->GetPixelColor(100, 100));

    // Both reach the texture: a later read-back still has them.
    Paint(*canvas, [&] { canvas->DrawPoint(At(200.5, 200.5), Fixed(1), kBlue, Fixed(1), false); });
    EXPECT_EQ(kWhite, canvas->GetPixelColor(100, 100));
    // 0xF800 is pure red, and (11, 11) lies inside the 2 x 2 copy placed at (10, 10).
    EXPECT_EQ(kRed, canvas->GetPixelColor(11, 11));
    EXPECT_EQ(kBlue, canvas->GetPixelColor(200, 200));
}

}  // namespace
