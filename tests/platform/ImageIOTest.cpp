// The image reader: PNG files as packed 8-bit RGB rows in a malloc buffer,
// and refusals that leave the surface as it was.
#include "platform/ImageIO.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/PngWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Zendrak::Ostral::CImageIO;
using Zendrak::Ostral::tVideoSurf;

class ImageIO : public testsupport::DeviceTest {
protected:
    std::string Path(std::string const& name) const { return m_device.MakePath(name); }
};

TEST_F(ImageIO, ReadsAPngAsPackedRgbRows)
{
    // A 7x5 ramp gives a packed pitch of 7*3 = 21 bytes, which both GetInfo and Load must report.
    std::vector<std::uint8_t> const rgb = testsupport::RgbRamp(7, 5, 0x44);
    ASSERT_TRUE(testsupport::WritePngRgb(Path("photo.png"), 7, 5, rgb));
    CImageIO io;
    tVideoSurf info = {};
    ASSERT_TRUE(io.GetInfo(Path("photo.png"), info));
    EXPECT_EQ(7u, info.width);
    EXPECT_EQ(5u, info.height);
    EXPECT_EQ(21u, info.pitch);
    EXPECT_EQ(Zendrak::Ostral::kPixelFormatRGB888, info.format);
    EXPECT_EQ(nullptr, info.buffer) << "no pixels read";

    tVideoSurf surface = {};
    ASSERT_TRUE(io.Load(Path("photo.png"), surface));
    ASSERT_NE(nullptr, surface.buffer);
    EXPECT_EQ(21u, surface.pitch);
    EXPECT_EQ(0, std::memcmp(rgb.data(), surface.buffer, rgb.size()));
    // Load hands over a buffer that the caller releases with free.
    std::free(surface.buffer);
}

TEST_F(ImageIO, UnreadableFilesLeaveTheSurfaceAlone)
{
    std::vector<std::uint8_t> const png = testsupport::PngRgbBytes(4, 4, testsupport::RgbRamp(4, 4, 1));
    ASSERT_FALSE(png.empty());
    struct Case {
        char const* name;
        std::vector<std::uint8_t> bytes;
        bool write;
    } const cases[] = {
        {"missing", {}, false},
        {"empty", {}, true},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}, true},
        {"header only", std::vector<std::uint8_t>(png.begin(), png.begin() + 33), true},
        {"cut pixels", std::vector<std::uint8_t>(png.begin(), png.end() - 20), true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const path = Path(std::string(c.name) + ".png");
        if (c.write) {
            ASSERT_TRUE(testsupport::WriteFile(path, c.bytes));
        }
        CImageIO io;
        std::uint8_t keep = 9;
        // Every field holds a marker value, so any partial write by a failed Load would show up as
        // a changed buffer, width or pitch.
        tVideoSurf surface = {1, 2, 3, &keep, 1};
        EXPECT_FALSE(io.Load(path, surface));
        EXPECT_EQ(&keep, surface.buffer);
        EXPECT_EQ(1u, surface.width);
        EXPECT_EQ(3u, surface.pitch);
    }
    // A cut file still tells its size.
    CImageIO io;
    tVideoSurf info = {};
    ASSERT_TRUE(testsupport::WriteFile(Path("cut.png"), std::vector<std::uint8_t>(png.begin(), png.end() - 20)));
    // GetInfo must succeed on the same cut file that Load refused, because the file's header is
    // intact.
    EXPECT_TRUE(io.GetInfo(Path("cut.png"), info));
    EXPECT_EQ(4u, info.width);
}

TEST(ImageIOFormats, BytesPerPixel)
{
    // BytesPerPixel turns a format code into a byte count and gives 0 for codes it does not know,
    // such as 2 and 5.
    EXPECT_EQ(2u, Zendrak::Ostral::BytesPerPixel(1));
    EXPECT_EQ(4u, Zendrak::Ostral::BytesPerPixel(3));
    EXPECT_EQ(3u, Zendrak::Ostral::BytesPerPixel(4));
    EXPECT_EQ(0u, Zendrak::Ostral::BytesPerPixel(2));
    EXPECT_EQ(0u, Zendrak::Ostral::BytesPerPixel(5));
}

}  // namespace
