/*
 * Tests ka::TextureFile loading and uploading. Each file starts with a 16-byte header of four
 * 32-bit words: format, width, height, and a size for packed texels. The texels follow, either raw
 * or compressed. The first fixture writes files under a temporary device root. Its tests check
 * what Load keeps, and check that any file that fails to yield exactly the texels its header needs
 * leaves every accessor at zero, even after an earlier good load. The upload fixture records GL
 * calls so it can check what UpdateTexture hands to glTexImage.
 */
#include "engine/graphics3d/TextureFile.h"

#include "engine/graphics2d/GLTexture.h"
#include "tests/engine/graphics2d/GLCallLog.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/GLTest.h"
#include "tests/support/TempDeviceRoot.h"
#include "tests/support/TextureFileWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <numeric>

namespace {

using testsupport::TextureFileFixture;

// Each byte is one more than the last, wrapping past 255, so Sequential(3, 100) gives 100, 101,
// 102; shifted or dropped bytes then show up in comparisons.
std::vector<std::uint8_t> Sequential(std::size_t count, std::uint8_t first = 1)
{
    std::vector<std::uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// Copies the texels out so whole contents can be compared; a null texel pointer becomes an empty
// vector.
std::vector<std::uint8_t> Texels(ka::TextureFile const& file)
{
    std::uint8_t const* const texels = file.GetTexels();
    return texels == nullptr ? std::vector<std::uint8_t>() : std::vector<std::uint8_t>(texels, texels + file.GetTexelSize());
}

class TextureFileTest : public testsupport::DeviceTest {
protected:
    // Returns the path even when the write fails; EXPECT lets the test go on and report the load
    // result as well.
    std::string Write(std::vector<std::uint8_t> const& bytes, std::string const& name = "Textures/t.tex")
    {
        std::string const path = m_device.MakePath(name);
        EXPECT_TRUE(testsupport::WriteFile(path, bytes));
        return path;
    }
    std::string Write(TextureFileFixture const& fixture, std::string const& name = "Textures/t.tex")
    {
        return Write(testsupport::TextureFileBytes(fixture), name);
    }

    // The state a failed load must leave: unlike an unknown format, even the format and sizes are
    // zeroed.
    static void ExpectEmpty(ka::TextureFile const& file)
    {
        EXPECT_EQ(nullptr, file.GetTexels());
        EXPECT_EQ(0u, file.GetTexelSize());
        EXPECT_EQ(0u, file.GetFormat());
        EXPECT_EQ(0u, file.GetWidth());
        EXPECT_EQ(0u, file.GetHeight());
    }
};

// Format 0 is four bytes per texel, so a 2 x 2 image is 16 bytes stored unpacked right after the
// header, at offsets 16 to 31.
TEST_F(TextureFileTest, RawTexelsAreTheBytesAfterTheHeader)
{
    std::vector<std::uint8_t> const bytes = testsupport::TextureFileBytes({0, 2, 2, Sequential(16), false});
    ka::TextureFile file;
    file.Load(Write(bytes));
    EXPECT_EQ(0u, file.GetFormat());
    EXPECT_EQ(2u, file.GetWidth());
    EXPECT_EQ(2u, file.GetHeight());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 16, bytes.begin() + 32), Texels(file));
}

// Format 3 at 4 x 4 needs 32 bytes, two per texel, and the compressed stream must inflate back to
// exactly these bytes.
TEST_F(TextureFileTest, PackedTexelsInflate)
{
    std::vector<std::uint8_t> const texels = Sequential(4 * 4 * 2);
    ka::TextureFile file;
    file.Load(Write(TextureFileFixture{3, 4, 4, texels, true}));
    EXPECT_EQ(3u, file.GetFormat());
    EXPECT_EQ(texels, Texels(file));
}

// The second load must drop the first file's format and size. A missing path then clears
// everything rather than keeping b.tex.
TEST_F(TextureFileTest, LoadingAgainReplacesTheTexels)
{
    ka::TextureFile file;
    file.Load(Write(TextureFileFixture{0, 2, 2, Sequential(16), false}, "a.tex"));
    file.Load(Write(TextureFileFixture{4, 3, 1, Sequential(3, 100), true}, "b.tex"));
    EXPECT_EQ(4u, file.GetFormat());
    EXPECT_EQ(3u, file.GetWidth());
    EXPECT_EQ(Sequential(3, 100), Texels(file));

    file.Load(m_device.MakePath("missing.tex"));
    ExpectEmpty(file);
}

// The header fields survive but no texel size is derived. The all-ones format checks that no size
// is computed from an unknown format.
TEST_F(TextureFileTest, UnknownFormatHasNoTexelsButKeepsItsSize)
{
    for (std::uint32_t format : {9u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        ka::TextureFile file;
        file.Load(Write(TextureFileFixture{format, 5, 7, {}, false}));
        EXPECT_EQ(format, file.GetFormat());
        EXPECT_EQ(5u, file.GetWidth());
        EXPECT_EQ(7u, file.GetHeight());
        EXPECT_EQ(0u, file.GetTexelSize());
    }
}

// Format 1 at 4 x 2 needs 16 bytes, two per texel. Byte 20 lies inside the compressed stream, four
// bytes past the header. The short and long streams inflate to 14 and 18 bytes, both of which miss
// 16.
TEST_F(TextureFileTest, FilesThatDoNotHoldTheirTexelsLoadEmpty)
{
    std::vector<std::uint8_t> const good = testsupport::TextureFileBytes({1, 4, 2, Sequential(16), true});
    std::vector<std::uint8_t> damaged = good;
    damaged[20] ^= 0xFF;
    std::vector<std::uint8_t> const shortStream
        = testsupport::TextureFileBytes({1, 4, 2, Sequential(14), true});  // inflates to 14 of 16 bytes
    std::vector<std::uint8_t> longStream = testsupport::TextureFileBytes({1, 4, 2, Sequential(18), true});
    testsupport::BinaryWriter lyingPacked;
    lyingPacked.U32(1).U32(4).U32(2).U32(1000).Bytes(std::vector<std::uint8_t>(good.begin() + 16, good.end()));
    testsupport::BinaryWriter huge;  // 65536 x 65536 x 4 bytes overflows 32 bits
    huge.U32(0).U32(0x10000).U32(0x10000).U32(0).Zeros(64);
    testsupport::BinaryWriter hugePacked;  // no stream inflates 20 bytes to 4 GB
    hugePacked.U32(4).U32(0xFFFF).U32(0xFFFF).U32(20).Zeros(20);

    struct {
        char const* what;
        std::vector<std::uint8_t> bytes;
    } const cases[] = {
        {"empty file", {}},
        {"half a header", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
        {"raw texels one byte short", testsupport::TextureFileBytes({0, 2, 2, Sequential(15), false})},
        {"header only", testsupport::TextureFileBytes({3, 1, 1, {}, false})},
        {"packed size beyond the file", lyingPacked.Data()},
        {"damaged stream", damaged},
        {"stream shorter than the texels", shortStream},
        {"stream longer than the texels", longStream},
        {"texel size overflows", huge.Data()},
        {"packed texels beyond any ratio", hugePacked.Data()},
    };
    // Loading a valid prev.tex before each case makes ExpectEmpty also show that a failed load
    // discards earlier texels.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        ka::TextureFile file;
        file.Load(Write(TextureFileFixture{0, 2, 2, Sequential(16), false}, "prev.tex"));
        file.Load(Write(c.bytes));
        ExpectEmpty(file);
    }
}

// Every proper prefix of a valid file must fail. For the raw 3 x 3 file that means 52 sizes, from
// 0 up to 51 bytes.
TEST_F(TextureFileTest, EveryTruncationLoadsEmpty)
{
    std::vector<std::uint8_t> const good = testsupport::TextureFileBytes({0, 3, 3, Sequential(36), false});
    std::vector<std::uint8_t> const packed = testsupport::TextureFileBytes({0, 3, 3, Sequential(36), true});
    for (auto const* bytes : {&good, &packed}) {
        for (std::size_t size = 0; size < bytes->size(); ++size) {
            SCOPED_TRACE(testing::Message() << "size " << size << " of " << bytes->size());
            ka::TextureFile file;
            file.Load(Write(std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + size)));
            ExpectEmpty(file);
        }
    }
}

// The call log is reset after the context is set up, so only the uploads made by the test are
// recorded.
class TextureFileUploadTest : public testsupport::GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        ASSERT_TRUE(m_pGL->IsValid()) << "no headless OpenGL ES 1.1 context";
        gltest::ResetCallLog();
    }
    std::string Write(TextureFileFixture const& fixture)
    {
        std::string const path = m_device.MakePath("Textures/t.tex");
        EXPECT_TRUE(testsupport::WriteFile(path, testsupport::TextureFileBytes(fixture)));
        return path;
    }
};

// 65537 is 0x10001, so its low 16 bits give 1. The texture reports 1 x 1, and glTexImage gets
// width 1 with the file's own texel pointer.
TEST_F(TextureFileUploadTest, UploadsTheTexelsWithSizesCutTo16Bits)
{
    ka::TextureFile file;
    file.Load(Write(TextureFileFixture{4, 65537, 1, std::vector<std::uint8_t>(65537, 7), false}));
    ka::GLTexture texture(ka::TextureFormat::eAlpha);
    file.UpdateTexture(texture);
    EXPECT_EQ(1u, texture.GetWidth());
    EXPECT_EQ(1u, texture.GetHeight());
    ASSERT_EQ(1u, gltest::CallLog().m_TexImages.size());
    gltest::TexImageCall const& upload = gltest::CallLog().m_TexImages[0];
    EXPECT_EQ(1, upload.width);
    EXPECT_EQ(file.GetTexels(), upload.pixels);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

// Format 0 is uploaded as unsigned bytes, straight from the loaded texel buffer.
TEST_F(TextureFileUploadTest, FormatZeroUploadsItsFourBytesPerTexel)
{
    ka::TextureFile file;
    file.Load(Write(TextureFileFixture{0, 2, 2, Sequential(16), false}));
    ka::GLTexture texture(ka::TextureFormat::eRGBA);
    file.UpdateTexture(texture);
    ASSERT_EQ(1u, gltest::CallLog().m_TexImages.size());
    EXPECT_EQ(static_cast<unsigned>(GL_UNSIGNED_BYTE), gltest::CallLog().m_TexImages[0].type);
    EXPECT_EQ(file.GetTexels(), gltest::CallLog().m_TexImages[0].pixels);
}

// RGBA at 4 x 4 needs 64 bytes, but the first file holds only 16 and the second none. In both
// cases one upload still happens, with null pixels, so the image is sized without reading past the
// texels.
TEST_F(TextureFileUploadTest, TexelsFewerThanTheTextureReadsOnlySizeTheImage)
{
    struct {
        char const* what;
        TextureFileFixture fixture;
        ka::TextureFormat::eTextureFormat texture;
    } const cases[] = {
        {"one-byte texels into RGBA", {4, 4, 4, std::vector<std::uint8_t>(16, 1), false}, ka::TextureFormat::eRGBA},
        {"unknown format", {9, 4, 4, {}, false}, ka::TextureFormat::eRGBA},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp resets the log only once, so each case clears it to count its own single upload.
        gltest::ResetCallLog();
        ka::TextureFile file;
        file.Load(Write(c.fixture));
        ka::GLTexture texture(c.texture);
        file.UpdateTexture(texture);
        EXPECT_EQ(4u, texture.GetWidth());
        ASSERT_EQ(1u, gltest::CallLog().m_TexImages.size());
        EXPECT_EQ(nullptr, gltest::CallLog().m_TexImages[0].pixels);
    }
}

}  // namespace
