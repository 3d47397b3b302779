/*
 * Tests RenderTarget, which takes its size from the screen, draws a bound texture onto the screen,
 * grows a dirty area through Invalidate and, on UnBind, copies that area back into the texture in
 * pieces. The fixture's 512 x 256 texture has red first 8 rows and is blue below them, so reading
 * pixels shows which way up it was drawn. Copy pieces are checked against the call log, which is
 * reset just before UnBind.
 */
#include "engine/graphics2d/RenderTarget.h"

#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/ScreenManager.h"
#include "tests/engine/graphics2d/GLCallLog.h"
#include "tests/engine/graphics2d/Printers.h"
#include "tests/engine/graphics2d/ScreenGLTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using ka::Fixed;
using testsupport::Rgba;

Rgba const kRed{255, 0, 0, 255};
Rgba const kBlue{0, 0, 255, 255};

ka::Rectangle R(double left, double top, double right, double bottom)
{
    return ka::Rectangle(Fixed(left), Fixed(top), Fixed(right), Fixed(bottom));
}

gltest::CopyCall Piece(int x, int y, int w, int h)
{
    return gltest::CopyCall{x, y, x, y, w, h};
}

class RenderTargetTest : public gltest::ScreenGLTest {
protected:
    void SetUp() override
    {
        ScreenGLTest::SetUp();
        m_pTexture.reset(new ka::GLTexture(ka::TextureFormat::eRGBA));
        std::vector<std::uint8_t> const texels = TwoBandTexels(512, 256, 8, kRed, kBlue);
        m_pTexture->Update(512, 256, ka::PixelFormat::eByte4, texels.data());
        ApplyScreenProjection();
    }
    void TearDown() override
    {
        m_pTexture.reset();
        ScreenGLTest::TearDown();
    }

    std::unique_ptr<ka::GLTexture> m_pTexture;
};

TEST_F(RenderTargetTest, TakesItsSizeFromTheScreen)
{
    ka::RenderTarget target(0);
    EXPECT_EQ(320u, target.GetWidth());
    EXPECT_EQ(240u, target.GetHeight());
    EXPECT_EQ(ka::Rectangle(), target.GetDirtyRectangle());
    EXPECT_EQ(nullptr, target.GetBoundTexture());

    // With the screen manager gone, a new target has a size of 0 x 0.
    ka::ScreenManager::Destroy();
    ka::RenderTarget orphan(0);
    EXPECT_EQ(0u, orphan.GetWidth());
    EXPECT_EQ(0u, orphan.GetHeight());
}

TEST_F(RenderTargetTest, InvalidateGrowsTheDirtyAreaClampedToTheTarget)
{
    // Areas are clamped to the 320 x 240 target and merged into their union, but an empty area is
    // not merged: R(20, 30, 20, 50) followed by R(1, 2, 3, 4) gives R(1, 2, 3, 4), not R(1, 2, 20,
    // 50).
    struct {
        char const* name;
        std::vector<ka::Rectangle> areas;
        ka::Rectangle expected;
    } const cases[] = {
        {"clamped at the top left", {R(-5, -5, 10, 10)}, R(0, 0, 10, 10)},
        {"union", {R(10, 20, 30, 40), R(5, 30, 20, 60)}, R(5, 20, 30, 60)},
        {"clamped at the bottom right", {R(300, 200, 400, 300)}, R(300, 200, 320, 240)},
        {"an empty area is replaced", {R(20, 30, 20, 50), R(1, 2, 3, 4)}, R(1, 2, 3, 4)},
        {"fractions kept", {R(1.5, 2.25, 3.75, 4.5)}, R(1.5, 2.25, 3.75, 4.5)},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ka::RenderTarget target(0);
        target.Bind(m_pTexture.get(), false);
        for (ka::Rectangle const& area : c.areas) {
            target.Invalidate(area);
        }
        EXPECT_EQ(c.expected, target.GetDirtyRectangle());
        target.Bind(m_pTexture.get(), false);
        EXPECT_EQ(ka::Rectangle(), target.GetDirtyRectangle()) << "Bind starts a new dirty area";
    }
}

TEST_F(RenderTargetTest, UnBindCopiesTheDirtyAreaInPowerOfTwoPiecesInsideTheTarget)
{
    // The "300 x 200" case expects all 20 x 15 = 300 tiles of 16 x 16 that cover the screen,
    // listed column by column.
    std::vector<gltest::CopyCall> squares;
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 15; ++j) {
            squares.push_back(Piece(16 * i, 16 * j, 16, 16));
        }
    }
    // Sizes round up to powers of two and pieces move back inside the target. At the edge, a width
    // of 69.5 becomes 128 at 320 - 128 = 192, and a height of 40 becomes 64 at 240 - 64 = 176. For
    // "moved inside", a height of 100 becomes 128 at y 112, and the second column's remaining 44
    // becomes 64 at x 256.
    struct {
        char const* name;
        ka::Rectangle area;
        std::vector<gltest::CopyCall> expected;
    } const cases[] = {
        {"100 x 100", R(10, 20, 110, 120), {Piece(10, 20, 128, 128)}},
        {"100 x 100 at the edge", R(250.5, 200, 320, 240), {Piece(192, 176, 128, 64)}},
        {"300 x 100", R(0, 0, 300, 100), {Piece(0, 0, 256, 128), Piece(256, 0, 64, 128)}},
        {"300 x 100 moved inside", R(10, 130, 310, 230), {Piece(10, 112, 256, 128), Piece(256, 112, 64, 128)}},
        {"100 x 200", R(0, 0, 100, 200), {Piece(0, 0, 128, 128), Piece(0, 112, 128, 128)}},
        {"300 x 200", R(0, 0, 300, 200), squares},
        {"empty", R(40, 40, 40, 90), {}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ka::RenderTarget target(0);
        target.Bind(m_pTexture.get(), false);
        target.Invalidate(c.area);
        gltest::ResetCallLog();
        target.UnBind();
        EXPECT_EQ(c.expected, gltest::CallLog().m_Copies);
        EXPECT_EQ(nullptr, target.GetBoundTexture());
        EXPECT_EQ(0u, ka::GLTexture::m_iBoundTexture);
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
}

TEST_F(RenderTargetTest, BindDrawsTheTextureWithItsFirstRowAtTheBottomAndRestoresState)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Blending is switched on beforehand so that the check below shows Bind switches it off.
    glEnable(GL_BLEND);
    ka::RenderTarget target(0);
    target.Bind(m_pTexture.get(), true);

    // Window pixels count from the bottom, so the texture's red first rows appear at window rows 0
    // to 7.
    EXPECT_EQ(kRed, ReadWindowPixel(0, 0));
    EXPECT_EQ(kRed, ReadWindowPixel(319, 7));
    EXPECT_EQ(kBlue, ReadWindowPixel(0, 8));
    EXPECT_EQ(kBlue, ReadWindowPixel(319, 239));
    EXPECT_EQ(m_pTexture.get(), target.GetBoundTexture());
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_DITHER));
    // Binding with false leaves depth testing off, where true left it on.
    target.Bind(m_pTexture.get(), false);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(RenderTargetTest, PaintingReachesTheTextureThroughUnBind)
{
    ka::RenderTarget target(0);
    target.Bind(m_pTexture.get(), false);

    // The owner paints with y up, so that its coordinates are window coordinates.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // This projection puts y up from 0 at the bottom to 240 at the top, so painted coordinates
    // match window coordinates.
    glOrthox(0, Fixed(320).GetRaw(), 0, Fixed(240).GetRaw(), 0, Fixed(-1000).GetRaw());
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_SCISSOR_TEST);
    glScissor(10, 20, 100, 100);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // The invalidated area matches the scissored clear, so UnBind copies back exactly the painted
    // square.
    target.Invalidate(R(10, 20, 110, 120));
    target.UnBind();

    // Wipe the screen and show the texture again.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ApplyScreenProjection();
    target.Bind(m_pTexture.get(), false);
    Rgba const green{0, 255, 0, 255};
    // Green fills x 10 to 109 and y 20 to 119; (5, 5) stays red because texture row 5 lies in the
    // red band.
    EXPECT_EQ(green, ReadWindowPixel(10, 20));
    EXPECT_EQ(green, ReadWindowPixel(109, 119));
    EXPECT_EQ(kBlue, ReadWindowPixel(110, 119));
    EXPECT_EQ(kBlue, ReadWindowPixel(200, 200));
    EXPECT_EQ(kRed, ReadWindowPixel(5, 5));
}

}  // namespace
