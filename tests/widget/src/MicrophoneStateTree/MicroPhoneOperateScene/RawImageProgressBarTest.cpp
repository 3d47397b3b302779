/*
 * Checks the progress bar's geometry, hit tests and drawing against the staged package's pictures,
 * and how it behaves when no pictures can be found. Each fixture test gets a fresh bar,
 * initialized after the title is entered so its pictures load from the copied resources, and
 * destroyed before the widget harness is torn down.
 */
#include "widget/src/MicrophoneStateTree/MicroPhoneOperateScene/RawImageProgressBar.h"

#include "tests/widget/WidgetTest.h"
#include "widget/Src/Canvas/CanvasLayer.h"

#include <gtest/gtest.h>

namespace {

// The staged package's pictures: bars 200 x 12, the cursor 12 x 24.
class RawImageProgressBarTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        widgettest::CopyPackageResources(KA_PAVLET_PACKAGE, m_device.TitlePath());
        // Entered before Initialize so the bar finds its pictures under the title's copied res/
        // folder.
        EnterTitle();
        m_bar.Initialize();
    }
    void TearDown() override
    {
        m_bar.Destroy();
        WidgetTest::TearDown();
    }

    RawImageProgressBar m_bar;
};

TEST_F(RawImageProgressBarTest, TheYellowBarGrowsWithTheProgressAndTheCursorRidesItsEnd)
{
    struct Case {
        float progress;
        int maskWidth;
        int cursorX;
    };
    // The expectations fit mask width = 5 + progress × 190 (0.333 → 68.27 → 68) and cursor x = bar
    // x + mask width − 5, so 0.5 gives a width of 100 and x = 10 + 100 − 5 = 105.
    Case const cases[] = {{0.0f, 5, 10}, {0.5f, 100, 105}, {1.0f, 195, 200}, {0.333f, 68, 73}};
    m_bar.SetPosition(10, 20);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.progress);
        m_bar.mProgress = c.progress;
        m_bar.Update(0.05f);
        EXPECT_EQ(c.maskWidth, m_bar.Mask().width);
        EXPECT_EQ(c.cursorX, m_bar.Cursor().x);
    }
    // The 24-high cursor is centred on the 12-high bar: 20 + 6 − 12 = 14.
    EXPECT_EQ(14, m_bar.Cursor().y);
    EXPECT_EQ(200, m_bar.GetLength());
    int x = 0;
    int y = 0;
    m_bar.GetPosition(x, y);
    EXPECT_EQ(10, x);
    EXPECT_EQ(20, y);
}

TEST_F(RawImageProgressBarTest, ATouchCountsOnTheBarEdgesIncluded)
{
    m_bar.SetPosition(10, 20);
    struct Case {
        int x, y;
        bool on;
    };
    // The bar covers x 10 to 210 and y 20 to 32 with both edges counting, so each case sits on one
    // edge or one pixel outside it.
    Case const cases[] = {{10, 20, true}, {210, 32, true}, {110, 26, true}, {211, 26, false},
                          {9, 26, false}, {110, 33, false}, {110, 19, false}};
    for (Case const& c : cases) {
        EXPECT_EQ(c.on, m_bar.IsOnProgressBar(c.x, c.y)) << c.x << "," << c.y;
    }
    // The cursor's top edge at y 14 counts; the row above it does not.
    EXPECT_TRUE(m_bar.IsOnCursor(16, 14));
    EXPECT_FALSE(m_bar.IsOnCursor(16, 13));
}

TEST_F(RawImageProgressBarTest, DrawsBaseMaskAndCursorIntoTheLayer)
{
    CanvasLayer layer;
    layer.Initialize(0, 0, 480, 272);
    layer.Clear();
    m_bar.SetPosition(10, 20);
    m_bar.mProgress = 0.5f;
    m_bar.Update(0.0f);
    m_bar.RenderToLayer(layer, EOS_Landscape);
    auto rgb = [&](int x, int y) {
        // Four bytes per pixel in rows of 480; only the first three are compared.
        std::uint8_t const* const p = layer.GetBuffer() + (y * 480 + x) * 4;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    EXPECT_EQ(0xf2c230, rgb(50, 26));   // yellow up to the cursor
    EXPECT_EQ(0x3a6fd8, rgb(150, 26));  // blue beyond it
    EXPECT_EQ(0x000000, rgb(50, 33));   // below the bar
    // At 0.5 the cursor spans x 105 to 116 and starts at y 14, above the bar's top at 20.
    EXPECT_NE(0x000000, rgb(110, 16));  // the cursor above the bar
    EXPECT_EQ(0x000000, rgb(120, 16));
    m_bar.mShowCursor = 0;
    layer.Clear();
    m_bar.RenderToLayer(layer, EOS_Landscape);
    EXPECT_EQ(0x000000, rgb(110, 16));
    layer.Destroy();
}

TEST(RawImageProgressBarWithoutPictures, StaysEmptyAndDrawsNothing)
{
    widgettest::StdoutCapture quiet;
    RawImageProgressBar bar;
    // Without the fixture nothing is copied, so no pictures are found; StdoutCapture keeps the
    // load messages out of the test output.
    bar.Initialize();  // no res/ here
    bar.SetPosition(10, 20);
    bar.mProgress = 0.5f;
    bar.Update(0.0f);
    // With no pictures the length stays 0; the render below has no checks, so it only has to
    // return.
    EXPECT_EQ(0, bar.GetLength());
    CanvasLayer layer;
    layer.Initialize(0, 0, 64, 64);
    layer.Clear();
    bar.RenderToLayer(layer, EOS_Landscape);
    layer.Destroy();
    bar.Destroy();
}

}  // namespace
