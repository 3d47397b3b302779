/*
 * Tests the 2D drawing helpers on the GL context that the screen fixture sets up. It covers
 * orthographic projections for a screen and for a window under each orientation, drawing a
 * textured quad, copying a texture in pieces and reading a screen area back. Projections are
 * checked by reading the projection matrix back and transforming sample points through it. Copies
 * are checked against the call log, which is reset just before each call under test. Drawing is
 * checked by reading pixels and the GL states the helper leaves behind.
 */
#include "engine/graphics2d/Graphics2DUtils.h"

#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/RenderTarget.h"
#include "engine/graphics2d/ScreenManager.h"
#include "tests/engine/graphics2d/GLCallLog.h"
#include "tests/engine/graphics2d/Printers.h"
#include "tests/engine/graphics2d/RecordingWindow.h"
#include "tests/engine/graphics2d/ScreenGLTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using ka::Fixed;

using testsupport::Rgba;
Rgba const kRed{255, 0, 0, 255};
Rgba const kGreen{0, 255, 0, 255};
Rgba const kBlue{0, 0, 255, 255};
Rgba const kWhite{255, 255, 255, 255};

// Checks that the projection just applied puts the point (x, y, 0) at
// (ndcX, ndcY) in normalised device coordinates and left the model-view
// matrix selected.
void ExpectProjection(float x, float y, float ndcX, float ndcY)
{
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(GL_MODELVIEW, mode);
    GLfloat m[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // The matrix comes back column-major, so w is the fourth row applied to (x, y, 0, 1); the z
    // column is left out because z is 0, and w is 1 for an affine orthographic matrix.
    float const w = m[3] * x + m[7] * y + m[15];
    // Dividing by w gives normalised device coordinates; the tolerance of 1e-3 absorbs rounding in
    // the stored matrix.
    EXPECT_NEAR(ndcX, (m[0] * x + m[4] * y + m[12]) / w, 1e-3);
    EXPECT_NEAR(ndcY, (m[1] * x + m[5] * y + m[13]) / w, 1e-3);
}

// Writes (x, y) into both position pairs of a CopyCall, followed by the width and height, so each
// expected piece reads and writes at the same offset.
gltest::CopyCall Piece(int x, int y, int w, int h)
{
    return gltest::CopyCall{x, y, x, y, w, h};
}

class Graphics2DUtilsTest : public gltest::ScreenGLTest {};

// With orientation 0 the virtual 320 x 240 area maps its top-left corner to (-1, 1) and its far
// corner (320, 240) to (1, -1), so y grows downwards; at 2 the far corner becomes (240, 320)
// because the sides swap.
TEST_F(Graphics2DUtilsTest, ScreenProjectionIsTurnedByTheOrientation)
{
    // The virtual top-left corner and the far corner of the mapping.
    struct {
        std::uint32_t orientation;
        float x, y;
        float ndcX, ndcY;
    } const cases[] = {
        {0, 0, 0, -1, 1},     {0, 320, 240, 1, -1}, {0, 160, 120, 0, 0},
        {2, 0, 0, -1, -1},    {2, 240, 320, 1, 1},  // +90 degrees
        {1, 0, 0, 1, 1},      {1, 240, 320, -1, -1},  // -90 degrees
        {3, 0, 0, 1, -1},     {3, 320, 240, -1, 1},
    };
    ka::Screen screen(0, 320, 240, 320, 240);
    for (auto const& c : cases) {
        // SCOPED_TRACE labels any failure with the orientation and point of the case that produced
        // it.
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " (" << c.x << ", " << c.y << ")");
        screen.SetOrientation(c.orientation);
        ka::ApplyOrthographicProjection(&screen, Fixed(0), Fixed(-1000));
        ExpectProjection(c.x, c.y, c.ndcX, c.ndcY);
    }
}

TEST_F(Graphics2DUtilsTest, WindowProjectionCoversTheWindowFromItsCornerOrItsCentre)
{
    ka::Screen screen(0, 320, 240, 320, 240);
    std::vector<std::string> log;
    gltest::RecordingWindow window("w", &log);
    window.SetScreen(&screen);
    window.SetSize(ka::Vector2(Fixed(100), Fixed(50)));
    window.SetPosition(ka::Vector2(Fixed(30), Fixed(40)));  // plays no part

    // For a 100 x 50 window, corner mode maps (0, 0) and (100, 50) to opposite corners, while
    // centred mode maps (0, 0) to the middle and plus or minus half the size, (50, 25), to the
    // corners.
    struct {
        bool centred;
        std::uint32_t orientation;
        float x, y;
        float ndcX, ndcY;
    } const cases[] = {
        {false, 0, 0, 0, -1, 1},    {false, 0, 100, 50, 1, -1}, {true, 0, 0, 0, 0, 0},
        {true, 0, 50, 25, 1, -1},   {true, 0, -50, -25, -1, 1},
        // A quarter turn swaps the window's sides before turning: +90 degrees at 2.
        {false, 2, 0, 0, -1, -1},   {false, 2, 50, 100, 1, 1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.centred ? "centred" : "corner") << " orientation " << c.orientation
                                        << " (" << c.x << ", " << c.y << ")");
        // Both settings are set on every pass because the window and the screen keep whatever the
        // previous case left.
        window.SetProjectionCentered(c.centred);
        screen.SetOrientation(c.orientation);
        ka::ApplyOrthographicProjection(&window, Fixed(0), Fixed(-1000));
        ExpectProjection(c.x, c.y, c.ndcX, c.ndcY);
    }
}

TEST_F(Graphics2DUtilsTest, DrawTextureMapsTexcoordsToCornersAndLeavesBlendingOn)
{
    Rgba const texels[4] = {kRed, kGreen, kBlue, kWhite};  // row 0: red, green; row 1: blue, white
    ka::GLTexture texture(ka::TextureFormat::eRGBA);
    texture.Update(2, 2, ka::PixelFormat::eByte4, texels);
    ApplyScreenProjection();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Depth testing is switched on beforehand so that the check below shows DrawTexture switches
    // it off.
    glEnable(GL_DEPTH_TEST);

    // The quad spans the whole 320 x 240 screen with texture coordinates 0 to 1; under the y-down
    // screen projection, texel row 0 lands at the top of the screen.
    ka::DrawTexture(texture, ka::Vector3(Fixed(0), Fixed(0), Fixed(50)), ka::Vector3(Fixed(320), Fixed(240), Fixed(0)),
                    ka::Vector2(Fixed(0), Fixed(0)), ka::Vector2(Fixed(1), Fixed(1)));

    EXPECT_EQ(kRed, ReadPixel(10, 10));
    EXPECT_EQ(kGreen, ReadPixel(310, 10));
    EXPECT_EQ(kBlue, ReadPixel(10, 230));
    EXPECT_EQ(kWhite, ReadPixel(310, 230));
    // After drawing, blending stays on while depth testing, texturing and both client arrays are
    // off, and the cached bound texture is back to 0.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_EQ(0u, ka::GLTexture::m_iBoundTexture);
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

TEST_F(Graphics2DUtilsTest, CopyTextureCopiesWithinTheScreenInItsPieces)
{
    // Pieces are at most 256 wide and 128 high and stay within the 320 x 240 screen. For example,
    // 128 x 512 gives a second piece at y 128 that would end at 256, so it moves up to 240 - 128 =
    // 112; 512 x 256 gives four pieces, listed column by column.
    struct {
        std::uint16_t width, height;
        std::vector<gltest::CopyCall> expected;
    } const cases[] = {
        {64, 64, {Piece(0, 0, 64, 64)}},
        {512, 128, {Piece(0, 0, 256, 128), Piece(256, 0, 64, 128)}},
        {128, 512, {Piece(0, 0, 128, 128), Piece(0, 112, 128, 128)}},  // the second moved up inside 240
        // Pieces are cut where they would pass the edge of a texture whose sides are no powers of two.
        {300, 100, {Piece(0, 0, 256, 100), Piece(256, 0, 44, 100)}},
        {200, 200, {Piece(0, 0, 200, 128), Piece(0, 112, 200, 88)}},
        {512, 256, {Piece(0, 0, 256, 128), Piece(0, 112, 256, 128), Piece(256, 0, 64, 128), Piece(256, 112, 64, 128)}},
    };
    ApplyScreenProjection();
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ka::GLTexture source(ka::TextureFormat::eRGBA);
        // Passing no texel data only gives the source its size.
        source.Update(c.width, c.height, ka::PixelFormat::eByte4, nullptr);
        ka::GLTexture destination(ka::TextureFormat::eRGB);
        gltest::ResetCallLog();
        // The first copy resizes the RGB destination with a single image upload of type 5-6-5.
        ka::CopyTexture(source, destination);
        EXPECT_EQ(c.expected, gltest::CallLog().m_Copies);
        EXPECT_EQ(c.width, destination.GetWidth());
        EXPECT_EQ(c.height, destination.GetHeight());
        ASSERT_EQ(1u, gltest::CallLog().m_TexImages.size()) << "the destination takes the source's size";
        EXPECT_EQ(static_cast<unsigned>(GL_UNSIGNED_SHORT_5_6_5), gltest::CallLog().m_TexImages[0].type);

        // Copying again at the same size must reuse the destination's image rather than upload a
        // new one.
        gltest::ResetCallLog();
        ka::CopyTexture(source, destination);
        EXPECT_TRUE(gltest::CallLog().m_TexImages.empty()) << "same size: no new image";
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
}

TEST_F(Graphics2DUtilsTest, CopyTextureCopiesTheSourcesTexels)
{
    // A 256-high texture on the 240-high screen: rows 0..63 red, the rest blue.
    std::vector<std::uint8_t> const texels = TwoBandTexels(512, 256, 64, kRed, kBlue);
    ka::GLTexture source(ka::TextureFormat::eRGBA);
    source.Update(512, 256, ka::PixelFormat::eByte4, texels.data());
    ka::GLTexture destination(ka::TextureFormat::eRGB);
    ApplyScreenProjection();
    // The source is larger than the screen, so only the part within 320 x 240 is checked below.
    ka::CopyTexture(source, destination);

    // Show the copy: a render target draws texel (x, y) on window pixel (x, y).
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ka::RenderTarget target(0);
    target.Bind(&destination, false);
    target.UnBind();
    // Rows 63 and 64 sit on either side of the red-to-blue boundary, which checks that rows are
    // neither shifted nor flipped.
    EXPECT_EQ(kRed, ReadWindowPixel(10, 10));
    EXPECT_EQ(kRed, ReadWindowPixel(300, 63));
    EXPECT_EQ(kBlue, ReadWindowPixel(10, 64));
    EXPECT_EQ(kBlue, ReadWindowPixel(300, 230));
}

TEST_F(Graphics2DUtilsTest, CaptureScreenReadsAnAreaWithRowsFromTheBottom)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // Scissor coordinates count from the bottom of the window, so window rows 230 to 239 are the
    // top ten virtual rows.
    glScissor(0, 230, 320, 10);  // virtual rows 0..9
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 220, 320, 10);  // virtual rows 10..19
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // The area is 3 columns by 20 rows at 4 bytes each; the 0xAB fill exposes any byte the capture
    // does not write.
    std::vector<std::uint8_t> out(3 * 20 * 4, 0xAB);
    ka::CaptureScreen(*ka::ScreenManager::Get(), ka::Rectangle(Fixed(5), Fixed(0), Fixed(8), Fixed(20)), out.data());
    // Output is row-major at 4 bytes a pixel; for example, at(2, 9) reads from byte (9 * 3 + 2) *
    // 4 = 116.
    auto const at = [&out](int column, int row) {
        std::size_t const i = (static_cast<std::size_t>(row) * 3 + column) * 4;
        return Rgba{out[i], out[i + 1], out[i + 2], out[i + 3]};
    };
    // Because output row 0 is the area's bottom row, virtual row 19, rows 0 to 9 are green and
    // rows 10 to 19 are red.
    EXPECT_EQ(kGreen, at(0, 0)) << "the first row is the area's bottom row";
    EXPECT_EQ(kGreen, at(2, 9));
    EXPECT_EQ(kRed, at(0, 10));
    EXPECT_EQ(kRed, at(2, 19));

    // A null output buffer must still leave GL without an error.
    ka::CaptureScreen(*ka::ScreenManager::Get(), ka::Rectangle(Fixed(0), Fixed(0), Fixed(8), Fixed(20)), nullptr);
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

}  // namespace
