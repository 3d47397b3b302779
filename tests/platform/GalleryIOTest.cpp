/*
 * Tests how the gallery writer stores RGB888 pictures as PNG files under Gallery/<player> in the
 * device root. Pixels must survive a round trip through PngReader. Automatic names count up so
 * that no file is replaced, while an explicit name is used once and then refused. Bad records, and
 * names that are not a plain file name, must give an empty path and leave no file behind. Picture
 * builds each test record over the fixture's own buffer.
 */
#include "platform/GalleryIO.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/PngReader.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

class GalleryIO : public testsupport::DeviceTest {
protected:
    // width x height pixels, pixel i = (i, 2i, 3i) mod 256, rows padded to pitch.
    tMediaInfo Picture(std::uint32_t width, std::uint32_t height, std::uint32_t pitch)
    {
        // Filling the buffer with 0xEE marks the padding past width*3 in each row, so a writer
        // that copied padding would produce wrong pixels.
        m_pixels.assign(static_cast<std::size_t>(pitch) * height, 0xEE);
        for (std::uint32_t y = 0; y < height; ++y) {
            for (std::uint32_t x = 0; x < width; ++x) {
                // i numbers pixels across the picture rather than the buffer: for width 5, pixel x
                // 1, y 2 is i 11, stored at byte offset 2*pitch + 3.
                std::uint32_t const i = x + width * y;
                std::uint8_t* const p = &m_pixels[y * pitch + x * 3];
                p[0] = static_cast<std::uint8_t>(i);
                p[1] = static_cast<std::uint8_t>(2 * i);
                p[2] = static_cast<std::uint8_t>(3 * i);
            }
        }
        tMediaInfo info = {};
        info.width = width;
        info.height = height;
        info.pitch = pitch;
        // info points into m_pixels, so it is only usable until Picture is called again or the
        // fixture ends.
        info.data = m_pixels.data();
        info.format = CGalleryIO::kMediaFormatRGB888;
        return info;
    }

    std::vector<std::uint8_t> m_pixels;
};

TEST_F(GalleryIO, StoresAnRgbPictureAsPngInThePlayersFolder)
{
    PlatformControl::SetCurrentPlayer(2);
    // A pitch of 17 is two bytes more than 5*3, so every row carries padding that must be skipped.
    tMediaInfo info = Picture(5, 3, 17);
    CGalleryIO gallery;
    // The player set above picks the folder, and an empty name gives the first automatic name,
    // Picture1.png.
    std::string const path = gallery.SaveFile(info, CGalleryIO::kContentTypePicture, "", true).raw();
    EXPECT_EQ(m_device.Root() + "/Gallery/2/Picture1.png", path);

    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string error;
    ASSERT_TRUE(testsupport::PngReader::Read(path, rgba, width, height, error)) << error;
    ASSERT_EQ(5, width);
    ASSERT_EQ(3, height);
    for (std::uint32_t i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<std::uint8_t>(i), rgba[i * 4]);
        EXPECT_EQ(static_cast<std::uint8_t>(2 * i), rgba[i * 4 + 1]);
        EXPECT_EQ(static_cast<std::uint8_t>(3 * i), rgba[i * 4 + 2]);
        EXPECT_EQ(255, rgba[i * 4 + 3]);
    }
}

TEST_F(GalleryIO, NewPicturesNeverReplaceOldOnes)
{
    tMediaInfo info = Picture(2, 2, 6);
    CGalleryIO gallery;
    std::string const first = gallery.SaveFile(info, 3, "", false).raw();
    std::string const second = gallery.SaveFile(info, 3, "", false).raw();
    EXPECT_EQ(m_device.Root() + "/Gallery/0/Picture1.png", first);
    EXPECT_EQ(m_device.Root() + "/Gallery/0/Picture2.png", second);

    EXPECT_EQ(m_device.Root() + "/Gallery/0/Creature.png", gallery.SaveFile(info, 3, "Creature", false).raw());
    // A second save under a name that is already taken returns an empty path instead of
    // overwriting Creature.png.
    EXPECT_EQ("", gallery.SaveFile(info, 3, "Creature", false).raw());
}

TEST_F(GalleryIO, RefusesRecordsAndNamesItCannotStore)
{
    struct {
        char const* name;
        std::uint32_t width, height, pitch, format;
        bool noData;
        char const* fileName;
    } const cases[] = {
        {"no data", 4, 4, 12, 4, true, ""},
        {"zero width", 0, 4, 12, 4, false, ""},
        {"zero height", 4, 0, 12, 4, false, ""},
        {"pitch below three bytes a pixel", 4, 4, 11, 4, false, ""},
        {"another format", 4, 4, 16, 3, false, ""},
        {"a name with a folder", 4, 4, 12, 4, false, "sub/pic"},
        {"a name leaving the folder", 4, 4, 12, 4, false, ".."},
        {"an absolute name", 4, 4, 12, 4, false, "/tmp/pic"},
    };
    CGalleryIO gallery;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a valid 4x4 record and then replaces its size, pitch and format
        // with the case's own values.
        tMediaInfo info = Picture(4, 4, 16);
        info.width = c.width;
        info.height = c.height;
        info.pitch = c.pitch;
        info.format = c.format;
        if (c.noData) {
            info.data = nullptr;
        }
        EXPECT_EQ("", gallery.SaveFile(info, 3, c.fileName, false).raw());
    }
    // None of the refused cases may leave a file behind.
    EXPECT_FALSE(std::ifstream(m_device.Root() + "/Gallery/0/Picture1.png").good());
}

}  // namespace
