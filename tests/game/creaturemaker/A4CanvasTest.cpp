// The creature maker's face on screen and in the gallery picture, read back
// from the headless GL surface and from the gallery's file.
#include "game/creaturemaker/A4Scene.h"

#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/CreatureBench.h"
#include "tests/support/PngReader.h"

#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace creaturebench {
namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// Whole photo of one colour into the face canvas.
void PaintFace(game::A4Scene& scene, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 320 * 240; ++i) {
        rgb.insert(rgb.end(), {red, green, blue});
    }
    scene.m_canvas.CopyRGB888ToRGB565(320, 240, rgb.data(), 0, 0, 0, 0, 0, 0);
}

class A4CanvasTest : public CreatureBench {
protected:
    A4CanvasTest(std::uint16_t width = 320, std::uint16_t height = 240) : CreatureBench(width, height) {}

    // The scene's draw on a black frame; the frame's RGBA rows, top row first.
    std::vector<std::uint8_t> DrawFrame(game::A4Scene& scene)
    {
        return ReadFrame([&scene] { scene.Draw(*static_cast<kafw::ActivityView*>(scene.GetView(0))); });
    }
    // The drawing on a black frame; the frame's RGBA rows, top row first.
    std::vector<std::uint8_t> ReadFrame(std::function<void()> const& drawing)
    {
        glViewport(0, 0, m_uWidth, m_uHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawing();
        glFinish();
        std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(m_uWidth) * m_uHeight * 4u);
        glReadPixels(0, 0, m_uWidth, m_uHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<std::uint8_t> rows(bottomUp.size());
        std::size_t const row = static_cast<std::size_t>(m_uWidth) * 4u;
        for (int y = 0; y < m_uHeight; ++y) {
            std::copy(bottomUp.begin() + static_cast<std::ptrdiff_t>((m_uHeight - 1 - y) * row),
                      bottomUp.begin() + static_cast<std::ptrdiff_t>((m_uHeight - y) * row),
                      rows.begin() + static_cast<std::ptrdiff_t>(y * row));
        }
        return rows;
    }
    // The columns and rows the colour covers: {left, top, right, bottom}, inclusive; all -1 when none.
    std::vector<int> Extent(std::vector<std::uint8_t> const& rows, int width, int height, bool (*match)(std::uint8_t const*))
    {
        std::vector<int> box = {-1, -1, -1, -1};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!match(&rows[(static_cast<std::size_t>(y) * width + x) * 4u])) {
                    continue;
                }
                box[0] = box[0] < 0 ? x : std::min(box[0], x);
                box[1] = box[1] < 0 ? y : box[1];
                box[2] = std::max(box[2], x);
                box[3] = y;
            }
        }
        return box;
    }
    static bool Red(std::uint8_t const* p) { return p[0] > 200 && p[1] < 40 && p[2] < 40; }
    static bool White(std::uint8_t const* p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; }
    int m_iPictures = 0;
};

class A4WideCanvasTest : public A4CanvasTest {
protected:
    A4WideCanvasTest() : A4CanvasTest(480, 272) {}
};

// 320-wide: the face's texels 132 to 188 across and 41 to 119 down, 3.0 to
// the left of its place, moved by the quiver.
TEST_F(A4CanvasTest, TheFaceRectangleOnTheSmallLayout)
{
    game::A4Scene& scene = Build();
    PaintFace(scene, 0xFF, 0, 0);
    scene.m_bTookPicture = true;
    scene.m_vFacePosition.y = Fixed(0);
    std::vector<std::uint8_t> const frame = DrawFrame(scene);
    EXPECT_EQ((std::vector<int>{129, 41, 184, 118}), Extent(frame, 320, 240, &A4CanvasTest::Red));

    scene.m_rQuiverOffset = Fixed(10);
    scene.m_vFacePosition.y = Fixed(-20);
    EXPECT_EQ((std::vector<int>{139, 21, 194, 98}), Extent(DrawFrame(scene), 320, 240, &A4CanvasTest::Red));
    EXPECT_EQ(Fixed(0), scene.m_vFacePosition.x) << "no camera offset";
}

TEST_F(A4CanvasTest, WithoutAPhotoTheWhiteFaceIsStillDrawn)
{
    game::A4Scene& scene = Build();
    scene.m_vFacePosition.y = Fixed(0);
    EXPECT_EQ((std::vector<int>{129, 41, 184, 118}), Extent(DrawFrame(scene), 320, 240, &A4CanvasTest::White));
}

TEST_F(A4WideCanvasTest, TheFaceMovesWithTheWideLayout)
{
    game::A4Scene& scene = Build();
    PaintFace(scene, 0xFF, 0, 0);
    scene.m_bTookPicture = true;
    scene.m_vFacePosition.y = Fixed(0);
    EXPECT_EQ((std::vector<int>{209, 57, 264, 134}), Extent(DrawFrame(scene), 480, 272, &A4CanvasTest::Red));
}

// The gallery picture holds the face rectangle only with a photo.
TEST_F(A4CanvasTest, TheGalleryPictureHasTheFaceOnlyWithAPhoto)
{
    game::A4Scene& scene = Build();
    PaintFace(scene, 0xFF, 0, 0);
    auto redPixels = [this, &scene](bool photo) {
        scene.m_bTookPicture = photo;
        scene.m_vFacePosition = ka::Vector2(Fixed(0), Fixed(0));
        scene.DrawMonsterToCanvas();
        EXPECT_TRUE(scene.m_galleryCanvas.SaveToGallery(true));
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        std::string error;
        std::string const name = "/Gallery/0/Picture" + std::to_string(++m_iPictures) + ".png";
        EXPECT_TRUE(testsupport::PngReader::Read(m_device.Root() + name, rgba, width, height, error)) << error;
        int count = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            count += Red(&rgba[i]) ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(0, redPixels(false));
    EXPECT_EQ(56 * 78, redPixels(true));
}

// The gallery canvas's whole texture as one rectangle, sized by the scale of
// the first call only.
TEST_F(A4CanvasTest, TheGalleryDrawKeepsTheCornersOfItsFirstCall)
{
    game::A4Scene& scene = Build();
    scene.m_galleryCanvas.BeginPaint();
    scene.m_galleryCanvas.Clear(ka::Vector3(Fixed(1), Fixed(0), Fixed(0)), Fixed(1));
    scene.m_galleryCanvas.EndPaint();
    auto draw = [this, &scene](int x, int y, Fixed scale) {
        return Extent(ReadFrame([&] {
                          ka::ApplyOrthographicProjection(static_cast<ka::Screen const*>(ka::ScreenManager::Get()),
                                                          Fixed(0), Fixed(-1000));
                          scene.CanvasToGalleryDraw(x, y, 10, scale);
                      }),
                      m_uWidth, m_uHeight, &A4CanvasTest::Red);
    };
    // The texture's picture (the canvas's pixels at its corner) at a quarter.
    int const width = scene.m_galleryCanvas.GetWidth() / 4;
    int const height = scene.m_galleryCanvas.GetHeight() / 4;
    EXPECT_EQ((std::vector<int>{10, 20, 10 + width - 1, 20 + height - 1}), draw(10, 20, Fixed(0.25)));
    EXPECT_EQ((std::vector<int>{30, 5, 30 + width - 1, 5 + height - 1}), draw(30, 5, Fixed(1)))
        << "the corners of the first call";
}

}  // namespace
}  // namespace creaturebench
