// GL textures from image files and memory, the cache with reference counts,
// and the texture package directory.
#include "widget/Src/Texture/GLTexture.h"
#include "widget/Src/Texture/GLTextureManager.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/BitmapFontFileWriter.h"
#include "tests/support/GLTest.h"
#include "tests/support/ImageFileWriter.h"
#include "tests/widget/WidgetGLCalls.h"
#include "tests/widget/WidgetTest.h"

#include <GLES/gl.h>
#include <GLES/glext.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::uint8_t> Bytes;

// Each test gets a new texture manager and an empty record of GL calls. ResetCalls comes after
// sCreate, so nothing the manager does while being created is counted in the upload checks.
class GLTextureManagerTest : public testsupport::GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        GLTextureManager::sCreate();
        widgetgl::ResetCalls();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp, so the manager is destroyed while the GL
        // test base is still set up.
        GLTextureManager::sDestroy();
        GLTest::TearDown();
    }

    // Writes the bytes below the device root and returns the full path, which is also the name the
    // manager caches the texture under.
    std::string Write(std::string const& name, Bytes const& bytes)
    {
        std::string const path = m_device.MakePath(name);
        testsupport::WriteFile(path, bytes);
        return path;
    }

    // A 3 x 2 24-bit TGA, top row first, pixel i stored B, G, R = (i, 10 + i, 20 + i).
    std::string WriteTga24(std::string const& name)
    {
        testsupport::TgaFixture f;
        f.width = 3;
        f.height = 2;
        f.bits = 24;
        // Six pixels, 3 per row over 2 rows. Pixel 1, for example, is stored as B, G, R = 1, 11,
        // 21.
        for (std::uint8_t i = 0; i < 6; ++i) {
            f.data.insert(f.data.end(), {i, std::uint8_t(10 + i), std::uint8_t(20 + i)});
        }
        return Write(name, testsupport::TgaFileBytes(f));
    }

    GLTextureManager& Manager() { return gxGetTextureManager(); }
};

// A second load of the same path returns the cached texture and its GL name, adds a reference and
// uploads nothing. The texture leaves the tables and the GL only when its last reference goes,
// whether that is released by pointer or by name.
TEST_F(GLTextureManagerTest, SameNameTwiceSharesOneTextureUntilTheLastRelease)
{
    std::string const path = WriteTga24("img/a.tga");
    unsigned first = 0;
    unsigned second = 0;
    GLTexture* const a = Manager().LoadTexture(path, &first);
    GLTexture* const b = Manager().LoadTexture(path, &second);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, b);
    EXPECT_NE(0u, first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(2u, a->GetRefCount());
    EXPECT_EQ(1u, widgetgl::Calls().texImages.size()) << "uploaded once";
    // 24 bytes is 3 x 2 pixels at 4 bytes each, because the 24-bit file is uploaded as RGBA.
    EXPECT_EQ(24u, Manager().GetTotalSize());

    Manager().ReleaseTexture(a);
    EXPECT_EQ(a, Manager().FindTextureByName(path));
    EXPECT_EQ(1u, a->GetRefCount());
    EXPECT_TRUE(glIsTexture(first));

    // This drops the second and last reference. The texture leaves the name and ID tables, the
    // total size falls to 0 and the GL name is deleted.
    Manager().ReleaseTextureByName(path);
    EXPECT_EQ(nullptr, Manager().FindTextureByName(path));
    EXPECT_EQ(nullptr, Manager().FindTextureByID(first));
    EXPECT_EQ(0u, Manager().GetTotalSize());
    EXPECT_FALSE(glIsTexture(first));

    // Unknown textures and names do nothing.
    Manager().ReleaseTexture(nullptr);
    Manager().ReleaseTextureByName("nothing");
    Manager().ReleaseTextureByID(12345);
}

TEST_F(GLTextureManagerTest, TwentyFourBitsUploadAsRgbaWithNearestClampedParameters)
{
    unsigned name = 0;
    GLTexture* const texture = Manager().LoadTexture(WriteTga24("img/a.tga"), &name);
    ASSERT_NE(nullptr, texture);
    ASSERT_EQ(1u, widgetgl::Calls().texImages.size());
    widgetgl::TexImage const& image = widgetgl::Calls().texImages[0];
    EXPECT_EQ(GL_RGBA, image.internalFormat);
    EXPECT_EQ(unsigned(GL_RGBA), image.format);
    EXPECT_EQ(unsigned(GL_UNSIGNED_BYTE), image.type);
    EXPECT_EQ(3, image.width);
    EXPECT_EQ(2, image.height);
    ASSERT_EQ(24u, image.rgba.size());
    // The pixels are reordered and widened. Stored B, G, R = 0, 10, 20 arrives as R, G, B, A = 20,
    // 10, 0, 255, and the next pixel arrives as 21, 11, 1, 255.
    EXPECT_EQ((Bytes{20, 10, 0, 255, 21, 11, 1, 255}), Bytes(image.rgba.begin(), image.rgba.begin() + 8));
    EXPECT_EQ(24u, texture->GetSize());
    EXPECT_EQ(24u, Manager().GetTotalSize());
    // The parameters are compared as a vector, so all four must be set in this order: both filters
    // to nearest, then both wraps to clamp-to-edge.
    std::vector<widgetgl::TexParameter> const expected = {{GL_TEXTURE_MIN_FILTER, GL_NEAREST},
                                                           {GL_TEXTURE_MAG_FILTER, GL_NEAREST},
                                                           {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE},
                                                           {GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE}};
    EXPECT_EQ(expected, widgetgl::Calls().texParameters);
}

// Palette type 2 with 16-bit entries goes to the GL as a single compressed upload in the
// 8-bit-index R5G6B5 palette format, and no GL error is left behind.
TEST_F(GLTextureManagerTest, PalettedUdiUploadsCompressed)
{
    testsupport::UdiFixture f;
    f.width = 16;
    f.height = 16;
    f.pixelFormat = 3;
    f.bitsPerPixel = 16;  // per palette entry
    f.paletteType = 2;
    // 768 bytes is a palette of 256 two-byte entries (512) followed by one index byte for each of
    // the 16 x 16 pixels (256). Both the upload size and the texture's size equal it.
    f.pixels.assign(512 + 256, 7);
    GLTexture* const texture = Manager().LoadTexture(Write("img/p.udi", testsupport::UdiFileBytes(f)), nullptr);
    ASSERT_NE(nullptr, texture);
    ASSERT_EQ(1u, widgetgl::Calls().compressed.size());
    EXPECT_EQ(unsigned(GL_PALETTE8_R5_G6_B5_OES), widgetgl::Calls().compressed[0].internalFormat);
    EXPECT_EQ(768, widgetgl::Calls().compressed[0].imageSize);
    EXPECT_EQ(768u, texture->GetSize());
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

TEST_F(GLTextureManagerTest, PixelFormatsUploadInTheirOwnForm)
{
    struct Case {
        unsigned pixelFormat;
        unsigned paletteType;
        unsigned bits;
        int result;
        unsigned glFormat;  // raw format or compressed internal format
        unsigned glType;
        unsigned size;
    };
    // Each case loads 4 x 4 = 16 pixels. Unpaletted formats 1 to 5 upload raw, format 1 at 4 bytes
    // a pixel and formats 2 to 5 at 2 bytes. Palette type 1 holds 16 entries plus half a byte per
    // pixel (8 + 16 x 4 = 72 at 32 bits). Type 2 holds 256 entries plus a byte per pixel (16 + 256
    // x 2 = 528). Format 6, or a depth other than the format's, gives -3. Format 5 with a palette,
    // or palette type 3, gives -1.
    Case const cases[] = {
        {1, 0, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, 4 * 16},
        {2, 0, 16, 0, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2 * 16},
        {3, 0, 16, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2 * 16},
        {4, 0, 16, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2 * 16},
        {5, 0, 16, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2 * 16},
        {6, 0, 16, -3, 0, 0, 0},
        {1, 1, 32, 0, GL_PALETTE4_RGBA8_OES, 0, 8 + 64},
        {2, 1, 16, 0, GL_PALETTE4_RGB5_A1_OES, 0, 8 + 32},
        {4, 2, 16, 0, GL_PALETTE8_RGBA4_OES, 0, 16 + 512},
        {5, 1, 16, -1, 0, 0, 0},
        {1, 3, 32, -1, 0, 0, 0},
        // A depth that is not the format's: the pixels were measured by it.
        {1, 0, 16, -3, 0, 0, 0},
        {3, 0, 32, -3, 0, 0, 0},
        {3, 0, 8, -3, 0, 0, 0},
        {1, 2, 16, -3, 0, 0, 0},
        {2, 1, 32, -3, 0, 0, 0},
    };
    // 4096 bytes covers the largest read of any case, which is the 528 bytes of the 8-bit-index
    // palette case.
    std::vector<std::uint8_t> pixels(4096, 0x55);
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.pixelFormat << ", palette " << c.paletteType << ", "
                                        << c.bits << " bits");
        // Reset per case so that each case sees only its own upload.
        widgetgl::ResetCalls();
        // The texture is loaded directly, not through the manager, so nothing is cached between
        // cases.
        GLTexture texture;
        EXPECT_EQ(c.result, texture.Load(pixels.data(), 4, 4, c.bits, "mem", c.pixelFormat, c.paletteType));
        // A refused load makes no upload of either kind and leaves the texture with GL name 0.
        if (c.result != 0) {
            EXPECT_TRUE(widgetgl::Calls().texImages.empty() && widgetgl::Calls().compressed.empty());
            EXPECT_EQ(0u, texture.GetTextureName());
            continue;
        }
        EXPECT_EQ(c.size, texture.GetSize());
        if (c.paletteType == 0) {
            ASSERT_EQ(1u, widgetgl::Calls().texImages.size());
            EXPECT_EQ(c.glFormat, widgetgl::Calls().texImages[0].format);
            EXPECT_EQ(c.glType, widgetgl::Calls().texImages[0].type);
            // Both kinds of upload run with an unpack alignment of 1, so rows are read without
            // padding.
            EXPECT_EQ(1, widgetgl::Calls().texImages[0].unpackAlignment);
        } else {
            ASSERT_EQ(1u, widgetgl::Calls().compressed.size());
            EXPECT_EQ(c.glFormat, widgetgl::Calls().compressed[0].internalFormat);
            EXPECT_EQ(1, widgetgl::Calls().compressed[0].unpackAlignment);
        }
        // After the upload the unpack alignment reads back as 4, the GL default, so the alignment
        // of 1 lasts only for the upload itself.
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(4, alignment) << "left as it was";
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
}

TEST_F(GLTextureManagerTest, UdiFilesUploadOnlyWhatTheyHold)
{
    struct Case {
        char const* what;
        unsigned pixelFormat;
        unsigned bits;
        unsigned paletteType;
        unsigned width;
        std::size_t bytes;
        bool loads;
    };
    // A loaded file's size is exactly the pixel bytes it holds. When the depth does not match the
    // format, the file is refused before any upload. Palette type 2 at 32 bits stores 1024 palette
    // bytes (256 entries of 4) ahead of its indices.
    Case const cases[] = {
        // 3 x 1 pixels of 16 bits: 6 bytes, read row by row without padding.
        {"odd width, 16 bits", 3, 16, 0, 3, 6, true},
        {"format 1 at 16 bits", 1, 16, 0, 4, 8, false},
        {"format 3 at 32 bits", 3, 32, 0, 4, 16, false},
        // 400 indices after the palette, where the upload would read 400 whole pixels.
        {"format 0 with a palette", 0, 32, 2, 400, 1024 + 400, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        widgetgl::ResetCalls();
        testsupport::UdiFixture f;
        // The fixture's fields are narrower than these, 16 bits for the sides and 8 bits for the
        // rest, hence the casts.
        f.width = static_cast<std::uint16_t>(c.width);
        f.height = 1;
        f.pixelFormat = static_cast<std::uint8_t>(c.pixelFormat);
        f.bitsPerPixel = static_cast<std::uint8_t>(c.bits);
        f.paletteType = static_cast<std::uint8_t>(c.paletteType);
        f.pixels.assign(c.bytes, 9);
        // Preset to 99 so that a refusal can be seen writing 0 back.
        unsigned name = 99;
        GLTexture* const texture = Manager().LoadTexture(Write("img/u.udi", testsupport::UdiFileBytes(f)), &name);
        EXPECT_EQ(c.loads, texture != nullptr);
        if (c.loads) {
            ASSERT_EQ(1u, widgetgl::Calls().texImages.size());
            EXPECT_EQ(1, widgetgl::Calls().texImages[0].unpackAlignment);
            // For the odd width this is 6, that is 3 pixels x 2 bytes with no row padding.
            EXPECT_EQ(c.bytes, texture->GetSize());
            // Every case loads the same path, so the texture is released here; otherwise the next
            // case would be served from the cache.
            Manager().ReleaseTexture(texture);
        } else {
            EXPECT_EQ(0u, name);
            EXPECT_TRUE(widgetgl::Calls().texImages.empty() && widgetgl::Calls().compressed.empty());
        }
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
}

TEST_F(GLTextureManagerTest, PicturesLargerThanTheScreenNeverReachTheGL)
{
    // A texture's sides are powers of two: a full screen takes 512 either way.
    struct Case {
        char const* what;
        unsigned paletteType;
        unsigned width;
        unsigned height;
        bool loads;
    } const cases[] = {
        {"paletted, 512 x 512", 1, 512, 512, true},
        {"paletted, 513 wide", 1, 514, 2, false},
        {"paletted, 513 high", 2, 1, 513, false},
        {"16 bits, 600 wide", 0, 600, 1, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        widgetgl::ResetCalls();
        testsupport::UdiFixture f;
        f.width = static_cast<std::uint16_t>(c.width);
        f.height = static_cast<std::uint16_t>(c.height);
        f.pixelFormat = 3;
        f.bitsPerPixel = 16;
        f.paletteType = static_cast<std::uint8_t>(c.paletteType);
        std::size_t const pixels = std::size_t(c.width) * c.height;
        // Pixel bytes per palette type at 16 bits: type 1 is 16 two-byte entries (32) plus half a
        // byte a pixel, type 2 is 256 entries (512) plus a byte a pixel, and no palette is 2 bytes
        // a pixel. For example, 512 x 512 at type 1 is 32 + 131072.
        f.pixels.assign(c.paletteType == 1 ? 32 + pixels / 2 : (c.paletteType == 2 ? 512 + pixels : pixels * 2), 0);
        f.compression = 1;
        std::string const path = Write("img/big.udi", testsupport::UdiFileBytes(f));
        // Captures stdout so the refusal line can be counted.
        widgettest::StdoutCapture out;
        GLTexture* const texture = Manager().LoadTexture(path, nullptr);
        EXPECT_EQ(c.loads, texture != nullptr);
        std::string const refusal = "[GLTexture][Load] " + path + ": " + std::to_string(c.width) + "x" +
                                    std::to_string(c.height) + " is larger than the screen";
        // The refusal line is printed once when a picture is refused and never when it loads.
        EXPECT_EQ(c.loads ? 0 : 1, widgettest::Count(out.Lines(), refusal));
        // Raw and compressed uploads are counted together: one for the picture that loads, none
        // otherwise.
        EXPECT_EQ(c.loads ? 1u : 0u, widgetgl::Calls().texImages.size() + widgetgl::Calls().compressed.size());
        // On a refusal this passes null, which does nothing. On success it frees the shared path
        // for the next case.
        Manager().ReleaseTexture(texture);
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
    // The size limit holds for memory pixels too: 513 x 1 at 24 bits is refused under its name
    // "wide" with the same message.
    std::vector<std::uint8_t> rgb(513u * 3u, 5);
    widgettest::StdoutCapture out;
    EXPECT_EQ(nullptr, Manager().LoadTexture(rgb.data(), 513, 1, 24, "wide", nullptr));
    EXPECT_EQ(1, widgettest::Count(out.Lines(), "[GLTexture][Load] wide: 513x1 is larger than the screen"));
    EXPECT_TRUE(widgetgl::Calls().texImages.empty());
}

TEST_F(GLTextureManagerTest, MemoryPixelsOf24Or32BitsOnly)
{
    // Two 32-bit pixels stored as A, R, G, B. The first, (40, 1, 2, 3), is uploaded as R, G, B, A
    // = 1, 2, 3, 40.
    std::uint8_t argb[] = {40, 1, 2, 3, 50, 4, 5, 6};
    unsigned name = 0;
    GLTexture* const texture = Manager().LoadTexture(argb, 2, 1, 32, "mem", &name);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(texture, Manager().FindTextureByName("mem"));
    EXPECT_EQ((Bytes{1, 2, 3, 40, 4, 5, 6, 50}), widgetgl::Calls().texImages.at(0).rgba);

    GLTexture bad;
    // This Load takes only 24 or 32 bits and a nonzero width. A 16-bit depth or a width of 0
    // returns -3.
    EXPECT_EQ(-3, bad.Load(argb, 2, 1, 16, "mem"));
    EXPECT_EQ(-3, bad.Load(argb, 0, 1, 32, "mem"));
    // Through the manager, a refused depth returns null and writes 0 to the name.
    EXPECT_EQ(nullptr, Manager().LoadTexture(argb, 2, 1, 8, "bad", &name));
    EXPECT_EQ(0u, name);
}

TEST_F(GLTextureManagerTest, FailedLoadsLeaveTheTablesAlone)
{
    testsupport::TgaFixture f;
    f.width = 1;
    f.height = 1;
    f.bits = 24;
    f.data = {1, 2, 3};
    Bytes cut = testsupport::TgaFileBytes(f);
    // Drops the last two bytes, which leaves the file too short to load.
    cut.resize(cut.size() - 2);
    // A missing file and a cut file each return null, set the name to 0 and add no cache entry.
    for (std::string const& path : {m_device.MakePath("img/none.tga"), Write("img/cut.tga", cut)}) {
        unsigned name = 99;
        EXPECT_EQ(nullptr, Manager().LoadTexture(path, &name));
        EXPECT_EQ(0u, name);
        EXPECT_EQ(nullptr, Manager().FindTextureByName(path));
    }
    EXPECT_EQ(0u, Manager().GetTotalSize());
}

TEST_F(GLTextureManagerTest, NoExpandTriesUdiThenTgaThenBmp)
{
    testsupport::UdiFixture udi;
    udi.width = 1;
    udi.height = 1;
    udi.pixels = {1, 2, 3, 4};
    testsupport::BmpFixture bmp;
    bmp.width = 1;
    bmp.height = 1;
    bmp.data = {1, 2, 3, 0};
    struct Case {
        bool udi, tga, bmp;
        char const* expected;  // extension found, or null
    };
    Case const cases[] = {
        {true, true, true, ".udi"}, {false, true, true, ".tga"}, {false, false, true, ".bmp"}, {false, false, false, nullptr}};
    int index = 0;
    for (Case const& c : cases) {
        // Each case gets a new base (x0, x1, and so on), so files written for earlier cases cannot
        // be found.
        std::string const base = m_device.MakePath("res/Font/x" + std::to_string(index++));
        if (c.udi) {
            testsupport::WriteFile(base + ".udi", testsupport::UdiFileBytes(udi));
        }
        if (c.tga) {
            // WriteTga24 expects a path below the device root, so the root and its separator are
            // cut off the front.
            WriteTga24(base.substr(m_device.Root().size() + 1) + ".tga");
        }
        if (c.bmp) {
            testsupport::WriteFile(base + ".bmp", testsupport::BmpFileBytes(bmp));
        }
        unsigned name = 0;
        GLTexture* const texture = Manager().LoadTextureNoExpand(base.c_str(), &name);
        if (c.expected == nullptr) {
            EXPECT_EQ(nullptr, texture);
            EXPECT_EQ(0u, name);
        } else {
            ASSERT_NE(nullptr, texture) << c.expected;
            EXPECT_EQ(base + c.expected, texture->GetName());
            EXPECT_EQ(texture->GetTextureName(), name);
        }
    }
}

TEST(GLTextureManagerPkgPath, IsInPkgFile)
{
    struct Case {
        char const* path;
        bool expected;
    };
    // Separators of either kind, doubled or missing, and any leading folders still match. Another
    // folder between res and UI, a different folder name, a different file name or the empty path
    // do not match.
    Case const cases[] = {
        {"res/UI/UITexture.pkg", true},
        {"res\\UI\\UITexture.pkg", true},
        {"/title/res//UI/UITexture.pkg", true},
        {"resUIUITexture.pkg", true},
        {"res/UIx/UITexture.pkg", false},
        {"res/x/UI/UITexture.pkg", false},
        {"res/UI/UIText.pkg", false},
        {"", false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.expected, GLTextureManager::IsInPkgFile(c.path)) << c.path;
    }
}

TEST_F(GLTextureManagerTest, PackageDirectoryIsSizedFromItsOwnFile)
{
    Bytes const data(100, 0xAB);
    std::string const path = Write("Title/res/UI/UITexture.pkg",
                                   testsupport::PkgFileBytes({{"a.udi", 0, 40}, {"b.udi", 40, 60}, {"a.udi", 5, 6}}, data));
    Manager().LoadPkgFile(path, 0);
    EXPECT_EQ(2u, Manager().GetPkgEntryCount());
    ASSERT_NE(nullptr, Manager().FindPkgEntry("a.udi"));
    EXPECT_EQ(5u, Manager().FindPkgEntry("a.udi")->first) << "a later entry replaces";
    EXPECT_EQ(6u, Manager().FindPkgEntry("a.udi")->second);
    // The data size is the 100 data bytes written with the directory.
    EXPECT_EQ(100u, Manager().GetPkgDataSize());

    // Releasing the package empties both the directory and the data.
    Manager().ReleasePkgFile();
    EXPECT_EQ(0u, Manager().GetPkgEntryCount());
    EXPECT_EQ(0u, Manager().GetPkgDataSize());
}

// Each broken file, and also a missing one, leaves no entries and no data.
TEST_F(GLTextureManagerTest, BrokenPackagesLeaveTheDirectoryEmpty)
{
    Bytes const good = testsupport::PkgFileBytes({{"a.udi", 0, 4}}, Bytes(4, 1));
    std::vector<std::pair<char const*, Bytes>> cases;
    cases.push_back({"empty", Bytes()});
    cases.push_back({"cut in the header", Bytes(good.begin(), good.begin() + 12)});
    // As the case names say, byte 4 lies in the entry count, byte 8 in the first name's length,
    // and bytes 0 and 1 in the header size.
    Bytes bigCount = good;
    bigCount[4] = 0xFF;
    cases.push_back({"count past the header", bigCount});
    Bytes longName = good;
    longName[8] = 200;
    cases.push_back({"name length past the header", longName});
    Bytes bigHeader = good;
    bigHeader[0] = 0xFF;
    bigHeader[1] = 0xFF;
    cases.push_back({"header size past the file", bigHeader});
    for (auto const& c : cases) {
        // Every case writes the same path, replacing the previous file.
        Manager().LoadPkgFile(Write("pkg/bad.pkg", c.second), 0);
        EXPECT_EQ(0u, Manager().GetPkgEntryCount()) << c.first;
        EXPECT_EQ(0u, Manager().GetPkgDataSize()) << c.first;
    }
    Manager().LoadPkgFile(m_device.MakePath("pkg/missing.pkg"), 0);
    EXPECT_EQ(0u, Manager().GetPkgEntryCount());
}

}  // namespace
