// Quads batched by texture: draw order, untextured and coloured runs, and
// what happens when a batch fills or the textures run out.
#include "widget/Src/RenderSystem/AnimatedModel2DRender.h"

#include "tests/support/GLTest.h"
#include "tests/widget/WidgetGLCalls.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

typedef std::vector<std::pair<unsigned, int>> Draws;  // texture, index count

// The fixture creates the renderer singleton inside the GL context and destroys it before the
// context goes, so every test starts with a fresh renderer.
class AnimatedModel2DRenderTest : public testsupport::GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        AnimatedModel2DRender::sCreate();
        // The call log is cleared after sCreate, so GL calls made while creating the renderer are
        // not counted by checks such as the zero-call empty run.
        widgetgl::ResetCalls();
    }
    void TearDown() override
    {
        AnimatedModel2DRender::sDestroy();
        GLTest::TearDown();
    }

    static AnimatedModel2DRender& Render() { return AnimatedModel2DRender::sInstance(); }

    // One 10 x 10 quad at (x, y), white, corners top-left, bottom-left, bottom-right, top-right.
    static void Quad(int x, int y)
    {
        // Positions are 16.16 fixed point: x = 30 gives 30 << 16 = 0x1E0000, which is 30.0, and
        // the right edge is (30 + 10) << 16.
        std::int32_t const l = x << 16, t = y << 16, r = (x + 10) << 16, b = (y + 10) << 16;
        std::int32_t const positions[8] = {l, t, l, b, r, b, r, t};
        // Texture coordinates are also 16.16, so 0x10000 is 1.0 and the corners map the whole
        // texture in the same corner order as the positions.
        std::int32_t const coords[8] = {0, 0, 0, 0x10000, 0x10000, 0x10000, 0x10000, 0};
        std::uint8_t colours[16];
        // The 16 bytes hold four RGBA corners, all 255, so each quad is opaque white.
        std::fill(colours, colours + 16, 255);
        Render().addQuad(positions, coords, colours);
    }

    // Each recorded draw becomes one (texture, index count) pair, in the order the draws were
    // issued.
    static Draws Drawn()
    {
        Draws draws;
        for (widgetgl::Draw const& draw : widgetgl::Calls().draws) {
            draws.push_back({draw.texture, draw.indexCount});
        }
        return draws;
    }

    static bool ArrayEnabled(unsigned array)
    {
        std::vector<unsigned> const& arrays = widgetgl::Calls().enabledArrays;
        return std::find(arrays.begin(), arrays.end(), array) != arrays.end();
    }
};

// Across these tests, the second argument of begin turns texturing on and the first turns on the
// colour array.
TEST_F(AnimatedModel2DRenderTest, OneDrawPerTextureInOrderOfFirstUse)
{
    EXPECT_EQ(1, Render().begin(0, 1));
    // Texture 11 comes back after 12, so its two quads share one batch: 11 is drawn once with 12
    // indices, and the draws keep the order in which each texture was first used.
    for (unsigned texture : {11u, 12u, 11u, 13u}) {
        Render().swapTexture(texture);
        Quad(0, 0);
    }
    EXPECT_EQ(3, Render().getUsedBatchCount());
    Render().end();
    EXPECT_EQ((Draws{{11, 12}, {12, 6}, {13, 6}}), Drawn());
    EXPECT_TRUE(ArrayEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(ArrayEnabled(GL_COLOR_ARRAY));
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

TEST_F(AnimatedModel2DRenderTest, UntexturedRunDrawsOnceWithTexturingOff)
{
    // Texturing is switched on before begin, and the checks below expect it to be off after an
    // untextured run.
    glEnable(GL_TEXTURE_2D);
    widgetgl::ResetCalls();
    ASSERT_EQ(1, Render().begin(0, 0));
    Quad(0, 0);
    Quad(20, 0);
    Render().end();
    // Both quads share one draw of 12 indices, six per quad.
    ASSERT_EQ(1u, widgetgl::Calls().draws.size());
    EXPECT_EQ(12, widgetgl::Calls().draws[0].indexCount);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(ArrayEnabled(GL_TEXTURE_COORD_ARRAY));
}

TEST_F(AnimatedModel2DRenderTest, ColouredRunUsesTheColourArray)
{
    Render().begin(1, 1);
    Render().swapTexture(5);
    Quad(0, 0);
    Render().end();
    EXPECT_TRUE(ArrayEnabled(GL_COLOR_ARRAY));
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

TEST_F(AnimatedModel2DRenderTest, EmptyRunMakesNoCallAndASecondBeginIsRefused)
{
    ASSERT_EQ(1, Render().begin(0, 1));
    // A second begin on an open run returns 0 and leaves the first run open.
    EXPECT_EQ(0, Render().begin(1, 0));
    EXPECT_TRUE(Render().isBegun());
    Render().end();
    // An empty run issues no GL call at all, not even a state change.
    EXPECT_EQ(0, widgetgl::Calls().calls);
    EXPECT_FALSE(Render().isBegun());
    EXPECT_EQ(1, Render().begin(0, 1)) << "closed runs open again";
    Render().end();
}

TEST_F(AnimatedModel2DRenderTest, SwappingBackReusesTheBatch)
{
    Render().begin(0, 1);
    Render().swapTexture(7);
    // Swapping to the texture that is already current adds no batch, and going back to 7 selects
    // its batch 0 again.
    Render().swapTexture(7);
    Render().swapTexture(8);
    Render().swapTexture(7);
    EXPECT_EQ(2, Render().getUsedBatchCount());
    EXPECT_EQ(0, Render().getCurrentBatch());
    Render().end();
}

TEST_F(AnimatedModel2DRenderTest, AFullBatchIsDrawnAndTheRunGoesOn)
{
    Render().begin(0, 1);
    Render().swapTexture(3);
    // Two quads more than a batch holds: the full batch is drawn during the run with MAX_QUAD_NUM
    // * 6 indices, and the last two quads (12 indices) are drawn at end under the same texture.
    int const quads = AnimatedModel2DRender::MAX_QUAD_NUM + 2;
    for (int i = 0; i < quads; ++i) {
        Quad(0, 0);
    }
    EXPECT_TRUE(Render().isBegun());
    Render().end();
    EXPECT_EQ((Draws{{3, AnimatedModel2DRender::MAX_QUAD_NUM * 6}, {3, 12}}), Drawn());
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

TEST_F(AnimatedModel2DRenderTest, AnEleventhTextureDrawsTheFirstTen)
{
    Render().begin(0, 1);
    // Twelve textures with one quad each: the expected list shows that the eleventh texture
    // flushes the first ten batches, and that 11, 12 and the returning 1 form a second round.
    for (unsigned texture = 1; texture <= 12; ++texture) {
        Render().swapTexture(texture);
        Quad(0, 0);
    }
    Render().swapTexture(1);
    Quad(0, 0);
    Render().end();
    // Ten drawn at the eleventh; then 11, 12 and the returning 1 in the second round.
    EXPECT_EQ((Draws{{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {8, 6}, {9, 6}, {10, 6}, {11, 6},
                     {12, 6}, {1, 6}}),
              Drawn());
}

TEST_F(AnimatedModel2DRenderTest, QuadsShowOnScreen)
{
    // With pixel-space projection, the quad at (30, 40) covers pixels 30..39 by 40..49. So (35,
    // 45) is white, and (45, 45) keeps the black clear colour.
    widgetgl::ClearToPixelSpace(m_pGL->Width(), m_pGL->Height());
    Render().begin(0, 0);
    Quad(30, 40);
    Render().end();
    EXPECT_EQ((testsupport::Rgba{255, 255, 255, 255}), m_pGL->ReadPixel(35, 45));
    EXPECT_EQ((testsupport::Rgba{0, 0, 0, 255}), m_pGL->ReadPixel(45, 45));
}

}  // namespace
