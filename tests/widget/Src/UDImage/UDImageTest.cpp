// UDI files: the 36-byte header, stored and zlib-packed pixel data, and the
// refusal of files whose sizes do not agree.
#include "widget/Src/UDImage/UDImage.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/ImageFileWriter.h"
#include "tests/support/TempDeviceRoot.h"
#include "tests/widget/WidgetTest.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using testsupport::UdiFixture;
using testsupport::UdiFileBytes;

// Every Write goes to the same img/picture.udi, replacing the file written before it.
class UDImageTest : public testsupport::DeviceTest {
protected:
    std::string Write(std::vector<std::uint8_t> const& bytes)
    {
        std::string const path = m_device.MakePath("img/picture.udi");
        testsupport::WriteFile(path, bytes);
        return path;
    }

    // A 4 x 2 picture in format 1 at 32 bits, whose 32 pixel bytes hold 0 to 31.
    static UdiFixture FourByTwo()
    {
        UdiFixture f;
        f.width = 4;
        f.height = 2;
        f.pixelFormat = 1;
        f.bitsPerPixel = 32;
        for (int i = 0; i < 32; ++i) {
            f.pixels.push_back(static_cast<std::uint8_t>(i));
        }
        return f;
    }
};

TEST_F(UDImageTest, StoredAndPackedImagesLoadWithTheirHeader)
{
    // Compression 0 stores the pixels and 1 packs them. Both must give back the same size, format
    // and bytes.
    for (std::uint8_t compression : {0, 1}) {
        SCOPED_TRACE(int(compression));
        UdiFixture f = FourByTwo();
        f.compression = compression;
        std::vector<std::uint8_t> const bytes = UdiFileBytes(f);
        if (compression == 0) {
            // 68 is the 36-byte header plus 32 pixel bytes.
            EXPECT_EQ(68u, bytes.size());
        }
        UDImage::UserDefineImage image;
        ASSERT_TRUE(image.Load(Write(bytes).c_str()));
        EXPECT_EQ(4, image.GetWidth());
        EXPECT_EQ(2, image.GetHeight());
        EXPECT_EQ(1, image.GetFormat().pixelFormat);
        EXPECT_EQ(32, image.GetFormat().bitsPerPixel);
        ASSERT_EQ(32u, image.GetDataSize());
        EXPECT_EQ(0, std::memcmp(f.pixels.data(), image.GetData(), 32));
    }
    // Entry 3 of the format table is R5G6B5, and entry 5 is the 16-bit luminance-alpha format.
    EXPECT_STREQ("R5G6B5", UDImage::PreDefinePixelFormatTable[3].name);
    EXPECT_STREQ("Pixel=16,L=8,A=8", UDImage::PreDefinePixelFormatTable[5].description);
}

TEST_F(UDImageTest, FilesWhoseSizesOrTagDisagreeAreRefused)
{
    std::vector<std::uint8_t> const good = UdiFileBytes(FourByTwo());
    struct Case {
        char const* what;
        std::vector<std::uint8_t> bytes;
    };
    // The header offsets used below: 0 is the tag, 8 to 11 the unpacked size counted together with
    // the 36-byte header, 12 the file size, and 20 the compression.
    std::vector<Case> cases;
    {
        std::vector<std::uint8_t> b = good;
        b.push_back(0);  // one byte longer than the header's file size
        cases.push_back({"longer than its file size", b});
    }
    {
        std::vector<std::uint8_t> b = good;
        b[0] = 'X';
        cases.push_back({"wrong tag", b});
    }
    {
        std::vector<std::uint8_t> b = good;
        // 76 announces 40 pixel bytes, but the stored file holds only 32.
        b[8] = 36 + 40;  // unpacked size beyond the stored bytes
        cases.push_back({"stored size short of the unpacked size", b});
    }
    {
        std::vector<std::uint8_t> b = good;
        b[20] = 2;
        cases.push_back({"unknown compression", b});
    }
    {
        UdiFixture f = FourByTwo();
        f.compression = 1;
        std::vector<std::uint8_t> b = UdiFileBytes(f);
        b[8] += 1;  // the stream unpacks to one byte less than announced
        cases.push_back({"packed one byte short", b});
    }
    {
        std::vector<std::uint8_t> b = good;
        b[8] = 10;  // unpacked size under the header's own
        b[9] = b[10] = b[11] = 0;
        cases.push_back({"unpacked size under 36", b});
    }
    {
        std::vector<std::uint8_t> b = good;
        b[8] = b[9] = b[10] = b[11] = 0xFF;
        cases.push_back({"unpacked size of 4 GiB", b});
    }
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        UDImage::UserDefineImage image;
        std::string const path = Write(c.bytes);
        widgettest::StdoutCapture out;
        EXPECT_FALSE(image.Load(path.c_str()));
        EXPECT_EQ(nullptr, image.GetData());
        std::vector<std::string> const lines = out.Lines();
        ASSERT_EQ(1u, lines.size());  // a broken file is named
        // The printed line starts with the tag and the file's path.
        EXPECT_EQ(0u, lines[0].find("[UDImage][Load] " + path + ": "));
    }
    UDImage::UserDefineImage image;
    {
        // Pictures are looked for as ".udi" first: a missing file is no fault and prints nothing.
        widgettest::StdoutCapture out;
        EXPECT_FALSE(image.Load((m_device.Root() + "/img/missing.udi").c_str()));
        EXPECT_FALSE(image.Load((m_device.Root() + "/nofolder/missing.udi").c_str()));
        EXPECT_EQ(std::vector<std::string>{}, out.Lines());
    }
    // A null path and a 600-character path are also refused.
    EXPECT_FALSE(image.Load(nullptr));
    EXPECT_FALSE(image.Load(std::string(600, 'a').c_str()));
}

// Before unpacking, a claim larger than 1032 times the packed byte count is refused with a message
// naming both numbers. A claim exactly at that bound passes this check and then fails on the
// stream.
TEST_F(UDImageTest, APackedClaimBeyondWhatItsStreamCanHoldIsRefusedBeforeUnpacking)
{
    // A 256 x 256 picture of one colour packs near deflate's best ratio.
    UdiFixture flat;
    flat.width = 256;
    flat.height = 256;
    flat.pixels.assign(256u * 256u * 4u, 0x7F);
    flat.compression = 1;
    std::vector<std::uint8_t> const flatBytes = UdiFileBytes(flat);
    std::uint32_t const flatPacked = static_cast<std::uint32_t>(flatBytes.size() - 36);
    // The flat picture packs to under a 500th of its 262144 bytes, so at most 524 packed bytes,
    // and it still loads.
    ASSERT_LT(flatPacked * 500u, flat.pixels.size());

    UdiFixture small = FourByTwo();
    small.compression = 1;
    std::vector<std::uint8_t> const smallBytes = UdiFileBytes(small);
    std::uint32_t const smallPacked = static_cast<std::uint32_t>(smallBytes.size() - 36);
    struct Case {
        char const* what;
        std::vector<std::uint8_t> bytes;
        std::uint32_t claim;  // pixel bytes the header announces; 0 keeps the file's own
        bool loads;
    } const cases[] = {
        {"one colour at its own size", flatBytes, 0, true},
        {"a 64-MiB claim", smallBytes, 64u << 20, false},
        {"one byte over 1032 a packed byte", smallBytes, smallPacked * 1032u + 1u, false},
        {"at 1032 a packed byte the stream decides", smallBytes, smallPacked * 1032u, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = c.bytes;
        if (c.claim != 0) {
            for (int i = 0; i < 4; ++i) {
                // The header field counts the 36 header bytes too, so 36 + claim goes into bytes 8
                // to 11, lowest byte first.
                bytes[8 + i] = static_cast<std::uint8_t>((36u + c.claim) >> (8 * i));
            }
        }
        std::string const path = Write(bytes);
        widgettest::StdoutCapture out;
        UDImage::UserDefineImage image;
        EXPECT_EQ(c.loads, image.Load(path.c_str()));
        std::string const bound = "[UDImage][Load] " + path + ": the unpacked size " + std::to_string(c.claim) +
                                  " is more than " + std::to_string(smallPacked) + " packed bytes can hold";
        // The message is expected only above the bound. The flat case keeps a claim of 0 and so
        // expects none.
        EXPECT_EQ(c.claim > smallPacked * 1032u ? 1 : 0, widgettest::Count(out.Lines(), bound));
    }
}

// Every length short of the whole file, starting from 0 bytes, must fail to load, whether stored
// or packed.
TEST_F(UDImageTest, EveryCutOfAFileIsRefused)
{
    for (std::uint8_t compression : {0, 1}) {
        UdiFixture f = FourByTwo();
        f.compression = compression;
        std::vector<std::uint8_t> const bytes = UdiFileBytes(f);
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(testing::Message() << "compression " << int(compression) << ", " << length << " bytes");
            std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + length);
            UDImage::UserDefineImage image;
            EXPECT_FALSE(image.Load(Write(cut).c_str()));
            if (length >= 16) {
                // The same cut with a file size that agrees with it.
                cut[12] = static_cast<std::uint8_t>(length);
                EXPECT_FALSE(image.Load(Write(cut).c_str()));
            }
        }
    }
}

}  // namespace
