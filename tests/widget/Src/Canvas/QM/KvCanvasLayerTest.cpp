// Canvas layers on the platform's display layers: B, G, R, A drawing, the
// handles they register, the render that presents them, and the factory.
#include "widget/Src/Canvas/QM/KvCanvasFactory.h"
#include "widget/Src/Canvas/QM/KvCanvasLayer.h"
#include "widget/Src/Canvas/QM/KvCanvasRGBALayer.h"
#include "widget/Src/Canvas/QM/KvCanvasRender.h"

#include "widget/Src/Base/ColorBlendTable.h"

#include "platform/DisplayMPI.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/widget/WidgetTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using widgettest::StdoutCapture;

class KvCanvasTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        InitColorBlendTable();
        // Set before any layer is created in a test, so every layer sees a 480 x 272 screen.
        PlatformControl::SetScreenSize(480, 272);
    }

    std::unique_ptr<CanvasLayer> MakeRGBA(int x = 0, int y = 0, int w = 480, int h = 272)
    {
        // The factory returns a raw pointer; the unique_ptr takes ownership of it.
        return std::unique_ptr<CanvasLayer>(m_factory.CreateRGBALayer(x, y, w, h));
    }

    static std::vector<std::uint8_t> Pixel(std::uint8_t const* buffer, int width, int x, int y)
    {
        std::uint8_t const* p = buffer + (static_cast<std::size_t>(y) * width + x) * 4u;
        return std::vector<std::uint8_t>(p, p + 4);
    }

    KvCanvasFactory m_factory;
};

TEST_F(KvCanvasTest, RGBALayerRegistersAClearedHandleAndSaysSo)
{
    // Collects what is printed to stdout while out is alive.
    StdoutCapture out;
    std::unique_ptr<CanvasLayer> layer = MakeRGBA();
    std::vector<std::string> const lines = out.Lines();
    // The RGBA layer prints its registration line exactly once.
    EXPECT_EQ(1, widgettest::Count(lines, "[KvCanvasLayer][Initialize] Register RGBA layer layer."));
    KvCanvasLayer* kv = static_cast<KvCanvasLayer*>(layer.get());
    EXPECT_EQ(eKvCanvasLayer_RGBA, kv->GetLayerType());
    ASSERT_NE(nullptr, kv->GetLayerHandle());
    EXPECT_EQ(1, PlatformControl::GetRegisteredDisplayLayerCount());
    Zendrak::Ostral::CDisplayMPI display;
    // The registered display layer uses ARGB8888 at the requested width.
    EXPECT_EQ(Zendrak::Ostral::kPixelFormatARGB8888, display.GetPixelFormat(kv->GetLayerHandle()));
    EXPECT_EQ(480, display.GetWidth(kv->GetLayerHandle()));
    ASSERT_NE(nullptr, layer->GetBuffer());
    // The last byte is 0, so the whole software buffer was cleared when the layer was created.
    EXPECT_EQ(0, layer->GetBuffer()[480 * 272 * 4 - 1]);
    // Destroy unregisters the display layer, so the handle, the buffer and the registration count
    // all go back to empty.
    layer->Destroy();
    EXPECT_EQ(nullptr, kv->GetLayerHandle());
    EXPECT_EQ(nullptr, layer->GetBuffer());
    EXPECT_EQ(0, PlatformControl::GetRegisteredDisplayLayerCount());
}

TEST_F(KvCanvasTest, DrawsInBlueGreenRedAlphaOrderWithTheLayerAlpha)
{
    struct Case {
        std::uint8_t sourceAlpha;
        float alpha;
        std::uint8_t coverage;  // e, seen as the alpha written over a cleared layer
    };
    // The coverage e for each source alpha and layer alpha: for example, 128 at 0.5 gives 63 and
    // 255 at 0.5 gives 127.
    Case const cases[] = {{255, 0.5f, 127}, {128, 0.5f, 63}, {255, 1.0f, 255}, {0, 1.0f, 0}};
    std::unique_ptr<CanvasLayer> layer = MakeRGBA();
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.sourceAlpha) << " at " << c.alpha);
        layer->Clear();
        // The source is given in R, G, B, A order, with red 255 and blue 100.
        std::uint8_t const source[4] = {255, 0, 100, c.sourceAlpha};
        layer->Draw_Image_RGBA8888(0, 0, 1, 1, source, 1, 1, c.alpha, 0);
        std::vector<std::uint8_t> const got = Pixel(layer->GetBuffer(), 480, 0, 0);
        EXPECT_EQ(c.coverage, got[3]);
        EXPECT_EQ(gColorBlendTable[100][c.coverage], got[0]);  // blue first
        EXPECT_EQ(gColorBlendTable[255][c.coverage], got[2]);
    }
    // Over an opaque destination the sums follow the blend table.
    std::uint8_t const grey[4] = {100, 100, 100, 255};
    std::uint8_t const red[4] = {200, 0, 0, 255};
    layer->Draw_Image_RGBA8888(5, 5, 1, 1, grey, 1, 1, 1.0f, 0);
    layer->Draw_Image_RGBA8888(5, 5, 1, 1, red, 1, 1, 0.5f, 0);
    // Opaque grey, then red at 0.5 with e = 127. Red lands in byte 2 as table[200][127] 99 +
    // table[100][128] 50 = 149, while blue and green get 0 + 50.
    EXPECT_EQ((std::vector<std::uint8_t>{50, 50, 149, 255}), Pixel(layer->GetBuffer(), 480, 5, 5));

    std::uint8_t const rgb[3] = {1, 2, 3};
    layer->Draw_Image_RGB888(9, 9, rgb, 1, 1, 0);
    // RGB888 bytes are stored reversed as B, G, R, with alpha 255 added.
    EXPECT_EQ((std::vector<std::uint8_t>{3, 2, 1, 255}), Pixel(layer->GetBuffer(), 480, 9, 9));
    layer->Draw_Image_RGB888(10, 9, 0, 0, 1, 1, rgb, 1, 1, 0);
    EXPECT_EQ((std::vector<std::uint8_t>{3, 2, 1, 255}), Pixel(layer->GetBuffer(), 480, 10, 9));
}

// A part of an image partly off the left edge skips its clipped columns like
// every other form instead of drawing them shifted.
TEST_F(KvCanvasTest, PartOfImageOffTheLeftEdgeSkipsTheClippedColumns)
{
    std::vector<std::uint8_t> image(30u * 4u);
    for (int x = 0; x < 30; ++x) {
        // A zero red byte therefore means nothing was drawn there.
        image[x * 4] = static_cast<std::uint8_t>(x + 1);  // red = column + 1
        image[x * 4 + 3] = 255;
    }
    std::unique_ptr<CanvasLayer> layer = MakeRGBA();
    layer->Draw_Image_RGBA8888(-10, 0, 0, 0, 30, 1, image.data(), 30, 1, 1.0f, 0);
    // Red is stored in byte 2. Ten columns fall off the left edge, so screen column 0 holds source
    // column 10 (red 11), column 19 holds source column 29 (red 30), and column 20 stays empty.
    EXPECT_EQ(11, Pixel(layer->GetBuffer(), 480, 0, 0)[2]);
    EXPECT_EQ(30, Pixel(layer->GetBuffer(), 480, 19, 0)[2]);
    EXPECT_EQ(0, Pixel(layer->GetBuffer(), 480, 20, 0)[3]);
}

TEST_F(KvCanvasTest, DrawLayerCopiesClearsOrWeightsThenSwaps)
{
    std::unique_ptr<CanvasLayer> layer = MakeRGBA();
    KvCanvasLayer* kv = static_cast<KvCanvasLayer*>(layer.get());
    Zendrak::Ostral::CDisplayMPI display;
    // shown is the display layer's buffer and own is the software buffer; DrawLayer moves own into
    // shown.
    std::uint8_t* shown = display.GetBuffer(kv->GetLayerHandle());
    std::uint8_t* own = layer->GetBuffer();
    own[0] = 200;
    own[1] = 100;
    own[2] = 50;
    own[3] = 128;
    KvCanvasRender render;
    struct Case {
        float alpha;
        std::vector<std::uint8_t> expected;
    };
    Case const cases[] = {
        {1.0f, {200, 100, 50, 128}},
        {0.0f, {0, 0, 0, 0}},
        {0.5f, {gColorBlendTable[200][64], gColorBlendTable[100][64], gColorBlendTable[50][64], 64}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.alpha);
        // Filling with 9 shows whether the pixel was written at all, even when the expected result
        // is 0.
        std::fill(shown, shown + 4, 9);
        // Reset wipes the platform control state, so the screen size and the layer's visibility
        // and registration are set again for each case.
        PlatformControl::Reset();
        PlatformControl::SetScreenSize(480, 272);
        kv->SetVisible(1);
        display.Register(kv->GetLayerHandle(), 0, 0, 1, 0);
        render.PreDraw();
        render.DrawLayer(layer.get(), c.alpha);
        render.PostDraw();
        EXPECT_EQ(c.expected, Pixel(shown, 480, 0, 0));
        std::vector<std::uint8_t> frame;
        int width = 0;
        int height = 0;
        EXPECT_TRUE(PlatformControl::GetLastFrame(frame, width, height));  // swapped
    }
}

TEST_F(KvCanvasTest, OnlyRGBALayersArePresented)
{
    std::unique_ptr<CanvasLayer> yuv(m_factory.CreateYUVLayer(0, 0, 480, 272));
    std::unique_ptr<CanvasLayer> ogl(m_factory.CreateOglLayer(0, 0, 480, 272));
    CanvasLayer plain;
    plain.Initialize(0, 0, 4, 4);
    std::unique_ptr<CanvasRender> render(m_factory.CreateRender());
    // The render is given each kind of layer that is not RGBA, a plain software layer and null;
    // none of them produces a frame.
    for (CanvasLayer* layer : {yuv.get(), ogl.get(), &plain, static_cast<CanvasLayer*>(nullptr)}) {
        render->DrawLayer(layer, 1.0f);
    }
    std::vector<std::uint8_t> frame;
    int width = 0;
    int height = 0;
    EXPECT_FALSE(PlatformControl::GetLastFrame(frame, width, height));
    // The OpenGL layer never gets a display handle.
    EXPECT_EQ(nullptr, static_cast<KvCanvasLayer*>(ogl.get())->GetLayerHandle());
    // Neither has a software buffer: draws reach nothing.
    std::uint8_t const pixel[4] = {1, 2, 3, 255};
    yuv->Draw_Image_RGBA8888(0, 0, 1, 1, pixel, 1, 1, 1.0f, 0);
    ogl->Draw_Image_RGBA8888(0, 0, 1, 1, pixel, 1, 1, 1.0f, 0);
    yuv->Destroy();
    ogl->Destroy();
}

TEST_F(KvCanvasTest, YUVLayerClearsItsPlaneToBlack)
{
    std::unique_ptr<CanvasLayer> yuv(m_factory.CreateYUVLayer(0, 0, 480, 272));
    KvCanvasLayer* kv = static_cast<KvCanvasLayer*>(yuv.get());
    Zendrak::Ostral::CDisplayMPI display;
    std::uint8_t const* plane = display.GetBuffer(kv->GetLayerHandle());
    std::uint32_t const pitch = display.GetPitch(kv->GetLayerHandle());
    ASSERT_NE(nullptr, plane);
    // In each row, bytes up to 479 are luma set to 0 and the rest, up to the pitch, are chroma set
    // to 128. The last byte of row 271 confirms that the whole plane was cleared.
    EXPECT_EQ(0, plane[479]);
    EXPECT_EQ(128, plane[480]);
    EXPECT_EQ(128, plane[271 * pitch + pitch - 1]);
    yuv->Destroy();
}

TEST_F(KvCanvasTest, ClearYV12BufferZeroesLumaAndGreysChroma)
{
    std::vector<std::uint8_t> plane(640u * 3u, 7);
    // Pitch 640, width 480, 3 rows. Starting from all 7s shows that every byte of each row was
    // written.
    ClearYV12Buffer(plane.data(), 640, 480, 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        std::uint8_t const* r = &plane[row * 640u];
        EXPECT_EQ(std::vector<std::uint8_t>(480, 0), std::vector<std::uint8_t>(r, r + 480));
        EXPECT_EQ(std::vector<std::uint8_t>(160, 128), std::vector<std::uint8_t>(r + 480, r + 640));
    }
}

TEST_F(KvCanvasTest, APicturePresentedAppearsAtItsPlaceInTheFrame)
{
    std::unique_ptr<CanvasLayer> layer = MakeRGBA();
    std::vector<std::uint8_t> picture(4u * 3u * 4u);
    for (std::size_t i = 0; i < picture.size(); i += 4) {
        picture[i] = 250;  // red
        picture[i + 1] = 10;
        picture[i + 2] = 20;
        picture[i + 3] = 255;
    }
    layer->Clear();
    // The 4 x 3 picture covers x 100 to 103 and y 50 to 52.
    layer->Draw_Image_RGBA8888(100, 50, 4, 3, picture.data(), 4, 3, 1.0f, 0);
    KvCanvasRender render;
    render.DrawLayer(layer.get(), 1.0f);
    std::vector<std::uint8_t> frame;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(PlatformControl::GetLastFrame(frame, width, height));
    ASSERT_EQ(480, width);
    // The frame reads back in the picture's own R, G, B order, unlike the layer buffer. Pixels
    // just outside the picture are opaque black.
    EXPECT_EQ((std::vector<std::uint8_t>{250, 10, 20, 255}), Pixel(frame.data(), width, 100, 50));
    EXPECT_EQ((std::vector<std::uint8_t>{250, 10, 20, 255}), Pixel(frame.data(), width, 103, 52));
    EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 0, 255}), Pixel(frame.data(), width, 104, 52));
    EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 0, 255}), Pixel(frame.data(), width, 99, 50));

    // Hidden, it leaves the frame black.
    layer->SetVisible(0);
    render.DrawLayer(layer.get(), 1.0f);
    PlatformControl::GetLastFrame(frame, width, height);
    EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 0, 255}), Pixel(frame.data(), width, 100, 50));
    layer->Destroy();
}

TEST_F(KvCanvasTest, TextIsDrawnOnlyOnceAFontIsSetUp)
{
    std::unique_ptr<CanvasLayer> layer = MakeRGBA();
    layer->DrawString(0, 0, "HI", 0);
    // An alpha of 0 at (2,1) means the pixel is untouched: without a font, DrawString draws
    // nothing.
    EXPECT_EQ(0, Pixel(layer->GetBuffer(), 480, 2, 1)[3]);
    layer->InitFont();  // no font file yet
    layer->DrawString(0, 0, "HI", 0);
    EXPECT_EQ(0, Pixel(layer->GetBuffer(), 480, 2, 1)[3]);

    // Writes the font file under the device root, so the next InitFont can load it.
    testsupport::WriteTextFile(m_device.MakePath("Base/Fonts/VIVared.ari"), "font");
    layer->InitFont();
    layer->DrawString(0, 0, "HI", 0);
    // 18 pixels: glyphs doubled; H's left stem at glyph column 1.
    EXPECT_EQ((std::vector<std::uint8_t>{255, 255, 255, 255}), Pixel(layer->GetBuffer(), 480, 2, 1));
    layer->Destroy();
}

}  // namespace
