/*
 * Tests how kafw::Canvas moves pictures to and from files: raw records through Save, Load and
 * IsSaved, thumbnails, texture files from the folder TextureFolderTest registers, and PNG images
 * in the per-player gallery. Each test draws on a headless canvas inside Paint, writes or reads a
 * file under the temporary device root, and then compares pixels, file bytes or the debug lines
 * captured by PlatformControl.
 */
#include "framework/app/Canvas.h"

#include "engine/core/PathRegistry.h"
#include "platform/control/PlatformControl.h"
#include "tests/framework/app/CanvasFixture.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/PngReader.h"
#include "tests/support/TextureFileWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using canvastest::At;
using canvastest::kBlack;
using canvastest::kRed;
using canvastest::kWhite;
using ka::Fixed;

// A missing or unreadable file gives an empty vector, because the stream iterator starts at its
// end.
std::vector<std::uint8_t> ReadBytes(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies width * height * 4 bytes starting at the mirror, so the picture shown before and after a
// call can be compared.
std::vector<std::uint8_t> MirrorBytes(kafw::Canvas const& canvas)
{
    return std::vector<std::uint8_t>(canvas.GetMirror(),
                                     canvas.GetMirror() + canvas.GetWidth() * canvas.GetHeight() * 4);
}

class CanvasFiles : public canvastest::TextureFolderTest {};

TEST_F(CanvasFiles, ARecordSavedAndLoadedBringsThePictureBack)
{
    std::string const path = m_device.MakePath("LocalData/0/Canvas.bin");
    auto canvas = MakeCanvas();
    Paint(*canvas, [&] {
        canvas->Clear(kWhite, Fixed(1));
        canvas->DrawPoint(At(40.5, 30.5), Fixed(1), kRed, Fixed(1), false);
    });
    ASSERT_TRUE(canvas->Save(path));
    // The record holds 4 bytes per pixel even for a 5-6-5 canvas: 320 * 240 * 4 = 307200.
    EXPECT_EQ(320u * 240u * 4u, ReadBytes(path).size());

    // The picture is painted black first, so the red and white pixels can only come from the file.
    Paint(*canvas, [&] { canvas->Clear(kBlack, Fixed(1)); });
    PlatformControl::ClearDebugLines();
    EXPECT_TRUE(canvas->Load(path));
    EXPECT_TRUE(Printed("Load file succeded\n"));
    EXPECT_EQ(kRed, canvas->GetPixelColor(40, 30));
    EXPECT_EQ(kWhite, canvas->GetPixelColor(41, 30));

    // Both textures hold the loaded picture: undo shows it too.
    canvas->Undo();
    EXPECT_EQ(kRed, canvas->GetPixelColor(40, 30));
    EXPECT_EQ(kWhite, canvas->GetPixelColor(200, 200));
}

TEST_F(CanvasFiles, ARecordOfTheWrongSizeOrNoneFailsToLoad)
{
    std::string const shortRecord = m_device.MakePath("LocalData/0/Short.bin");
    // 1000 bytes is far short of the 307200 a 320 x 240 record needs.
    ASSERT_TRUE(testsupport::WriteFile(shortRecord, std::vector<std::uint8_t>(1000, 0xFF)));
    for (std::string const& path : {shortRecord, m_device.MakePath("LocalData/0/Missing.bin")}) {
        SCOPED_TRACE(path);
        auto canvas = MakeCanvas();
        std::vector<std::uint8_t> const before = MirrorBytes(*canvas);
        PlatformControl::ClearDebugLines();
        EXPECT_FALSE(canvas->Load(path));
        EXPECT_TRUE(Printed("Load file failed\n"));
        EXPECT_FALSE(canvas->IsSaved(path));
        // A failed load leaves the mirror byte for byte as it was.
        EXPECT_EQ(before, MirrorBytes(*canvas));
    }
}

TEST_F(CanvasFiles, IsSavedLeavesThePictureShownInTheMirror)
{
    std::string const path = m_device.MakePath("LocalData/0/Canvas.bin");
    auto canvas = MakeCanvas();
    Paint(*canvas, [&] { canvas->Clear(kWhite, Fixed(1)); });
    ASSERT_TRUE(canvas->Save(path));
    Paint(*canvas, [&] { canvas->Clear(kRed, Fixed(1)); });
    // CaptureBuffer updates the mirror from the red picture before IsSaved compares it with the
    // file.
    canvas->CaptureBuffer();

    EXPECT_TRUE(canvas->IsSaved(path));
    EXPECT_EQ(kRed, canvas->GetPixelColor(10, 10));
    // A save after the check stores the red picture, not the saved white one.
    ASSERT_TRUE(canvas->Save(path));
    auto other = MakeCanvas();
    ASSERT_TRUE(other->Load(path));
    EXPECT_EQ(kRed, other->GetPixelColor(10, 10));
}

TEST_F(CanvasFiles, ThumbnailsAverageTheTopLeftTwoByTwoOfEachCell)
{
    struct {
        ka::PixelFormat::ePixelFormat format;
        ka::TextureFormat::eTextureFormat texture;
        std::uint16_t pixels[4];  // (0, 0), (1, 0), (0, 1), (1, 1) of the first cell
        std::uint16_t average;
    } const cases[] = {
        // red 31 + 0 + 31 + 1 = 63 -> 15; green 63 + 0 + 1 + 0 -> 16; blue 0 + 31 + 31 + 31 -> 23
        {ka::PixelFormat::eRGB565, ka::TextureFormat::eRGB, {0xFFE0, 0x001F, 0xF83F, 0x081F}, 0x7A17},
        // red 15 x 4 -> 15; green 8 + 4 + 0 + 0 -> 3; blue 1 + 1 + 1 + 2 -> 1; alpha left 0
        {ka::PixelFormat::eRGBA4444, ka::TextureFormat::eRGBA, {0xF81F, 0xF41F, 0xF01F, 0xF02F}, 0xF310},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.format);
        // A 40 x 20 canvas gives a thumbnail of 10 x 5 cells of 4 x 4 pixels.
        auto canvas = MakeCanvas(c.format, c.texture, 40, 20);
        // The rest of the cell (columns 2, 3, rows 2, 3) plays no part.
        std::vector<std::uint16_t> source(16, 0x5555);
        source[0] = c.pixels[0];
        source[1] = c.pixels[1];
        source[4] = c.pixels[2];
        source[5] = c.pixels[3];
        // Copies the 4 x 4 source into the canvas's top-left corner, so source indices 0, 1, 4 and
        // 5 become the first cell's top-left 2 x 2 pixels.
        canvas->CopyRGB565ToRGB565(4, 4, reinterpret_cast<std::uint8_t*>(source.data()), 0, 0, 0, 0, 0, 0);
        std::string const path = m_device.MakePath("LocalData/0/Thumb.bin");
        canvas->SaveThumbnail(path);

        std::vector<std::uint8_t> const bytes = ReadBytes(path);
        // 10 * 5 cells at 2 bytes each is 100 bytes.
        ASSERT_EQ(10u * 5u * 2u, bytes.size());
        // Each thumbnail pixel is stored low byte first; 0x7A17 is stored as 0x17 and then 0x7A.
        EXPECT_EQ(c.average & 0xFF, bytes[0]);
        EXPECT_EQ(c.average >> 8, bytes[1]);
        // The next cell of the first row is untouched black (format 1: alpha not carried).
        EXPECT_EQ(0, bytes[2]);
        EXPECT_EQ(0, bytes[3]);
    }
}

TEST_F(CanvasFiles, LoadThumbnailSizesTheTextureAndReadsAShortFileAsZeros)
{
    std::string const path = m_device.MakePath("LocalData/0/Thumb.bin");
    // Three bytes are far short of a full 80 x 60 thumbnail; the rest is read as zeros.
    ASSERT_TRUE(testsupport::WriteFile(path, {0xFF, 0xFF, 0x1F}));
    auto canvas = MakeCanvas();
    ka::GLTexture thumbnail(ka::TextureFormat::eRGB);
    canvas->LoadThumbnail(path, thumbnail);
    EXPECT_EQ(128, thumbnail.GetWidth());  // 80 raised to a power of two
    EXPECT_EQ(64, thumbnail.GetHeight());  // 60 likewise
    // Loading from the short file leaves no GL error behind.
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());

    // An RGBA8888 canvas does not load thumbnails, so the texture keeps its zero width.
    auto unsupported = MakeCanvas(ka::PixelFormat::eRGBA8888, ka::TextureFormat::eRGBA);
    ka::GLTexture untouched(ka::TextureFormat::eRGBA);
    unsupported->LoadThumbnail(path, untouched);
    EXPECT_EQ(0, untouched.GetWidth());
}

TEST_F(CanvasFiles, LoadFileReplacesTheCurrentTextureWithATextureFile)
{
    testsupport::TextureFileFixture fixture;
    fixture.format = ka::PixelFormat::eRGB565;
    fixture.width = 4;
    fixture.height = 2;
    fixture.texels.assign(16, 0xFF);
    // A 4 x 2 texture of 5-6-5 texels takes 4 * 2 * 2 = 16 bytes.
    ASSERT_TRUE(testsupport::WriteFile(m_textures + "/Stars.tex", testsupport::TextureFileBytes(fixture)));
    ASSERT_TRUE(testsupport::WriteFile(m_textures + "/Broken.tex", {1, 2, 3}));

    auto canvas = MakeCanvas(ka::PixelFormat::eRGB565, ka::TextureFormat::eRGBA);
    PlatformControl::ClearDebugLines();
    canvas->LoadFile("Missing");
    canvas->LoadFile("Broken");
    // A missing file and a broken file both leave the canvas's own texture, 320 raised to 512, in
    // place and print nothing.
    EXPECT_EQ(512, canvas->GetTexture()->GetWidth());
    EXPECT_TRUE(PlatformControl::GetDebugLines().empty());

    canvas->LoadFile("Stars");
    EXPECT_EQ(4, canvas->GetTexture()->GetWidth());
    EXPECT_EQ(2, canvas->GetTexture()->GetHeight());
    EXPECT_EQ(static_cast<std::uint32_t>(GL_RGB), canvas->GetTexture()->GetGLFormat());
    // Loading a texture file also refreshes the mirror, so it is not left stale.
    EXPECT_FALSE(canvas->IsMirrorStale());

    canvas->SetDrawTexture("Stars");
    EXPECT_TRUE(Printed("Texture found: Stars.tex\n"));
}

TEST_F(CanvasFiles, AWhiteCanvasReachesTheGalleryAsWhiteRgb)
{
    // The current player picks the gallery subfolder: Gallery/3.
    PlatformControl::SetCurrentPlayer(3);
    auto canvas = MakeCanvas(ka::PixelFormat::eRGB565, ka::TextureFormat::eRGB, 64, 32);
    Paint(*canvas, [&] {
        canvas->Clear(kWhite, Fixed(1));
        canvas->DrawPoint(At(5.5, 0.5), Fixed(1), kRed, Fixed(1), false);
    });
    PlatformControl::ClearDebugLines();
    ASSERT_TRUE(canvas->SaveToGallery(true));

    std::string const path = m_device.Root() + "/Gallery/3/Picture1.png";
    EXPECT_TRUE(Printed("Canvas::SaveToGallery() path:" + path + "\n"));
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string error;
    ASSERT_TRUE(testsupport::PngReader::Read(path, rgba, width, height, error)) << error;
    ASSERT_EQ(64, width);
    ASSERT_EQ(32, height);
    // Mirror row 0 is the image's first row.
    EXPECT_EQ((std::vector<std::uint8_t>{255, 255, 255, 255, 255, 0, 0, 255}),
              std::vector<std::uint8_t>(rgba.begin() + 4 * 4, rgba.begin() + 6 * 4));
    // The last pixel's RGB bytes are checked as white; its alpha byte is skipped.
    EXPECT_EQ((std::vector<std::uint8_t>{255, 255, 255}), std::vector<std::uint8_t>(rgba.end() - 4, rgba.end() - 1));
}

TEST_F(CanvasFiles, ACanvasWithoutAPictureFailsToReachTheGallery)
{
    // Without Initialize the canvas has no picture to save.
    kafw::Canvas canvas(ka::PixelFormat::eRGB565, ka::TextureFormat::eRGB);
    PlatformControl::ClearDebugLines();
    EXPECT_FALSE(canvas.SaveToGallery(false));
    EXPECT_TRUE(Printed("Canvas::SaveToGallery() failed\n"));
}

}  // namespace
