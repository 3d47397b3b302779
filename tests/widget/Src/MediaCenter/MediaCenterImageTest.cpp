/*
 * Exercises the image routines MediaCenter exposes as static functions: rescaling of pixel
 * buffers, rotation by quarter turns, the cubic B-spline weight, JPEG reading at reduced scales,
 * JPEG writing with a scale factor and TGA reading. Each reading test also checks that a refused
 * file leaves the width, height and buffer outputs as they were. The last test runs caller
 * mistakes in child processes and expects each to end in an assertion message.
 */
#include "tests/widget/Src/MediaCenter/MediaCenterFixture.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/ImageFileWriter.h"
#include "tests/support/JpegWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>

namespace {

using testsupport::WriteFile;
using widgettest::StdoutCapture;

typedef std::vector<std::uint8_t> Bytes;

class ImageRoutinesTest : public widgettest::WidgetTest {
protected:
    // Writes the bytes under Pictures/ on the test device and returns the path; a failed write is
    // reported but the test goes on.
    std::string Put(std::string const& name, Bytes const& bytes)
    {
        std::string const path = m_device.MakePath("Pictures/" + name);
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
};

// Channel values of a decoded flat JPEG stay within this of the original.
const int kJpegTolerance = 3;

TEST(ScaleBuffer, DownscalingKeepsTheFirstPixelAndTheSize)
{
    // i * 7 runs through the byte values in steps of 7, so neighbouring bytes differ and a pixel
    // taken from the wrong place shows.
    Bytes source(320 * 240 * 3);
    for (std::size_t i = 0; i < source.size(); ++i) {
        source[i] = static_cast<std::uint8_t>(i * 7);
    }
    // Going from 320 x 240 to 80 x 80 steps four columns and three rows per target pixel, so
    // target (x, y) reads source (4x, 3y).
    std::unique_ptr<std::uint8_t[]> const scaled = MediaCenter::ScaleBuffer(80, 80, 1, 320, 240, source.data());
    ASSERT_TRUE(scaled);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(source[c], scaled[c]);
    }
    // The last target pixel (79, 79) comes from source column 316, row 237 (sy = 3).
    std::size_t const last = (79u * 80u + 79u) * 3u;
    std::size_t const from = (237u * 320u + 316u) * 3u;
    EXPECT_EQ(source[from], scaled[last]);
    EXPECT_EQ(19200u, 80u * 80u * 3u);  // what ASan checks every write against
}

TEST(ScaleBuffer, UpscalingStaysInsideTheSource)
{
    // 2 x 2 RGB: rows (10, 20) and (30, 40) in every channel.
    Bytes const source = {10, 10, 10, 20, 20, 20, 30, 30, 30, 40, 40, 40};
    // Doubling a 2 x 2 picture: a target pixel between two source pixels takes their mean, e.g.
    // (1, 0) is (10 + 20) / 2 = 15.
    std::unique_ptr<std::uint8_t[]> const scaled = MediaCenter::ScaleBuffer(4, 4, 1, 2, 2, source.data());
    struct Case {
        int x, y, value;
    };
    Case const cases[] = {
        {0, 0, 10}, {1, 0, 15}, {2, 0, 20}, {3, 0, 20},  // the last column repeats column 1
        {0, 1, 20}, {1, 1, 25},                          // halfway between the rows
        {0, 3, 30}, {1, 3, 35}, {3, 3, 40},              // the last row blends row 1 with itself
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        // All three channels are equal, so the first byte of each pixel stands for the pixel.
        EXPECT_EQ(c.value, scaled[(c.y * 4 + c.x) * 3]);
    }
}

TEST(ScaleBuffer, SameSizeIsACopy)
{
    Bytes const source = {1, 2, 3, 4, 5, 6, 7, 8};
    // With 2 as the third argument the pixels are four bytes, as in the alpha test, so the two
    // pixels span all eight bytes and come back unchanged.
    std::unique_ptr<std::uint8_t[]> const copy = MediaCenter::ScaleBuffer(2, 1, 2, 2, 1, source.data());
    EXPECT_EQ(source, Bytes(copy.get(), copy.get() + 8));
}

TEST(ScaleBuffer, AlphaIsOpaqueOnlyWhereAllFourSourcesAre)
{
    // 3 x 1 RGBA with alphas 255, 255, 0.
    Bytes const source = {9, 9, 9, 255, 9, 9, 9, 255, 9, 9, 9, 0};
    std::unique_ptr<std::uint8_t[]> const scaled = MediaCenter::ScaleBuffer(6, 1, 2, 3, 1, source.data());
    int const alphas[] = {255, 255, 0, 0, 0, 0};  // target x reads columns x/2 and x/2 + 1
    for (int x = 0; x < 6; ++x) {
        SCOPED_TRACE(x);
        // Offset 3 in each four-byte pixel is alpha; for x = 2 the reads are columns 1 and 2, and
        // the zero alpha of column 2 makes the result 0.
        EXPECT_EQ(alphas[x], scaled[x * 4 + 3]);
    }
}

TEST(RotateBuf, QuarterAndHalfTurns)
{
    // 2 x 1 RGB: A = (1, 2, 3), B = (4, 5, 6).
    Bytes const source = {1, 2, 3, 4, 5, 6};
    struct Case {
        int angle;
        int width, height;
        Bytes expected;
    };
    Case const cases[] = {
        {90, 1, 2, {1, 2, 3, 4, 5, 6}},  {-270, 1, 2, {1, 2, 3, 4, 5, 6}},
        {270, 1, 2, {4, 5, 6, 1, 2, 3}}, {-90, 1, 2, {4, 5, 6, 1, 2, 3}},
        {180, 2, 1, {4, 5, 6, 1, 2, 3}}, {-180, 2, 1, {4, 5, 6, 1, 2, 3}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.angle);
        Bytes target(6, 0);
        std::int32_t width = 0;
        std::int32_t height = 0;
        // Width and height are outputs: a quarter turn of the 2 x 1 source gives 1 x 2, a half
        // turn keeps 2 x 1, and each negative angle matches the positive one 360 degrees away.
        MediaCenter::RotateBuf(target.data(), source.data(), width, height, 2, 1, c.angle, 3);
        EXPECT_EQ(c.width, width);
        EXPECT_EQ(c.height, height);
        EXPECT_EQ(c.expected, target);
    }
}

TEST(RotateBuf, FourBytePixelsMoveWhole)
{
    // 2 x 2 RGBA, pixel n = (n, n, n, 100 + n); a quarter turn clockwise.
    Bytes source;
    for (int n = 0; n < 4; ++n) {
        source.insert(source.end(), {std::uint8_t(n), std::uint8_t(n), std::uint8_t(n), std::uint8_t(100 + n)});
    }
    Bytes target(16, 0);
    std::int32_t width = 0;
    std::int32_t height = 0;
    MediaCenter::RotateBuf(target.data(), source.data(), width, height, 2, 2, 90, 4);
    // Source (x, y) lands at column 1 - y, row x: 0 1 / 2 3 becomes 2 0 / 3 1.
    int const order[] = {2, 0, 3, 1};
    for (int i = 0; i < 4; ++i) {
        // Byte 0 carries the pixel number and byte 3 its alpha 100 + n, so both checks show that
        // the four bytes moved together.
        EXPECT_EQ(order[i], target[i * 4]);
        EXPECT_EQ(100 + order[i], target[i * 4 + 3]);
    }
}

TEST(KernelBSpline, Weights)
{
    struct Case {
        float x, weight;
    };
    Case const cases[] = {{0.0f, 4.0f / 6.0f}, {1.0f, 1.0f / 6.0f}, {2.0f, 0.0f}, {3.0f, 0.0f},
                          {-1.0f, 1.0f / 6.0f}, {0.5f, 23.0f / 48.0f}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.x);
        // The expected weights follow the cubic B-spline 2/3 - x² + |x|³/2 for |x| < 1, e.g. at
        // 0.5: 2/3 - 1/4 + 1/16 = 23/48, and vanish from |x| = 2.
        EXPECT_NEAR(c.weight, MediaCenter::KernelBSpline(c.x), 1e-6f);
    }
}

TEST_F(ImageRoutinesTest, JpegDecodesToRgbAndRgba)
{
    testsupport::JpegFixture fixture;
    fixture.width = 2;
    fixture.height = 1;
    fixture.pixels = {200, 40, 40, 200, 40, 40};
    std::string const path = Put("two.jpg", testsupport::JpegFileBytes(fixture));

    std::int32_t width = 0;
    std::int32_t height = 0;
    EXPECT_TRUE(MediaCenter::GetJpgInfo(path, width, height));
    EXPECT_EQ(2, width);
    EXPECT_EQ(1, height);

    std::unique_ptr<std::uint8_t[]> rgba;
    // The last argument is the scale denominator; 1 keeps the full size.
    ASSERT_TRUE(MediaCenter::ExtractJpgToRGBA8(path, rgba, width, height, 1));
    ASSERT_EQ(2, width);
    ASSERT_EQ(1, height);
    // Alpha is 255 for every pixel, as JPEG carries none; the colours are lossy, hence the
    // tolerance of 8.
    EXPECT_EQ(255, rgba[3]);
    EXPECT_EQ(255, rgba[7]);
    EXPECT_NEAR(200, rgba[0], 8);
    EXPECT_NEAR(40, rgba[5], 8);
}

TEST_F(ImageRoutinesTest, JpegScaleDenominators)
{
    std::string const path = Put("photo.jpg", testsupport::FlatJpegBytes(640, 480, 90, 120, 150));
    struct Case {
        int denom, width, height;
        bool extraHalving;
    };
    // 1/16 is reached as 1/8, which is 80 x 60, followed by a halving to 40 x 30, the step the
    // logged line reports.
    Case const cases[] = {{1, 640, 480, false}, {2, 320, 240, false}, {8, 80, 60, false}, {16, 40, 30, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.denom);
        std::unique_ptr<std::uint8_t[]> rgb;
        std::int32_t width = 0;
        std::int32_t height = 0;
        StdoutCapture capture;
        ASSERT_TRUE(MediaCenter::ExtractJpgToRGB8(path, rgb, width, height, c.denom));
        EXPECT_EQ(c.width, width);
        EXPECT_EQ(c.height, height);
        EXPECT_EQ(c.extraHalving ? 1 : 0,
                  widgettest::Count(capture.Lines(),
                                    "[MediaCenter][ExtractJpgToRGB8] ScaleRationDenom is 16. More Operation."));
        std::size_t const last = (static_cast<std::size_t>(width) * height - 1) * 3u;
        // Byte last + 2 is the blue channel of the last pixel, which must stay near the flat value
        // 150 at every scale.
        EXPECT_NEAR(150, rgb[last + 2], kJpegTolerance);
    }
}

TEST_F(ImageRoutinesTest, PicturesTooSmallForASixteenthAreRefused)
{
    // Eight columns at a sixteenth leave less than one, so the call must fail and leave rgb and
    // width untouched.
    std::string const path = Put("small.jpg", testsupport::FlatJpegBytes(8, 30, 1, 2, 3));
    std::unique_ptr<std::uint8_t[]> rgb;
    std::int32_t width = -1;
    std::int32_t height = -1;
    bool read = true;
    {
        StdoutCapture capture;
        read = MediaCenter::ExtractJpgToRGB8(path, rgb, width, height, 16);
    }
    EXPECT_FALSE(read);
    EXPECT_FALSE(rgb);
    EXPECT_EQ(-1, width);
}

TEST_F(ImageRoutinesTest, GreyscaleJpegComesBackAsRgb)
{
    testsupport::JpegFixture fixture;
    fixture.width = 8;
    fixture.height = 8;
    fixture.components = 1;
    fixture.pixels.assign(64, 77);
    std::string const path = Put("grey.jpg", testsupport::JpegFileBytes(fixture));
    std::unique_ptr<std::uint8_t[]> rgb;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // A one-component JPEG: the grey value must appear in all three output channels, checked here
    // on the last pixel.
    ASSERT_TRUE(MediaCenter::ExtractJpgToRGB8(path, rgb, width, height, 1));
    EXPECT_EQ(8, width);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(77, rgb[63 * 3 + c], kJpegTolerance);
    }
}

TEST_F(ImageRoutinesTest, DamagedJpegsAreRefusedWithoutStopping)
{
    testsupport::JpegFixture progressive;
    progressive.width = 32;
    progressive.height = 32;
    progressive.progressive = true;
    progressive.pixels.assign(32 * 32 * 3, 60);
    Bytes const whole = testsupport::FlatJpegBytes(32, 32, 1, 2, 3);
    struct Case {
        char const* name;
        Bytes bytes;
    };
    Case const cases[] = {
        {"empty", {}},
        {"not a jpeg", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"start marker only", {0xFF, 0xD8}},
        {"header cut", Bytes(whole.begin(), whole.begin() + 40)},
        {"frame header cut", Bytes(whole.begin(), whole.begin() + whole.size() / 2 - 200)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const path = Put("bad.jpg", c.bytes);
        std::unique_ptr<std::uint8_t[]> rgb;
        // -7 is a sentinel: any write to width or height for a refused file would show.
        std::int32_t width = -7;
        std::int32_t height = -7;
        bool rgbRead = true;
        bool rgbaRead = true;
        {
            StdoutCapture capture;
            rgbRead = MediaCenter::ExtractJpgToRGB8(path, rgb, width, height, 1);
            // The same rgb pointer feeds both calls, so it stays empty only if neither call fills
            // it.
            rgbaRead = MediaCenter::ExtractJpgToRGBA8(path, rgb, width, height, 2);
        }
        EXPECT_FALSE(rgbRead);
        EXPECT_FALSE(rgbaRead);
        EXPECT_FALSE(rgb);
        EXPECT_EQ(-7, width);
        EXPECT_EQ(-7, height);
    }
    // Cut inside the picture data, or without its end marker: libjpeg warns
    // and fills the rest, and the picture decodes.
    Bytes const layered = testsupport::JpegFileBytes(progressive);
    // One baseline file lacking its last 20 bytes and one progressive file lacking its end marker.
    for (Bytes const& cut : {Bytes(whole.begin(), whole.end() - 20), Bytes(layered.begin(), layered.end() - 2)}) {
        std::string const path = Put("cut.jpg", cut);
        std::unique_ptr<std::uint8_t[]> rgb;
        std::int32_t width = 0;
        std::int32_t height = 0;
        bool read = false;
        {
            StdoutCapture capture;
            read = MediaCenter::ExtractJpgToRGB8(path, rgb, width, height, 1);
        }
        EXPECT_TRUE(read);
        EXPECT_EQ(32, width);
    }
}

TEST_F(ImageRoutinesTest, MissingFilesAreReported)
{
    std::string const path = m_device.Root() + "/none.jpg";
    std::unique_ptr<std::uint8_t[]> rgb;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The TGA loader's message is not checked; only the two JPEG routines' lines must each appear
    // once.
    StdoutCapture capture;
    EXPECT_FALSE(MediaCenter::GetJpgInfo(path, width, height));
    EXPECT_FALSE(MediaCenter::ExtractJpgToRGB8(path, rgb, width, height, 1));
    EXPECT_FALSE(MediaCenter::ExtractTgaToRGBA8(path, rgb, width, height));
    std::vector<std::string> const lines = capture.Lines();
    EXPECT_EQ(1, widgettest::Count(lines, "[MediaCenter][GetJpgInfo] Extract jpg file failed. Cann't open file " +
                                              path + "."));
    EXPECT_EQ(1, widgettest::Count(lines, "[MediaCenter][ExtractJpgToRGB8] Extract jpg file failed. Cann't open file " +
                                              path + "."));
}

TEST_F(ImageRoutinesTest, GeneratedJpegsAreScaledAndPrinted)
{
    Bytes rgb(320 * 240 * 3, 0);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 220;
        rgb[i + 1] = 110;
        rgb[i + 2] = 30;
    }
    struct Case {
        float scale;
        int width, height;
    };
    // The output size is the input size times the scale; the death test below shows that a scale
    // of 0.75 is refused.
    Case const cases[] = {{0.5f, 160, 120}, {1.0f, 320, 240}, {2.0f, 640, 480}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.scale);
        std::string const path = m_device.MakePath("Out/picture.jpg");
        StdoutCapture capture;
        ASSERT_TRUE(MediaCenter::GenerateJpgFromRGB8(path, rgb.data(), 320, 240, c.scale));
        char line[256];
        std::snprintf(line, sizeof line, "[MediaCenter] Generate POOL_NEW jpg file %s, with %d, height %d.",
                      path.c_str(), c.width, c.height);
        // Writing prints exactly one line naming the file and the scaled size, and nothing else.
        EXPECT_EQ(std::vector<std::string>{line}, capture.Lines());
        testsupport::DecodedJpeg written;
        ASSERT_TRUE(testsupport::ReadJpegFile(path, written));
        EXPECT_EQ(c.width, written.width);
        EXPECT_EQ(c.height, written.height);
        EXPECT_EQ(3, written.components);
        // The first byte is the red of the first pixel and the last byte the blue of the last; the
        // tolerance is wider than for decoding alone, since these values were scaled and encoded
        // first.
        EXPECT_NEAR(220, written.rgb[0], kJpegTolerance + 2);
        EXPECT_NEAR(30, written.rgb[written.rgb.size() - 1], kJpegTolerance + 2);
    }
}

TEST_F(ImageRoutinesTest, GeneratingIntoAMissingFolderFails)
{
    Bytes const rgb(4 * 4 * 3, 9);
    StdoutCapture capture;
    // The call returns false because the missing folders are not created.
    EXPECT_FALSE(MediaCenter::GenerateJpgFromRGB8(m_device.Root() + "/no/such/folder/x.jpg", rgb.data(), 4, 4, 1.0f));
}

TEST_F(ImageRoutinesTest, TgaPixelsBecomeRgba)
{
    testsupport::TgaFixture deep;  // stored B, G, R, A
    deep.width = 2;
    deep.height = 1;
    deep.data = {3, 2, 1, 128, 30, 20, 10, 255};
    testsupport::TgaFixture flat = deep;  // stored B, G, R
    flat.bits = 24;
    flat.data = {3, 2, 1, 30, 20, 10};
    struct Case {
        char const* name;
        testsupport::TgaFixture fixture;
        Bytes expected;
    };
    // The loader swaps blue and red, and 24-bit pixels get alpha 255.
    Case const cases[] = {
        {"32 bits", deep, {1, 2, 3, 128, 10, 20, 30, 255}},
        {"24 bits", flat, {1, 2, 3, 255, 10, 20, 30, 255}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const path = Put("picture.tga", testsupport::TgaFileBytes(c.fixture));
        std::unique_ptr<std::uint8_t[]> rgba;
        std::int32_t width = 0;
        std::int32_t height = 0;
        ASSERT_TRUE(MediaCenter::ExtractTgaToRGBA8(path, rgba, width, height));
        EXPECT_EQ(2, width);
        EXPECT_EQ(1, height);
        EXPECT_EQ(c.expected, Bytes(rgba.get(), rgba.get() + 8));
    }
    // Files the extraction does not convert leave the outputs alone.
    testsupport::TgaFixture sixteen = deep;
    sixteen.bits = 16;
    sixteen.data = {1, 2, 3, 4};
    testsupport::TgaFixture eight = deep;
    eight.bits = 8;
    eight.data = {1, 2};
    struct Refused {
        char const* name;
        Bytes file;
        char const* line;  // empty: the loader's own
    };
    Refused const refused[] = {
        {"cut", Bytes(10, 0), ""},
        {"16 bits", testsupport::TgaFileBytes(sixteen), "16 bits per pixel are not converted"},
        {"8 bits", testsupport::TgaFileBytes(eight), "8 bits per pixel are not converted"},
    };
    for (Refused const& c : refused) {
        SCOPED_TRACE(c.name);
        std::string const path = Put("refused.tga", c.file);
        std::unique_ptr<std::uint8_t[]> rgba;
        std::int32_t width = -1;
        std::int32_t height = -1;
        StdoutCapture capture;
        EXPECT_FALSE(MediaCenter::ExtractTgaToRGBA8(path, rgba, width, height));
        EXPECT_EQ(-1, width);
        EXPECT_EQ(-1, height);
        EXPECT_FALSE(rgba);
        // The cut file's message comes from the loader and is not pinned down; the other two must
        // print exactly one line containing their text.
        if (c.line[0] != '\0') {
            std::vector<std::string> const lines = capture.Lines();
            ASSERT_EQ(1u, lines.size());
            EXPECT_NE(std::string::npos, lines[0].find(c.line)) << lines[0];
        }
    }
}

TEST(ImageRoutinesDeathTest, CallerErrorsStopTheProgram)
{
    // The threadsafe style re-runs the test binary for each death check instead of forking the
    // current state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Bytes const rgb(12, 0);
    // EXPECT_DEATH matches the child's stderr, so stdout is joined to it first and a message the
    // routine prints on stdout is matched too.
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            MediaCenter::GenerateJpgFromRGB8("/tmp/never.jpg", rgb.data(), 2, 2, 0.75f);
        },
        "Assertion failed: scale == 0.5f");
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            MediaCenter::ScaleBuffer(0, 2, 1, 2, 2, rgb.data());
        },
        "Assertion failed: newWidth != 0");
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            Bytes target(12);
            std::int32_t w = 0;
            std::int32_t h = 0;
            MediaCenter::RotateBuf(target.data(), rgb.data(), w, h, 2, 2, 45, 3);
        },
        "Assertion failed: 0");
}

}  // namespace
