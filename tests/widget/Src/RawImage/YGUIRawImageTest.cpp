// GUI raw images: loading by name in the order of the formats, tiled images,
// 16-bit and paletted UDI pixels, and the nearest-neighbour scaled copy.
#include "widget/Src/RawImage/YGUIRawImage.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/ImageFileWriter.h"
#include "tests/support/TempDeviceRoot.h"
#include "tests/widget/WidgetTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using testsupport::TgaFixture;
using testsupport::UdiFixture;

typedef std::vector<std::uint8_t> Bytes;

// A w x h 32-bit top-left TGA of one B, G, R, A colour.
Bytes SolidTga(std::uint16_t w, std::uint16_t h, std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a)
{
    TgaFixture f;
    f.width = w;
    f.height = h;
    f.bits = 32;
    // Bit 5 of the TGA descriptor puts the origin at the top left, so the first stored row is row
    // 0. The B, G, R, A order is stored as given, and the loader hands it back as R, G, B, A.
    f.descriptor = 0x20;
    for (int i = 0; i < w * h; ++i) {
        f.data.insert(f.data.end(), {b, g, r, a});
    }
    return testsupport::TgaFileBytes(f);
}

class YGUIRawImageTest : public testsupport::DeviceTest {
protected:
    // Every test gets a fresh res/UI/UITexture folder under the temporary device root.
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_folder = m_device.Root() + "/res/UI/UITexture/";
        testsupport::MakeFolders(m_folder);
    }

    void Put(std::string const& name, Bytes const& bytes) { testsupport::WriteFile(m_folder + name, bytes); }

    // Assumes 4 bytes per pixel in rows of GetWidth pixels, so it fits only RGBA images.
    Bytes PixelAt(YGUIRawImage const& image, int x, int y) const
    {
        std::uint8_t const* p = image.GetPixels() + (static_cast<std::size_t>(y) * image.GetWidth() + x) * 4u;
        return Bytes(p, p + 4);
    }

    std::string m_folder;
};

TEST_F(YGUIRawImageTest, ConversionsOf16BitPixels)
{
    struct Case {
        char const* format;
        void (*convert)(std::uint8_t*, std::uint8_t const*, int, int);
        std::uint16_t value;
        Bytes expected;
    };
    // Each 16-bit value is fed in little-endian order. 565 0xFFFF gives 31 << 3 = 248 and 63 << 2
    // = 252, with no low bits filled in, and alpha 255. In 5551 the alpha is bit 0, so 0x0001 is
    // opaque black and 0xF800 is red with alpha 0. 4444 0x1234 gives nibbles 1, 2, 3, 4, each
    // shifted left by 4: 16, 32, 48, 64.
    Case const cases[] = {
        {"565", &YGUIRawImage::RGB565toRGBA8888, 0xFFFF, {248, 252, 248, 255}},
        {"5551", &YGUIRawImage::RGB5551toRGBA8888, 0x0001, {0, 0, 0, 255}},
        {"5551", &YGUIRawImage::RGB5551toRGBA8888, 0xF800, {248, 0, 0, 0}},
        {"4444", &YGUIRawImage::RGBA4444toRGBA8888, 0x1234, {16, 32, 48, 64}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << std::hex << c.value);
        std::uint8_t const source[2] = {static_cast<std::uint8_t>(c.value), static_cast<std::uint8_t>(c.value >> 8)};
        std::uint8_t out[4] = {};
        c.convert(out, source, 1, 1);
        EXPECT_EQ(c.expected, Bytes(out, out + 4));
    }
}

// LoadImage drops the ".png" it is given and tries ".udi", ".tga" and ".bmp" in that order, taking
// the first file found. Files are added last format first, so each new one takes over from the
// last.
TEST_F(YGUIRawImageTest, LoadImageTriesUdiThenTgaThenBmp)
{
    testsupport::BmpFixture bmp;
    bmp.width = 1;
    bmp.height = 1;
    bmp.bitCount = 24;
    bmp.data = {1, 2, 3};
    Put("button.bmp", testsupport::BmpFileBytes(bmp));
    YGUIRawImage image;
    {
        // Not finding the ".udi" (or the ".tga") on the way is no fault: nothing is printed.
        widgettest::StdoutCapture out;
        image.LoadImage("button.png", m_folder);
        EXPECT_EQ(std::vector<std::string>{}, out.Lines());
    }
    ASSERT_NE(nullptr, image.GetPixels());
    EXPECT_EQ((Bytes{3, 2, 1, 255}), PixelAt(image, 0, 0));  // 24 bits: opaque

    Put("button.tga", SolidTga(1, 1, 10, 20, 30, 40));
    {
        widgettest::StdoutCapture out;
        image.LoadImage("button.png", m_folder);
        EXPECT_EQ(std::vector<std::string>{}, out.Lines());
    }
    // The TGA was written as B 10, G 20, R 30, A 40.
    EXPECT_EQ((Bytes{30, 20, 10, 40}), PixelAt(image, 0, 0));

    UdiFixture udi;
    udi.width = 1;
    udi.height = 1;
    udi.pixels = {7, 8, 9, 10};
    Put("button.udi", testsupport::UdiFileBytes(udi));
    image.LoadImage("button.png", m_folder);
    EXPECT_EQ((Bytes{7, 8, 9, 10}), PixelAt(image, 0, 0));
    EXPECT_EQ(1, image.GetChanged());

    // A name found in no format clears the picture: no pixels and width 0.
    image.LoadImage("nothing", m_folder);
    EXPECT_EQ(nullptr, image.GetPixels());
    EXPECT_EQ(0, image.GetWidth());
}

TEST_F(YGUIRawImageTest, UdiPalettesAndSixteenBitFormatsBecomeRGBA)
{
    struct Case {
        char const* what;
        UdiFixture udi;
        Bytes first;
        Bytes second;
    };
    std::vector<Case> cases;
    {
        UdiFixture f;  // 16 entries of 4 bytes; entry i = (i, i, i, 255)
        f.width = 2;
        f.height = 1;
        f.pixelFormat = 1;
        f.bitsPerPixel = 32;
        f.paletteType = 1;
        // The palette is stored ahead of the indices: 16 entries of 4 bytes.
        for (std::uint8_t i = 0; i < 16; ++i) {
            f.pixels.insert(f.pixels.end(), {i, i, i, 255});
        }
        // 0x3A picks entry 3 for pixel 0 and entry 10 for pixel 1.
        f.pixels.push_back(0x3A);  // high nibble first
        cases.push_back({"16 entries", f, {3, 3, 3, 255}, {10, 10, 10, 255}});
    }
    {
        UdiFixture f;  // 256 entries of R5G6B5; entry 1 = white
        f.width = 2;
        f.height = 1;
        f.pixelFormat = 3;
        f.bitsPerPixel = 16;
        f.paletteType = 2;
        f.pixels.assign(512, 0);
        // Entry 1 is bytes 2 and 3 of the 512-byte palette, 0xFFFF, which becomes white as in the
        // 565 conversion. Index bytes 1 and 0 then pick white and black.
        f.pixels[2] = 0xFF;
        f.pixels[3] = 0xFF;
        f.pixels.insert(f.pixels.end(), {1, 0});
        cases.push_back({"256 entries of 565", f, {248, 252, 248, 255}, {0, 0, 0, 255}});
    }
    {
        UdiFixture f;  // no palette, R4G4B4A4
        f.width = 2;
        f.height = 1;
        f.pixelFormat = 4;
        f.bitsPerPixel = 16;
        // Little-endian 0x1234 gives 16, 32, 48, 64 as above, and 0xFFFF gives 15 << 4 = 240 in
        // every channel.
        f.pixels = {0x34, 0x12, 0xFF, 0xFF};
        cases.push_back({"4444 pixels", f, {16, 32, 48, 64}, {240, 240, 240, 240}});
    }
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Put("p.udi", testsupport::UdiFileBytes(c.udi));
        YGUIRawImage image;
        ASSERT_TRUE(image.LoadTexture(m_folder + "p.udi"));
        EXPECT_EQ(c.first, PixelAt(image, 0, 0));
        EXPECT_EQ(c.second, PixelAt(image, 1, 0));
    }
}

// A refused picture makes LoadTexture return false and print one line with the path and the
// reason, and the picture loaded earlier stays. Pictures fit in 480 x 272 either way up.
TEST_F(YGUIRawImageTest, PicturesItCannotConvertOrShowAreRefusedAndKeepThePicture)
{
    Put("keep.tga", SolidTga(1, 1, 1, 2, 3, 4));
    YGUIRawImage image;
    ASSERT_TRUE(image.LoadTexture(m_folder + "keep.tga"));
    // Packed UDI files: large pictures in small files.
    struct Case {
        char const* what;
        std::uint16_t width;
        std::uint16_t height;
        std::uint8_t pixelFormat;
        std::uint8_t bits;
        std::uint8_t paletteType;
        char const* refusal;  // null: the picture loads
    };
    Case const cases[] = {
        {"L8A8", 2, 2, 5, 16, 0, "pixel format 5 at 16 bits is not supported"},
        {"565 declared as 8 bits", 2, 2, 3, 8, 0, "pixel format 3 at 8 bits is not supported"},
        {"R8G8B8A8 declared as 16 bits", 2, 2, 1, 16, 0, "pixel format 1 at 16 bits is not supported"},
        {"a palette type 3", 2, 2, 1, 32, 3, "pixel format 1 at 32 bits is not supported"},
        {"A8R8G8B8 with a palette", 2, 2, 0, 32, 1, "pixel format 0 at 32 bits is not supported"},
        {"a pixel format beyond the table", 2, 2, 9, 16, 0, "pixel format 9 at 16 bits is not supported"},
        {"the screen, landscape", 480, 272, 3, 16, 1, nullptr},
        {"the screen, portrait", 272, 480, 3, 16, 1, nullptr},
        {"one column wider than the screen", 481, 272, 3, 16, 1, "481x272 is larger than the screen"},
        {"too high either way up", 273, 273, 3, 16, 1, "273x273 is larger than the screen"},
        {"a texture's 1024 x 1024", 1024, 1024, 3, 16, 1, "1024x1024 is larger than the screen"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        UdiFixture f;
        f.width = c.width;
        f.height = c.height;
        f.pixelFormat = c.pixelFormat;
        f.bitsPerPixel = c.bits;
        f.paletteType = c.paletteType;
        // 32 palette bytes plus half a byte per pixel, matching 16 entries of 16 bits with 4-bit
        // indices: 480 x 272 gives 32 + 65280 = 65312 bytes. The payload never drops below 2048
        // bytes.
        f.pixels.assign(std::max<std::size_t>(2048, 32u + std::size_t(c.width) * c.height / 2u), 1);
        f.compression = 1;
        Put("bad.udi", testsupport::UdiFileBytes(f));
        widgettest::StdoutCapture out;
        EXPECT_EQ(c.refusal == nullptr, image.LoadTexture(m_folder + "bad.udi"));
        std::vector<std::string> const lines = out.Lines();
        if (c.refusal == nullptr) {
            EXPECT_EQ(c.width, image.GetWidth());
            EXPECT_TRUE(lines.empty());
            // After a successful load, keep.tga is loaded again so the next row still checks
            // against it.
            ASSERT_TRUE(image.LoadTexture(m_folder + "keep.tga"));
            continue;
        }
        EXPECT_EQ((std::vector<std::string>{"[YGUIRawImage][LoadTexture] " + m_folder + "bad.udi: " + c.refusal}),
                  lines);
        ASSERT_NE(nullptr, image.GetPixels());
        // keep.tga was written as B 1, G 2, R 3, A 4.
        EXPECT_EQ((Bytes{3, 2, 1, 4}), PixelAt(image, 0, 0));
    }
    // Any kind of file: a TGA one pixel wider than the screen.
    Put("wide.tga", SolidTga(481, 1, 0, 0, 0, 0));
    EXPECT_FALSE(image.LoadTexture(m_folder + "wide.tga"));
    EXPECT_EQ((Bytes{3, 2, 1, 4}), PixelAt(image, 0, 0));
}

TEST_F(YGUIRawImageTest, TilesAreAssembledAndCutAtTheImageEdge)
{
    testsupport::MakeFolders(m_folder + "NP2T_big");
    // Tiles are looked up in NP2T_<name>/ as <name>_TileNN.tga, each placed at its origin. Tile 0
    // covers columns 0 to 19. Tile 1 starts at 90, so only 10 of its columns fit before 100. Tile
    // 2 starts at 100, beyond the edge, and tile 3 at (50, 2) has no file.
    Put("NP2T_big/big.np2t", testsupport::Np2tFileBytes(100, 4, {{0, 0}, {90, 0}, {100, 0}, {50, 2}}));
    Put("NP2T_big/big_Tile00.tga", SolidTga(20, 4, 0, 0, 10, 255));
    Put("NP2T_big/big_Tile01.tga", SolidTga(20, 4, 0, 0, 11, 255));  // 10 of 20 columns fit
    Put("NP2T_big/big_Tile02.tga", SolidTga(5, 5, 0, 0, 12, 255));   // beyond the right edge
    // Tile 3 is missing: its area stays transparent black.
    YGUIRawImage image;
    image.LoadImage("big.png", m_folder);
    ASSERT_NE(nullptr, image.GetPixels());
    EXPECT_EQ(100, image.GetWidth());
    EXPECT_EQ(4, image.GetHeight());
    EXPECT_EQ((Bytes{10, 0, 0, 255}), PixelAt(image, 19, 3));
    // Column 20 lies outside every tile that was found, so it stays transparent black.
    EXPECT_EQ((Bytes{0, 0, 0, 0}), PixelAt(image, 20, 0));
    EXPECT_EQ((Bytes{11, 0, 0, 255}), PixelAt(image, 90, 0));
    EXPECT_EQ((Bytes{11, 0, 0, 255}), PixelAt(image, 99, 3));
    EXPECT_EQ((Bytes{0, 0, 0, 0}), PixelAt(image, 50, 2));
}

TEST_F(YGUIRawImageTest, BadDescriptorsLeaveTheImageEmpty)
{
    testsupport::MakeFolders(m_folder + "NP2T_t");
    Bytes const good = testsupport::Np2tFileBytes(8, 8, {{0, 0}, {4, 4}});
    struct Case {
        char const* what;
        Bytes bytes;
        bool loads;
    };
    Bytes badMagic = good;
    badMagic[0] = 0;
    Bytes huge = good;
    huge[7] = 0x40;  // width beyond any picture
    // Sizes from the descriptor alone: nothing larger than the screen either way up.
    Bytes const wide = testsupport::Np2tFileBytes(481, 1, {});
    Bytes const tall = testsupport::Np2tFileBytes(273, 273, {});
    Bytes const fullLandscape = testsupport::Np2tFileBytes(480, 272, {});
    Bytes const fullPortrait = testsupport::Np2tFileBytes(272, 480, {});
    // 4096 × 4096 × 4 bytes is 64 MiB.
    Bytes const screenful = testsupport::Np2tFileBytes(4096, 4096, {});
    Bytes const noWidth = testsupport::Np2tFileBytes(0, 8, {{0, 0}});
    Bytes manyTiles = good;
    manyTiles[12] = 200;  // more tiles announced than the file holds
    std::vector<Case> cases = {
        {"wrong magic", badMagic, false},
        {"cut header", Bytes(good.begin(), good.begin() + 12), false},
        {"huge size", huge, false},
        {"wider than the screen", wide, false},
        {"taller than the screen", tall, false},
        {"64 MiB announced", screenful, false},
        {"no width", noWidth, false},
        {"the screen, landscape", fullLandscape, true},
        {"the screen, portrait", fullPortrait, true},
        {"tiles announced but missing", manyTiles, true},
    };
    // A cut to 12 bytes fails, while every cut from 16 bytes on still loads, since the tile
    // records are read only as far as the data goes.
    for (std::size_t length = 16; length < good.size(); ++length) {
        cases.push_back({"cut tile records", Bytes(good.begin(), good.begin() + length), true});
    }
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Put("NP2T_t/t.np2t", c.bytes);
        YGUIRawImage image;
        // IntegrateNp2Texture returns true exactly when it leaves pixels in the image.
        EXPECT_EQ(c.loads, image.IntegrateNp2Texture("t", m_folder));
        EXPECT_EQ(c.loads, image.GetPixels() != nullptr);
    }
}

TEST_F(YGUIRawImageTest, ScalingPicksNearestSourceColumns)
{
    // Each pixel stores its column in red and its row in green, so a scaled pixel shows which
    // source pixel it came from.
    std::uint8_t* pixels = new std::uint8_t[100 * 50 * 4];
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            std::uint8_t* p = pixels + (y * 100 + x) * 4;
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 0;
            p[3] = 255;
        }
    }
    YGUIRawImage image;
    image.SetImage(pixels, 100, 50, eYGUIImage_RGBA8888);
    std::uint8_t const* scaled = image.GetRenderBuffer(200, 100, eScale_Nearest);
    ASSERT_NE(nullptr, scaled);
    // The expected values match rounding i × 100 / 200 to nearest with halves going up: 1 gives
    // 0.5 → 1, 3 gives 1.5 → 2, and 199 gives 99.5 → 100, which is clamped to 99. Row 2 gives 2 ×
    // 50 / 100 = 1.
    int const expectedColumns[] = {0, 1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expectedColumns[i], scaled[i * 4]);
    }
    EXPECT_EQ(99, scaled[199 * 4]);                       // clamped to the last column
    EXPECT_EQ(1, scaled[(2 * 200) * 4 + 1]);              // row 2 takes source row 1
    // Any scale type other than eScale_Nearest gets no buffer.
    EXPECT_EQ(nullptr, image.GetRenderBuffer(200, 100, static_cast<ESCALETYPE>(1)));

    // One side grows while the other shrinks, then both come back: the buffer
    // grows with the bytes needed (ASan watches the writes).
    ASSERT_NE(nullptr, image.GetRenderBuffer(200, 10, eScale_Nearest));
    ASSERT_NE(nullptr, image.GetRenderBuffer(100, 100, eScale_Nearest));
    ASSERT_NE(nullptr, image.GetRenderBuffer(90, 90, eScale_Nearest));
    // A copy at the source size equals the source bytes, even after the buffer was used for other
    // sizes. Neither SetImage nor the copies set the changed flag, unlike a load.
    std::uint8_t const* same = image.GetRenderBuffer(100, 50, eScale_Nearest);
    EXPECT_EQ(0, std::memcmp(same, pixels, 100 * 50 * 4));
    EXPECT_EQ(0, image.GetChanged());
}

TEST_F(YGUIRawImageTest, SameSizeCopyOfAnRGBImageUsesThreeBytes)
{
    std::uint8_t* pixels = new std::uint8_t[6]{1, 2, 3, 4, 5, 6};
    YGUIRawImage image;
    image.SetImage(pixels, 2, 1, eYGUIImage_RGB888);
    std::uint8_t const* copy = image.GetRenderBuffer(2, 1, eScale_Nearest);
    EXPECT_EQ((Bytes{1, 2, 3, 4, 5, 6}), Bytes(copy, copy + 6));
    std::uint8_t const* wide = image.GetRenderBuffer(4, 1, eScale_Nearest);
    // RGB888 keeps 3 bytes per pixel. Widening 2 columns to 4 picks columns 0, 1, 1 and 1, the
    // last one after clamping 1.5 → 2 down to 1.
    EXPECT_EQ((Bytes{1, 2, 3, 4, 5, 6, 4, 5, 6, 4, 5, 6}), Bytes(wide, wide + 12));
    image.Release();
    // After Release the image has nothing left to copy.
    EXPECT_EQ(nullptr, image.GetRenderBuffer(2, 1, eScale_Nearest));
}

// UDI headers with random sizes, formats and palette types: each picture
// loads or is refused without reading past its pixel data (ASan watches).
TEST_F(YGUIRawImageTest, MutatedUdiHeadersLoadOrAreRefused)
{
    UdiFixture f;
    f.width = 4;
    f.height = 4;
    f.pixelFormat = 3;
    f.bitsPerPixel = 16;
    f.paletteType = 1;
    // 16 palette entries of 2 bytes give 32 bytes, and 16 pixels at half a byte each give 8 more.
    f.pixels.assign(32 + 8, 0x5A);
    Bytes const good = testsupport::UdiFileBytes(f);
    std::uint32_t seed = 777;
    // A fixed seed makes every run mutate the same way. Dropping the low 8 bits avoids the short
    // cycles of a generator's lowest bits.
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    std::size_t const fields[] = {16, 17, 18, 19, 24, 25, 27};  // size, format, depth, palette type
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        Bytes file = good;
        // The first change is half the time a small value from 0 to 5, near the valid codes, and
        // otherwise any byte. The second change is a value from 0 to 39.
        file[fields[next() % 7]] = static_cast<std::uint8_t>(next() % 2 == 0 ? next() % 6 : next());
        file[fields[next() % 7]] = static_cast<std::uint8_t>(next() % 40);
        Put("m.udi", file);
        YGUIRawImage image;
        if (image.LoadTexture(m_folder + "m.udi")) {
            EXPECT_NE(nullptr, image.GetPixels());
            // An odd target size makes the copy read the loaded picture at the sizes its header
            // gave.
            image.GetRenderBuffer(7, 3, eScale_Nearest);
        }
    }
}

}  // namespace
