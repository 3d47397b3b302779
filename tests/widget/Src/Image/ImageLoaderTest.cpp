// The picture loaders: choosing by extension, TGA (stored and run-length),
// BMP, UDI, DDS blocks and the two writers; cut and lying files fail cleanly.
#include "widget/Src/Image/ImageData.h"
#include "widget/Src/Image/ImageLoader.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ImageFileWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using testsupport::BmpFixture;
using testsupport::TgaFixture;
using testsupport::UdiFixture;

typedef std::vector<std::uint8_t> Bytes;

class ImageLoaderTest : public testsupport::DeviceTest {
protected:
    // m_data is released with UnloadBMPData before the base fixture tears down the device root.
    void TearDown() override
    {
        UnloadBMPData(&m_data);
        DeviceTest::TearDown();
    }

    std::string Write(std::string const& name, Bytes const& bytes)
    {
        // Files go under img/ in the device root; the full path is returned so it can be passed
        // straight to the loaders.
        std::string const path = m_device.MakePath("img/" + name);
        testsupport::WriteFile(path, bytes);
        return path;
    }

    // Copies the first size bytes of the loaded pixels; size must not exceed what the loader
    // produced.
    Bytes Data(std::size_t size) const { return Bytes(m_data.data, m_data.data + size); }

    // A 2 x 2 32-bit TGA, stored B, G, R, A, pixel i = (i, 10 + i, 20 + i, 30 + i).
    static TgaFixture Tga32(std::uint8_t descriptor)
    {
        TgaFixture f;
        f.width = 2;
        f.height = 2;
        f.bits = 32;
        f.descriptor = descriptor;
        for (std::uint8_t i = 0; i < 4; ++i) {
            f.data.insert(f.data.end(), {i, std::uint8_t(10 + i), std::uint8_t(20 + i), std::uint8_t(30 + i)});
        }
        return f;
    }

    // A run-length TGA, top row first, of the given packet bytes.
    static TgaFixture RunLength(std::uint16_t width, std::uint16_t height, std::uint8_t bits, Bytes packets)
    {
        TgaFixture f;
        f.width = width;
        f.height = height;
        f.bits = bits;
        // Descriptor 0x20 means the top row comes first, so decoded rows follow the packet order
        // with no flip.
        f.descriptor = 0x20;
        f.runLength = true;
        f.data = std::move(packets);
        return f;
    }

    BMPData m_data;
};

TEST_F(ImageLoaderTest, ExtensionChoosesTheDecoder)
{
    Bytes const tga = testsupport::TgaFileBytes(Tga32(0x20));
    Write("picture.TGA", tga);
    Write("picture.tga", tga);
    Write("picture.ud", tga);
    Write("picture.png", tga);
    struct Case {
        std::string path;
        int result;
    };
    std::string const folder = m_device.Root() + "/img/";
    // Both .TGA and .tga load, so the extension match ignores case. .ud, .png and a name without
    // an extension are refused with their own codes even though the bytes are a valid TGA. A
    // missing file gives a different code for each decoder, and an empty path gives -6.
    Case const cases[] = {
        {folder + "picture.TGA", 0}, {folder + "picture.tga", 0},  {folder + "picture.ud", -4},
        {folder + "picture.png", -5}, {"picture", -4},              {"", -6},
        {folder + "gone.tga", -3},    {folder + "gone.bmp", -5},    {folder + "gone.udi", -2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.result, LoadImageFromFile(c.path.c_str(), &m_data));
    }
    // A null output gives -6 even for a valid file.
    EXPECT_EQ(-6, LoadImageFromFile((folder + "picture.tga").c_str(), nullptr));
}

TEST_F(ImageLoaderTest, StoredTgaIsReorderedAndFlippedUnlessTopLeft)
{
    // Top-left origin: rows as stored; B, G, R, A becomes A, R, G, B.
    ASSERT_EQ(0, LoadTGAFile(Write("a.tga", testsupport::TgaFileBytes(Tga32(0x20))).c_str(), &m_data));
    EXPECT_EQ(2, m_data.width);
    EXPECT_EQ(32, m_data.bitsPerPixel);
    // Pixel 0 is stored as 0, 10, 20, 30 and comes out as 30, 20, 10, 0; pixel 1 gives 31, 21, 11,
    // 1.
    EXPECT_EQ((Bytes{30, 20, 10, 0, 31, 21, 11, 1}), Data(8));
    // Bottom-left origin: the rows are turned over.
    ASSERT_EQ(0, LoadTGAFile(Write("b.tga", testsupport::TgaFileBytes(Tga32(0x08))).c_str(), &m_data));
    // The second stored row (pixels 2 and 3) is now first, so the first output pixel is pixel 2:
    // 32, 22, 12, 2.
    EXPECT_EQ((Bytes{32, 22, 12, 2}), Data(4));

    TgaFixture f;
    f.width = 1;
    f.height = 1;
    f.bits = 24;
    f.data = {1, 2, 3};
    ASSERT_EQ(0, LoadTGAFile(Write("c.tga", testsupport::TgaFileBytes(f)).c_str(), &m_data));
    // A single row makes the origin irrelevant; the three stored bytes 1, 2, 3 come out reversed.
    EXPECT_EQ((Bytes{3, 2, 1}), Data(3));
}

TEST_F(ImageLoaderTest, RunLengthPacketsRepeatOrCarryLiterals)
{
    // A packet byte with the high bit set repeats the next pixel (low bits + 1) times: 0x83 gives
    // 4 copies. Without the high bit, (low bits + 1) literal pixels follow: 0x03 gives 4. Together
    // they fill exactly width 8.
    TgaFixture f = RunLength(8, 1, 24,
                             {0x83, 1, 2, 3,                                          // one pixel four times
                              0x03, 10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41, 42});  // four literals
    ASSERT_EQ(0, LoadTGAFile(Write("rle.tga", testsupport::TgaFileBytes(f)).c_str(), &m_data));
    EXPECT_EQ((Bytes{3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 12, 11, 10, 22, 21, 20, 32, 31, 30, 42, 41, 40}), Data(24));

    // 0x88 is a run of 9 pixels in an 8-pixel image: the load is refused with -2 and leaves no
    // pixels.
    f.data = {0x88, 1, 2, 3};  // nine pixels into eight
    EXPECT_EQ(-2, LoadTGAFile(Write("over.tga", testsupport::TgaFileBytes(f)).c_str(), &m_data));
    EXPECT_EQ(nullptr, m_data.data);
}

TEST_F(ImageLoaderTest, CutOrLyingTgaFilesFailWithoutPixels)
{
    // 0x87 repeats one 32-bit pixel 8 times, exactly filling 4 x 2.
    TgaFixture const rle = RunLength(4, 2, 32, {0x87, 1, 2, 3, 4});
    std::vector<Bytes> const files = {testsupport::TgaFileBytes(Tga32(0x20)), testsupport::TgaFileBytes(rle)};
    for (Bytes const& file : files) {
        // Every prefix of each file fails, from zero bytes up to one byte short, including cuts
        // inside the header, the pixel data and a packet.
        for (std::size_t length = 0; length < file.size(); ++length) {
            SCOPED_TRACE(length);
            EXPECT_NE(0, LoadTGAFromMemory(file.data(), static_cast<std::uint32_t>(length), &m_data));
            EXPECT_EQ(nullptr, m_data.data);
        }
    }
    struct Case {
        char const* what;
        std::size_t offset;
        std::uint8_t value;
    };
    // Header offsets used are 2 for the image type, 12 and 13 for the width, 15 for the high byte
    // of the height and 16 for bits per pixel. Setting offset 15 to 3 turns height 2 into 0x0302 =
    // 770 rows.
    Case const lies[] = {
        {"wider than the data", 12, 200}, {"taller than the data", 15, 3}, {"colour-mapped", 2, 1},
        {"no pixels", 12, 0},             {"12-bit pixels", 16, 12},
    };
    for (Case const& lie : lies) {
        SCOPED_TRACE(lie.what);
        Bytes file = files[0];
        file[lie.offset] = lie.value;
        // The width's high byte is cleared as well, so the width is exactly 200 or 0.
        if (lie.offset == 12) {
            file[13] = 0;
        }
        EXPECT_NE(0, LoadTGAFromMemory(file.data(), static_cast<std::uint32_t>(file.size()), &m_data));
        EXPECT_EQ(nullptr, m_data.data);
    }
    Bytes rle16 = files[1];
    rle16[16] = 16;  // run-length pixels of another depth than 24 or 32
    EXPECT_EQ(-2, LoadTGAFromMemory(rle16.data(), static_cast<std::uint32_t>(rle16.size()), &m_data));
    // 4000 x 4000 pixels from one packet: refused before 61 MiB are taken.
    TgaFixture const huge = RunLength(4000, 4000, 32, {0xFF, 1, 2, 3, 4});
    Bytes const hugeFile = testsupport::TgaFileBytes(huge);
    EXPECT_EQ(-2, LoadTGAFromMemory(hugeFile.data(), static_cast<std::uint32_t>(hugeFile.size()), &m_data));
    EXPECT_EQ(nullptr, m_data.data);
}

TEST_F(ImageLoaderTest, BmpPixelsAreReadPackedBehindTheHeaders)
{
    BmpFixture f;
    f.width = 2;
    f.height = 2;
    f.bitCount = 24;
    f.data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 12 bytes, no row padding
    std::string const path = Write("a.bmp", testsupport::BmpFileBytes(f));
    ASSERT_EQ(0, LoadImageFromFile(path.c_str(), &m_data));
    EXPECT_EQ(24, m_data.bitsPerPixel);
    // Each 3-byte pixel is reversed, so 1, 2, 3 becomes 3, 2, 1.
    EXPECT_EQ((Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}), Data(12));  // rows kept in file order

    f.bitCount = 32;
    f.data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ASSERT_EQ(0, LoadBMPFile(Write("b.bmp", testsupport::BmpFileBytes(f)).c_str(), &m_data));
    // A 32-bit pixel 1, 2, 3, 4 comes out fully reversed as 4, 3, 2, 1.
    EXPECT_EQ((Bytes{4, 3, 2, 1}), Data(4));

    f.bitCount = 8;
    // 1024 bytes hold 256 palette entries of 4 bytes each.
    f.palette.assign(1024, 0);
    f.palette[4 * 5] = 50;  // entry 5: B, G, R = 50, 60, 70
    f.palette[4 * 5 + 1] = 60;
    f.palette[4 * 5 + 2] = 70;
    f.data = {5, 0, 0, 5};
    BMPFile file;
    ASSERT_EQ(0, LoadBMPFile(Write("c.bmp", testsupport::BmpFileBytes(f)).c_str(), &file));
    // The depth converters return 1 on success, unlike the file loaders' 0. Index 5 gives R, G, B
    // = 70, 60, 50 and index 0 gives zeros.
    ASSERT_EQ(1, LoadBMPDataBit8_To_24(&file, &m_data));
    EXPECT_EQ((Bytes{70, 60, 50, 0, 0, 0}), Data(6));
    EXPECT_EQ(0, LoadBMPDataBit24(&file, &m_data));  // not its depth
    UnloadBMPFile(&file);
    // 8 bits: no 24 or 32.
    EXPECT_EQ(-5, LoadBMPFile(Write("c.bmp", testsupport::BmpFileBytes(f)).c_str(), &m_data));
    EXPECT_EQ(-2, LoadImageFromFile((m_device.Root() + "/img/c.bmp").c_str(), &m_data));
}

TEST_F(ImageLoaderTest, CutOrLyingBmpFilesFailCleanly)
{
    BmpFixture f;
    f.width = 2;
    f.height = -2;  // top-down: sized by its magnitude
    f.bitCount = 24;
    f.data.assign(12, 9);
    Bytes const good = testsupport::BmpFileBytes(f);
    BMPFile file;
    ASSERT_EQ(0, LoadBMPFromMemory(good.data(), static_cast<std::uint32_t>(good.size()), &file));
    ASSERT_EQ(1, LoadBMPDataBit24(&file, &m_data));
    // The negative height is reported as its magnitude, 2.
    EXPECT_EQ(2, m_data.height);
    for (std::size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_NE(0, LoadBMPFromMemory(good.data(), static_cast<std::uint32_t>(length), &file));
        // Each refused prefix leaves file.data null.
        EXPECT_EQ(nullptr, file.data);
    }
    Bytes notBM = good;
    notBM[0] = 'X';
    // The first bytes must be the 'B', 'M' signature; anything else gives -4.
    EXPECT_EQ(-4, LoadBMPFromMemory(notBM.data(), static_cast<std::uint32_t>(notBM.size()), &file));
    Bytes huge = good;
    // The info header starts at offset 14, so the width is bytes 18 to 21, and byte 21 is its top
    // byte.
    huge[18 + 3] = 0x7F;  // width near 2^31
    EXPECT_EQ(-2, LoadBMPFromMemory(huge.data(), static_cast<std::uint32_t>(huge.size()), &file));
    Bytes oneBit = good;
    // Offset 28 is the bit count; 1 bit per pixel is refused with -2.
    oneBit[28] = 1;
    EXPECT_EQ(-2, LoadBMPFromMemory(oneBit.data(), static_cast<std::uint32_t>(oneBit.size()), &file));
    UnloadBMPFile(&file);
}

TEST_F(ImageLoaderTest, UdiDataIsCopiedAtTheSizeItsFormatNeeds)
{
    struct Case {
        char const* what;
        std::uint16_t width;
        std::uint16_t height;
        std::uint8_t bits;
        std::uint8_t paletteType;
        std::size_t stored;
        int result;
    };
    // The stored sizes are worked out as follows. 16 entries of 4 bytes plus 8 x 8 four-bit
    // indices = 64 + 32 = 96. 256 entries of 2 bytes plus 4 x 4 one-byte indices = 512 + 16. 4 x 2
    // x 4 = 32. A 40 x 40 x 4 = 6400-byte image with 32 stored is refused, and so is a palette
    // file with 70 of its 96 bytes.
    Case const cases[] = {
        {"16-entry palette of 32 bits, 8x8", 8, 8, 32, 1, 96, 0},
        {"256-entry palette of 16 bits, 4x4", 4, 4, 16, 2, 512 + 16, 0},
        {"4x2 pixels of 32 bits", 4, 2, 32, 0, 32, 0},
        {"a header larger than its data", 40, 40, 32, 0, 32, -2},
        {"a palette cut short", 8, 8, 32, 1, 70, -2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        UdiFixture f;
        f.width = c.width;
        f.height = c.height;
        // 16-bit cases use pixel format 3, all others 1; a successful load must report the same
        // values back.
        f.pixelFormat = c.bits == 16 ? 3 : 1;
        f.bitsPerPixel = c.bits;
        f.paletteType = c.paletteType;
        f.pixels.assign(c.stored, 5);
        EXPECT_EQ(c.result, LoadUDIFile(Write("p.udi", testsupport::UdiFileBytes(f)).c_str(), &m_data));
        if (c.result == 0) {
            EXPECT_EQ(c.paletteType, m_data.paletteType);
            EXPECT_EQ(f.pixelFormat, m_data.pixelFormat);
            EXPECT_EQ(c.bits, m_data.bitsPerPixel);
        }
    }
}

TEST_F(ImageLoaderTest, ImageDataTakesOverALoadAndRefusesEmptySizes)
{
    ImageData image;
    // A zero width is refused and leaves nothing loaded.
    EXPECT_FALSE(image.Create(0, 10, 32));
    EXPECT_EQ(0, image.IsLoaded());
    EXPECT_EQ(nullptr, image.GetData());
    std::string const path = Write("a.tga", testsupport::TgaFileBytes(Tga32(0x20)));
    ASSERT_TRUE(image.Load(path.c_str()));
    EXPECT_EQ(path, image.GetName());
    // Pitch is width times bytes per pixel, 2 x 4 = 8, and size is pitch times height, 8 x 2 = 16.
    EXPECT_EQ(8u, image.GetPitch());
    EXPECT_EQ(16u, image.GetSize());
    EXPECT_FALSE(image.Load((path + "x").c_str()));  // nothing changes
    EXPECT_EQ(path, image.GetName());
    // Create replaces the loaded image: 3 x 3 bytes x 2 rows = 18, under the name "noname".
    ASSERT_TRUE(image.Create(3, 2, 24));
    EXPECT_EQ("noname", image.GetName());
    EXPECT_EQ(18u, image.GetSize());
    // Unload resets the width and empties the name.
    image.Unload();
    EXPECT_EQ(0u, image.GetWidth());
    EXPECT_TRUE(image.GetName().empty());
}

TEST_F(ImageLoaderTest, WrittenTgaAndBmpFilesLoadBack)
{
    std::uint8_t pixels[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    BMPData data;
    data.width = 2;
    data.height = 2;
    data.bitsPerPixel = 32;
    // data.data points at a local array, and data is never passed to UnloadBMPData.
    data.data = pixels;
    std::string const tga = m_device.MakePath("img/out.tga");
    ASSERT_TRUE(SaveTGA32Data(tga.c_str(), &data));
    Bytes const written = testsupport::ReadFile(tga);
    // An 18-byte TGA header plus 16 pixel bytes. Descriptor 0x28 sets the top-left origin bit 0x20
    // and 8 alpha bits.
    ASSERT_EQ(18u + 16u, written.size());
    EXPECT_EQ(0x28, written[17]);
    ASSERT_EQ(0, LoadTGAFile(tga.c_str(), &m_data));
    EXPECT_EQ((Bytes{4, 3, 2, 1}), Data(4));  // held bytes taken as B, G, R, A on the way back

    std::string const bmp = m_device.MakePath("img/out.bmp");
    ASSERT_TRUE(SaveBMPData(bmp.c_str(), &data));
    // 54 = 14-byte file header + 40-byte info header; 2-pixel 32-bit rows need no padding.
    EXPECT_EQ(54u + 16u, testsupport::ReadFile(bmp).size());
    BMPFile file;
    ASSERT_EQ(0, LoadBMPFile(bmp.c_str(), &file));
    EXPECT_EQ(32, file.infoHeader.bitCount);
    EXPECT_EQ(Bytes(pixels, pixels + 16), Bytes(file.data, file.data + 16));
    UnloadBMPFile(&file);

    // A file that cannot be written out in full is a failed save; the old one stays.
    {
        // With a 20-byte limit neither file fits, so both saves fail and the earlier files stay
        // byte for byte.
        testsupport::FileSizeLimit limit(20);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_FALSE(SaveTGA32Data(tga.c_str(), &data));
        EXPECT_FALSE(SaveBMPData(bmp.c_str(), &data));
    }
    EXPECT_EQ(written, testsupport::ReadFile(tga));
    EXPECT_EQ(54u + 16u, testsupport::ReadFile(bmp).size());

    data.bitsPerPixel = 24;
    // The TGA writer refuses 24-bit data, and the BMP writer fails for a folder that does not
    // exist.
    EXPECT_FALSE(SaveTGA32Data(tga.c_str(), &data));
    EXPECT_FALSE(SaveBMPData((m_device.Root() + "/no/such/folder/x.bmp").c_str(), &data));
}

TEST_F(ImageLoaderTest, DdsBlocksDecodeToRGBA)
{
    std::vector<char> out(4u * 4u * 4u, 0);
    char* target = out.data();
    // DXT1 with c0 = white > c1 = black: index 2 is two thirds white.
    Bytes dxt1 = {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03};
    ASSERT_EQ(1, DECODEDDSFormat(2, dxt1.data(), 8, 4, 4, &target));
    // Reads the RGBA bytes of pixel (x, y) in the 4 x 4 row-major output.
    auto pixel = [&](int x, int y) {
        std::uint8_t const* p = reinterpret_cast<std::uint8_t const*>(&out[(y * 4 + x) * 4]);
        return Bytes(p, p + 4);
    };
    EXPECT_EQ((Bytes{248, 252, 248, 255}), pixel(0, 0));
    EXPECT_EQ((Bytes{0, 0, 0, 255}), pixel(0, 1));
    EXPECT_EQ((Bytes{165, 168, 165, 255}), pixel(0, 2));
    // c0 <= c1: index 3 is transparent black in DXT1.
    Bytes dxt1Alpha = {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(1, DECODEDDSFormat(2, dxt1Alpha.data(), 8, 4, 4, &target));
    EXPECT_EQ((Bytes{0, 0, 0, 0}), pixel(3, 3));
    // DXT5: alpha a0 = 255, a1 = 0; the first pixel's index 1 gives 0, the second's 2 gives 218.
    Bytes dxt5 = {255, 0, 0x11, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(1, DECODEDDSFormat(6, dxt5.data(), 16, 4, 4, &target));
    EXPECT_EQ(0, pixel(0, 0)[3]);
    EXPECT_EQ(218, pixel(1, 0)[3]);
    // Format 0 takes 3 bytes per pixel, 4 x 4 x 3 = 48, with alpha set to 255; 47 bytes is one
    // short and refused.
    Bytes rgb = Bytes(48, 7);
    ASSERT_EQ(1, DECODEDDSFormat(0, rgb.data(), 48, 4, 4, &target));
    EXPECT_EQ((Bytes{7, 7, 7, 255}), pixel(3, 3));
    EXPECT_EQ(0, DECODEDDSFormat(0, rgb.data(), 47, 4, 4, &target));  // source short
    // A 16-byte DXT5 block with only 15 bytes given is refused.
    EXPECT_EQ(0, DECODEDDSFormat(4, dxt5.data(), 15, 4, 4, &target));

    // RGBA sources are taken over and freed, also a refused one: nothing is
    // freed here, and the leak checker sees any that stays.
    std::uint8_t* rgba = new std::uint8_t[64];
    for (int i = 0; i < 64; ++i) {
        rgba[i] = static_cast<std::uint8_t>(i);
    }
    // Format 1 takes 4 bytes per pixel, 64 in all, copied unchanged, so pixel (3, 3) is bytes 60
    // to 63.
    ASSERT_EQ(1, DECODEDDSFormat(1, rgba, 64, 4, 4, &target));
    EXPECT_EQ((Bytes{60, 61, 62, 63}), pixel(3, 3));
    EXPECT_EQ(0, DECODEDDSFormat(1, new std::uint8_t[63](), 63, 4, 4, &target));
}

// Random bytes of valid files changed, many times over: every decoder either
// loads or refuses, and never reads past the bytes it was given (ASan watches).
TEST_F(ImageLoaderTest, MutatedFilesAreLoadedOrRefusedWithinTheirBytes)
{
    TgaFixture const rle = RunLength(4, 3, 24, {0x81, 1, 2, 3, 0x02, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x85, 13, 14, 15});
    BmpFixture bmp;
    bmp.width = 3;
    bmp.height = 2;
    bmp.bitCount = 8;
    bmp.palette.assign(1024, 3);
    bmp.data.assign(6, 1);
    std::vector<Bytes> const tgas = {testsupport::TgaFileBytes(Tga32(0x20)), testsupport::TgaFileBytes(rle)};
    Bytes const bmpFile = testsupport::BmpFileBytes(bmp);
    std::uint32_t seed = 12345;
    // A linear congruential generator returning its upper 24 bits. The fixed seed gives the same
    // sequence on every run, so a round named by SCOPED_TRACE can be repeated.
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        // Every third round mutates the BMP; the others alternate between the stored and the
        // run-length TGA by parity.
        Bytes file = round % 3 == 2 ? bmpFile : tgas[round % 2];
        int const changes = 1 + static_cast<int>(next() % 4);
        for (int i = 0; i < changes; ++i) {
            // Mostly the headers, where the sizes live.
            std::size_t const at = next() % 2 == 0 ? next() % 20 : next() % file.size();
            file[at] = static_cast<std::uint8_t>(next());
        }
        // Then 0 to 3 bytes are cut from the end.
        file.resize(file.size() - next() % 4);
        Bytes const exact(file);  // a heap block of exactly the file's length
        if (round % 3 == 2) {
            BMPFile parsed;
            if (LoadBMPFromMemory(exact.data(), static_cast<std::uint32_t>(exact.size()), &parsed) == 0) {
                // All four converters run on every parsed file, whether its depth matches or not.
                LoadBMPDataBit8_To_24(&parsed, &m_data);
                LoadBMPDataBit16_To_24(&parsed, &m_data);
                LoadBMPDataBit24(&parsed, &m_data);
                LoadBMPDataBit32(&parsed, &m_data);
            }
            // UnloadBMPFile runs even after a failed parse.
            UnloadBMPFile(&parsed);
        } else if (LoadTGAFromMemory(exact.data(), static_cast<std::uint32_t>(exact.size()), &m_data) != 0) {
            EXPECT_EQ(nullptr, m_data.data);
        }
    }
}

}  // namespace
