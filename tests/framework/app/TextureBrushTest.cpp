/*
 * Tests kafw::TextureBrush in three parts: the round brush's triangle-fan mesh, where stamps land
 * along a stroke in exit-rectangle mode, and a stroke drawn with a pattern texture into the GL
 * framebuffer and read back through the canvas fixture.
 */
#include "framework/app/TextureBrush.h"

#include "engine/core/PathRegistry.h"
#include "engine/graphics2d/PixelFormat.h"
#include "tests/framework/app/CanvasFixture.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TextureFileWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using ka::Fixed;

class TextureBrush : public canvastest::TextureFolderTest {};

// A two-point stroke along a row, ended.
void Straight(kafw::Stroke& stroke, double fromX, double toX, double y)
{
    stroke.BeginStroking();
    ka::Vector2 from{Fixed(fromX), Fixed(y)};
    ka::Vector2 to{Fixed(toX), Fixed(y)};
    stroke.UpdateStroke(from, 0);
    stroke.UpdateStroke(to, 100);
    stroke.EndStroking();
}

TEST_F(TextureBrush, TheDiscHas33VerticesOnTheTabulatedCosines)
{
    kafw::TextureBrush brush;
    EXPECT_EQ(nullptr, brush.GetVertices());
    brush.SetRoundBrush(Fixed(1));
    ASSERT_EQ(33, brush.GetVertexCount());
    ASSERT_EQ(32, brush.GetTriangleCount());
    EXPECT_EQ(Fixed(1), brush.GetRadius());

    // Nine values span a quarter turn, so the rim has 32 steps around the centre, vertex 32; each
    // vertex is x, y, z with z 0, and at radius 1 the value 65536 is one unit.
    std::int32_t const cosines[9] = {65536, 64276, 60547, 54491, 46340, 36409, 25079, 12785, 0};
    std::int32_t const* const v = brush.GetVertices();
    std::int32_t const* const t = brush.GetTexCoords();
    for (int k = 0; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(cosines[k], v[k * 3]);              // first quadrant: cos, sin
        EXPECT_EQ(cosines[8 - k], v[k * 3 + 1]);
        EXPECT_EQ(-cosines[k], v[(16 + k) * 3]);      // half a turn on
        EXPECT_EQ(-cosines[8 - k], v[(16 + k) * 3 + 1]);
        EXPECT_EQ(0, v[k * 3 + 2]);
        // u is the cosine shifted by one radius, so it runs from 0 to 2 units with the centre at
        // 1.
        EXPECT_EQ(cosines[k] + 65536, t[k * 2]);
    }
    EXPECT_EQ(0, v[32 * 3]);
    EXPECT_EQ(0, v[32 * 3 + 1]);
    EXPECT_EQ(65536, t[32 * 2]);
    std::uint8_t const* const indices = brush.GetIndices();
    // The fan's first triangle is rim 0, rim 1, centre; the last, at indices 93 to 95, wraps from
    // rim 31 back to rim 0.
    EXPECT_EQ((std::vector<std::uint8_t>{0, 1, 32}), std::vector<std::uint8_t>(indices, indices + 3));
    EXPECT_EQ((std::vector<std::uint8_t>{31, 0, 32}), std::vector<std::uint8_t>(indices + 93, indices + 96));

    // Another radius scales every vertex.
    brush.SetRoundBrush(Fixed(8));
    EXPECT_EQ(8 * 64276, brush.GetVertices()[3]);
}

TEST_F(TextureBrush, InExitRectangleModeRestampsOnlyAfterLeavingTheSquare)
{
    struct {
        double endX;
        double lastStampX;
    } const cases[] = {{108, 100}, {109, 109}, {117, 109}, {118, 118}, {140, 136}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.endX);
        kafw::Stroke stroke;
        Straight(stroke, 100, c.endX, 50);
        kafw::TextureBrush brush;
        brush.SetRoundBrush(Fixed(8));
        brush.SetAlpha(Fixed(1));
        brush.SetDrawOnExitRectMode(true);
        brush.BeginBrushing();
        for (int i = 0; i < 5 && !brush.IsDone(); ++i) {
            brush.UpdateBrushOnStroke(&stroke);
        }
        ka::Rectangle const exit = brush.GetExitRect();
        EXPECT_EQ(Fixed(c.lastStampX - 8), exit.left);
        EXPECT_EQ(Fixed(c.lastStampX + 8), exit.right);
        // Top and bottom are y 50 minus and plus the radius 8.
        EXPECT_EQ(Fixed(42), exit.top);
        EXPECT_EQ(Fixed(58), exit.bottom);
    }
}

TEST_F(TextureBrush, StampsThePatternWhereItPasses)
{
    testsupport::TextureFileFixture fixture;
    fixture.format = ka::PixelFormat::eRGBA8888;
    fixture.width = 2;
    fixture.height = 2;
    fixture.texels.assign(16, 255);
    ASSERT_TRUE(testsupport::WriteFile(m_textures + "/Chalk.tex", testsupport::TextureFileBytes(fixture)));

    kafw::TextureBrush brush;
    brush.SetTextureFromFile("Missing");
    // A file that does not exist leaves the pattern empty.
    EXPECT_EQ(0, brush.GetPatternTexture().GetWidth());
    brush.SetTextureFromFile("Chalk");
    EXPECT_EQ(2, brush.GetPatternTexture().GetWidth());

    ApplyScreenProjection();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    kafw::Stroke stroke;
    Straight(stroke, 100, 140, 50);
    brush.SetRoundBrush(Fixed(6));
    brush.SetAlpha(Fixed(1));
    brush.BeginBrushing();
    brush.UpdateBrushOnStroke(&stroke);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
    // The dirty rectangle is the stroke's span, 100 to 140 at y 50, grown by the radius 6.
    EXPECT_EQ(ka::Rectangle(Fixed(94), Fixed(44), Fixed(146), Fixed(56)), brush.GetDirtyRect());

    testsupport::Rgba const white{255, 255, 255, 255};
    testsupport::Rgba const black{0, 0, 0, 255};
    EXPECT_EQ(white, ReadPixel(120, 50));
    EXPECT_EQ(white, ReadPixel(120, 53));
    // y 53 lies within the radius of the stroke and 60 does not; x 160 is past its end.
    EXPECT_EQ(black, ReadPixel(120, 60));
    EXPECT_EQ(black, ReadPixel(160, 50));
}

}  // namespace
