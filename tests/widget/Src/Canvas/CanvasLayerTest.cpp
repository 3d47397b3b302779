// The software canvas layer: placement, clipping and orientation of image
// draws, and its R, G, B, A blending.
#include "widget/Src/Canvas/CanvasLayer.h"

#include "widget/Src/Base/ColorBlendTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A w x h RGBA image whose pixel (x, y) is (x, y, 7, 255).
std::vector<std::uint8_t> Numbered(int w, int h)
{
    // Bytes run R, G, B, A per pixel in row-major order. x and y are cast to a byte, so the
    // numbering is only unique for sizes up to 256.
    std::vector<std::uint8_t> image(static_cast<std::size_t>(w) * h * 4u);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &image[(static_cast<std::size_t>(y) * w + x) * 4u];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    }
    return image;
}

class CanvasLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitColorBlendTable();
        // A 480 x 272 layer at the origin. Clear leaves every byte 0, which Untouched depends on.
        m_layer.Initialize(0, 0, 480, 272);
        m_layer.Clear();
    }

    std::uint8_t const* At(int x, int y) const
    {
        // Each row is 480 pixels of 4 bytes.
        return m_layer.GetBuffer() + (static_cast<std::size_t>(y) * 480 + x) * 4u;
    }

    bool Untouched() const
    {
        std::uint8_t const* b = m_layer.GetBuffer();
        // Scans every byte of the layer; any non-zero byte means a draw reached it.
        for (std::size_t i = 0; i < 480u * 272u * 4u; ++i) {
            if (b[i] != 0) {
                return false;
            }
        }
        return true;
    }

    CanvasLayer m_layer;
};

TEST_F(CanvasLayerTest, OrientationTurnsTheDrawingFrame)
{
    struct Case {
        int orientation;
        int x;  // where source (0, 0) and then source (1, 0) land
        int y;
        int nextX;
        int nextY;
    };
    // Orientation 0 draws as given. 1 runs the source x down the right column. 2 starts at the
    // bottom-right and runs left. 3 starts at the bottom-left and runs up.
    Case const cases[] = {
        {0, 0, 0, 1, 0},     {1, 479, 0, 479, 1},   {2, 479, 271, 478, 271},
        {3, 0, 271, 0, 270}, {7, 479, 0, 479, 1},  // anything else acts as 1
    };
    std::vector<std::uint8_t> const image = Numbered(2, 1);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.orientation);
        m_layer.Clear();
        m_layer.Draw_Image_RGBA8888(0, 0, 2, 1, image.data(), 2, 1, 1.0f, c.orientation);
        // Alpha 255 marks where a pixel landed, and red holds its source column.
        EXPECT_EQ(255, At(c.x, c.y)[3]);
        EXPECT_EQ(0, At(c.x, c.y)[0]);
        EXPECT_EQ(1, At(c.nextX, c.nextY)[0]);
    }
}

TEST_F(CanvasLayerTest, ClippedColumnsAndRowsAreSkipped)
{
    std::vector<std::uint8_t> const image = Numbered(30, 20);
    // At (-10, -5) the first 10 columns and 5 rows are cut. Screen (0,0) shows source (10,5),
    // screen column 19 shows source column 29 and column 20 stays empty; row 14 shows source row
    // 19 and row 15 stays empty.
    m_layer.Draw_Image_RGBA8888(-10, -5, 30, 20, image.data(), 30, 20, 1.0f, 0);
    EXPECT_EQ(10, At(0, 0)[0]);
    EXPECT_EQ(5, At(0, 0)[1]);
    EXPECT_EQ(29, At(19, 0)[0]);
    EXPECT_EQ(0, At(20, 0)[3]);
    EXPECT_EQ(19, At(0, 14)[1]);
    EXPECT_EQ(0, At(0, 15)[3]);

    // The part-of-image form skips the same columns after its own start.
    m_layer.Clear();
    // The source starts at column 2, and 10 columns fall off the left edge, so screen column 0
    // shows 2 + 10 = 12 and source column 29 lands at x 17.
    m_layer.Draw_Image_RGBA8888(-10, 0, 2, 0, 30, 20, image.data(), 30, 20, 1.0f, 0);
    EXPECT_EQ(12, At(0, 0)[0]);
    EXPECT_EQ(29, At(17, 0)[0]);  // cut at the source's edge
    EXPECT_EQ(0, At(18, 0)[3]);

    // At the right edge: only the columns that fit.
    m_layer.Clear();
    m_layer.Draw_Image_RGBA8888(470, 0, 30, 1, image.data(), 30, 20, 1.0f, 0);
    // Starting at x 470, only 10 columns fit, so column 479 receives source column 9.
    EXPECT_EQ(9, At(479, 0)[0]);
}

TEST_F(CanvasLayerTest, ImagesOutsideTheLayerDrawNothing)
{
    struct Case {
        int x;
        int y;
        int orientation;
    };
    Case const cases[] = {
        {480, 0, 0},   // x at the layer's width
        {-30, 0, 0},   // x + width = 0
        {0, 272, 0},   // y at the height
        {0, -20, 0},   // y + height = 0
        {272, 0, 1},   // the turned frame is 272 wide
        {500, 0, 2},
    };
    std::vector<std::uint8_t> const image = Numbered(30, 20);
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " o" << c.orientation);
        m_layer.Draw_Image_RGBA8888(c.x, c.y, 30, 20, image.data(), 30, 20, 1.0f, c.orientation);
        // The RGB888 form must skip the same out-of-range placements.
        m_layer.Draw_Image_RGB888(c.x, c.y, image.data(), 30, 20, c.orientation);
        EXPECT_TRUE(Untouched());
    }
}

TEST_F(CanvasLayerTest, BlendWeightsTheDestinationByItsAlpha)
{
    struct Case {
        std::uint8_t destination[4];
        std::uint8_t source[4];
        float alpha;
        std::uint8_t expected[4];
    };
    // Each channel comes out as table[source][e] + table[destination][255 - e], with e the
    // coverage. In the first case e is 127, so red is 99 + 50 = 149 and alpha is 127 + 128 = 255.
    // In the third case e is 40, so each colour is 0 + 84 = 84. In the last case e is 63, giving
    // 63 + 0.
    Case const cases[] = {
        {{100, 100, 100, 255}, {200, 0, 0, 255}, 0.5f, {149, 50, 50, 255}},
        {{100, 100, 100, 255}, {200, 0, 0, 0}, 1.0f, {100, 100, 100, 255}},  // e = 0 leaves it
        {{100, 100, 100, 255}, {1, 2, 3, 40}, 1.0f, {84, 84, 84, 255}},
        {{9, 9, 9, 9}, {1, 2, 3, 255}, 1.0f, {1, 2, 3, 255}},               // e = 255 copies
        {{0, 0, 0, 0}, {255, 255, 255, 128}, 0.5f, {63, 63, 63, 63}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "source alpha " << int(c.source[3]) << " at " << c.alpha);
        std::uint8_t* d = m_layer.GetBuffer();
        std::copy(c.destination, c.destination + 4, d);
        m_layer.Draw_Image_RGBA8888(0, 0, 1, 1, c.source, 1, 1, c.alpha, 0);
        EXPECT_EQ((std::vector<std::uint8_t>(c.expected, c.expected + 4)), std::vector<std::uint8_t>(d, d + 4));
    }
}

TEST_F(CanvasLayerTest, RGB888IsCopiedOpaque)
{
    std::uint8_t const pixels[] = {10, 20, 30, 40, 50, 60};
    m_layer.Draw_Image_RGB888(5, 5, pixels, 2, 1, 0);
    // RGB888 pixels are three bytes each. The second pixel lands at (6,5) with alpha 255 added.
    EXPECT_EQ((std::vector<std::uint8_t>{40, 50, 60, 255}), std::vector<std::uint8_t>(At(6, 5), At(6, 5) + 4));
    m_layer.Draw_Image_RGB888(0, 0, 1, 0, 5, 5, pixels, 2, 1, 0);  // part: from source column 1
    EXPECT_EQ(40, At(0, 0)[0]);
    // From source column 1 only one column is left, so the next pixel stays empty.
    EXPECT_EQ(0, At(1, 0)[3]);
}

TEST_F(CanvasLayerTest, WithColorWeightsColoursByTheirOwnAlphaInsideTheLayer)
{
    std::uint8_t* d = m_layer.GetBuffer() + (static_cast<std::size_t>(2) * 480 + 3) * 4u;
    d[0] = 200;
    d[1] = 100;
    d[2] = 50;
    d[3] = 128;
    // The pixel at (3,2) comes out as each destination colour weighted by its own alpha 128:
    // 200*128/255 rounded down is 100, then 50 and 25. The faint colour at 0.1 adds nothing, and
    // alpha stays 128.
    m_layer.Draw_Image_WithColor(3, 2, 1, 1, 1, 2, 3, 0.1f, 1);
    EXPECT_EQ((std::vector<std::uint8_t>{100, 50, 25, 128}), std::vector<std::uint8_t>(d, d + 4));
    // Orientation 0 turns the rectangle; pixels that fall off the layer are skipped.
    m_layer.Draw_Image_WithColor(0, 0, 300, 600, 0, 0, 0, 1.0f, 0);
    // Destroy releases the buffer and sets the width to 0.
    m_layer.Destroy();
    EXPECT_EQ(0, m_layer.GetWidth());
    EXPECT_EQ(nullptr, m_layer.GetBuffer());
}

}  // namespace
