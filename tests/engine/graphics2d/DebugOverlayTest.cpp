/*
 * Checks the debug overlay, a single window on screen 0 that queues lines, rectangles, points and
 * strings through static adders and draws them with its debug font. Per-frame items are removed by
 * each Draw, while persistent ones stay until the matching Clear call. Items given a 2D camera or
 * a View3D are drawn through it; the others are drawn in screen pixels. Each test creates the
 * overlay in SetUp, fills the screen blue, queues items, draws, and reads pixels or the queues
 * back. MatrixView3D supplies fixed projection and view matrices for the 3D paths.
 */
#include "engine/graphics2d/DebugOverlay.h"

#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/Font.h"
#include "engine/graphics2d/FontManager.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/View3D.h"
#include "tests/engine/graphics2d/DebugScreenFixture.h"
#include "tests/engine/graphics2d/ViewPrinters.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using ka::Fixed;
using testsupport::Rgba;

ka::Vector3 V(int x, int y, int z = 0)
{
    return ka::Vector3(Fixed(x), Fixed(y), Fixed(z));
}

// Colours are passed as vectors of components from 0 to 1; kBlue is what reads back where nothing
// was drawn over the cleared screen.
ka::Vector3 const kRed(Fixed(1), Fixed(), Fixed());
ka::Vector3 const kGreen(Fixed(), Fixed(1), Fixed());
ka::Vector3 const kWhite(Fixed(1), Fixed(1), Fixed(1));
Rgba const kBlue{0, 0, 255, 255};

// A 3D camera as the overlay sees it: two matrices in GL's column-major order.
class MatrixView3D : public ka::View3D {
public:
    Fixed m_Projection[16] = {};
    Fixed m_View[16] = {};

    // The projection replaces the current matrix, while the view is multiplied onto whatever the
    // overlay already has set.
    void ApplyProjection() const override { glLoadMatrixx(Raw(m_Projection).data()); }
    void ApplyView() const override { glMultMatrixx(Raw(m_View).data()); }

private:
    // GL's fixed-point calls take raw values, so each Fixed is handed over as its raw bits.
    static std::array<GLfixed, 16> Raw(Fixed const (&values)[16])
    {
        std::array<GLfixed, 16> raw{};
        for (int i = 0; i < 16; ++i) {
            raw[i] = values[i].GetRaw();
        }
        return raw;
    }
};

class DebugOverlayTest : public gltest::DebugScreenFixture {
protected:
    void SetUp() override
    {
        DebugScreenFixture::SetUp();
        ka::DebugOverlay::Create();
        // Cached once; a test that calls Destroy must not use it afterwards.
        m_pOverlay = ka::DebugOverlay::Get();
        ClearToBlue();
    }
    void TearDown() override
    {
        ka::DebugOverlay::Destroy();
        DebugScreenFixture::TearDown();
    }

    // True when the pixel or one of its neighbours in the row and column has the colour:
    // a line on a pixel boundary may light either side.
    static bool NearPixelIs(int x, int y, Rgba colour)
    {
        // Checks the pixel itself, the one to its left and the one above it, and no other
        // neighbours.
        for (auto const& d : {std::make_pair(0, 0), std::make_pair(-1, 0), std::make_pair(0, -1)}) {
            if (ReadPixel(x + d.first, y + d.second) == colour) {
                return true;
            }
        }
        return false;
    }

    ka::DebugOverlay* m_pOverlay = nullptr;
};

TEST_F(DebugOverlayTest, CreateMakesOneOverlayOnScreenZeroWithTheDebugFont)
{
    ASSERT_NE(nullptr, m_pOverlay);
    // Create while an overlay exists keeps the existing one.
    ka::DebugOverlay::Create();
    EXPECT_EQ(m_pOverlay, ka::DebugOverlay::Get());

    EXPECT_STREQ("DebugOverlay", ka::DebugOverlay::typeInfo.m_szName);
    EXPECT_EQ(ka::HashString("DebugOverlay"), m_pOverlay->GetTypeInfo()->m_uHash);
    EXPECT_EQ(&ka::Window::typeInfo, ka::DebugOverlay::typeInfo.m_pParent);
    EXPECT_EQ(static_cast<ka::Screen*>(ka::ScreenManager::Get()), m_pOverlay->GetScreen());
    EXPECT_EQ(ka::Vector2(Fixed(320), Fixed(240)), m_pOverlay->GetSize());

    ka::Font* const font = m_pOverlay->GetFont();
    ASSERT_NE(nullptr, font);
    EXPECT_EQ("Debug", font->GetName());
    EXPECT_EQ(kDebugHeight, font->GetHeight());
    EXPECT_EQ(320u, m_pOverlay->GetTextSurface().GetWidth());
    EXPECT_EQ(24u, m_pOverlay->GetTextSurface().GetHeight());
    EXPECT_EQ(500u, m_pOverlay->GetTextSurface().GetCapacity());

    m_pOverlay->Initialize();
    EXPECT_EQ(1u, ka::FontManager::Get()->GetReferenceCount(font)) << "a second Initialize takes no second reference";
    // Destroy clears the instance Get returns and releases the font reference.
    ka::DebugOverlay::Destroy();
    EXPECT_EQ(nullptr, ka::DebugOverlay::Get());
    EXPECT_EQ(0u, ka::FontManager::Get()->GetFontCount()) << "the font goes back to the manager";
}

TEST_F(DebugOverlayTest, PerFrameItemsGoAfterADrawAndPersistentOnesStayUntilCleared)
{
    // Each kind of item is queued once per-frame (false) and once persistent (true).
    ka::DebugOverlay::AddLine(false, V(1, 1), V(2, 2), nullptr, kRed, 1);
    ka::DebugOverlay::AddLine(true, V(3, 3), V(4, 4), nullptr, kRed, 1);
    ka::DebugOverlay::AddRect(false, V(1, 1), V(9, 9), nullptr, kRed, 1);
    ka::DebugOverlay::AddRect(true, V(1, 1), V(9, 9), nullptr, kRed, 1);
    ka::DebugOverlay::AddPoint(false, V(5, 5), nullptr, kRed, 1);
    ka::DebugOverlay::AddPoint(true, V(6, 6), nullptr, kRed, 1);
    ka::DebugOverlay::AddString(false, kRed, "frame");
    ka::DebugOverlay::AddString(true, kRed, "kept");
    ka::DebugOverlay::AddString(false, V(1, 1), nullptr, kRed, "world frame");
    ka::DebugOverlay::AddString(true, V(1, 1), nullptr, kRed, "world kept");

    // Drawing twice shows per-frame items go on the first draw and persistent ones survive later
    // draws.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(testing::Message() << "after draw " << frame + 1);
        m_pOverlay->Draw();
        ASSERT_EQ(1u, m_pOverlay->GetLines().size());
        EXPECT_EQ(V(3, 3), m_pOverlay->GetLines()[0].m_From);
        EXPECT_EQ(1u, m_pOverlay->GetRects().size());
        ASSERT_EQ(1u, m_pOverlay->GetPoints().size());
        EXPECT_EQ(V(6, 6), m_pOverlay->GetPoints()[0].m_Position);
        ASSERT_EQ(1u, m_pOverlay->GetScreenStrings().size());
        EXPECT_EQ("kept", m_pOverlay->GetScreenStrings()[0].m_Text);
        ASSERT_EQ(1u, m_pOverlay->GetWorldStrings().size());
        EXPECT_EQ("world kept", m_pOverlay->GetWorldStrings()[0].m_Text);
    }

    // Per-frame items are queued again so the Clear calls can be seen to remove only persistent
    // ones.
    ka::DebugOverlay::AddString(false, kRed, "new frame");
    ka::DebugOverlay::AddLine(false, V(1, 1), V(2, 2), nullptr, kRed, 1);
    ka::DebugOverlay::ClearPersistentStrings();
    ASSERT_EQ(1u, m_pOverlay->GetScreenStrings().size()) << "per-frame strings stay";
    EXPECT_EQ("new frame", m_pOverlay->GetScreenStrings()[0].m_Text);
    EXPECT_TRUE(m_pOverlay->GetWorldStrings().empty());
    EXPECT_EQ(2u, m_pOverlay->GetLines().size()) << "graphics are not strings";

    ka::DebugOverlay::ClearPersistentGraphics();
    ASSERT_EQ(1u, m_pOverlay->GetLines().size());
    EXPECT_EQ(V(1, 1), m_pOverlay->GetLines()[0].m_From);
    // The per-frame rect and point were already removed by the draws, so clearing the persistent
    // ones leaves none.
    EXPECT_TRUE(m_pOverlay->GetRects().empty());
    EXPECT_TRUE(m_pOverlay->GetPoints().empty());
    EXPECT_EQ(1u, m_pOverlay->GetScreenStrings().size());
}

TEST_F(DebugOverlayTest, ItemsRecordTheirCameraAndRectanglesTheirShiftedFirstCorner)
{
    ka::Camera camera;
    MatrixView3D camera3D;
    // With a 2D camera, the first corner is stored one unit further in x and y with z set to 0,
    // while the second corner is kept as given.
    ka::DebugOverlay::AddRect(false, V(10, 20, 5), V(30, 40, 5), &camera, kRed, 2);
    ka::DebugOverlay::AddRect3D(false, V(10, 20, 5), V(30, 40, 5), &camera3D, kRed, 2);
    ka::DebugOverlay::AddLine3D(true, V(1, 2, 3), V(4, 5, 6), &camera3D, kGreen, 3);
    ka::DebugOverlay::AddPoint3D(false, V(7, 8, 9), &camera3D, kGreen, 4);

    ka::DebugRect const& rect = m_pOverlay->GetRects()[0];
    EXPECT_EQ(V(11, 21, 0), rect.m_Corner1);
    EXPECT_EQ(V(30, 40, 5), rect.m_Corner2);
    EXPECT_EQ(&camera, rect.m_pCamera);
    EXPECT_EQ(nullptr, rect.m_pCamera3D);
    EXPECT_EQ(1, rect.m_uEnabled);
    EXPECT_EQ(0, rect.m_uPersistent);
    EXPECT_EQ(2u, rect.m_uWidth);

    // A 3D camera is stored in its own field, leaving the 2D one null.
    EXPECT_EQ(nullptr, m_pOverlay->GetRects()[1].m_pCamera);
    EXPECT_EQ(&camera3D, m_pOverlay->GetRects()[1].m_pCamera3D);
    ka::DebugLine const& line = m_pOverlay->GetLines()[0];
    EXPECT_EQ(&camera3D, line.m_pCamera3D);
    EXPECT_EQ(1, line.m_uPersistent);
    EXPECT_EQ(V(4, 5, 6), line.m_To);
    EXPECT_EQ(3u, line.m_uWidth);
    EXPECT_EQ(&camera3D, m_pOverlay->GetPoints()[0].m_pCamera3D);
    EXPECT_EQ(4u, m_pOverlay->GetPoints()[0].m_uSize);
}

TEST_F(DebugOverlayTest, StringsAreFormattedCutToTheirBuffersAndNeverEmpty)
{
    // 700 characters exceed both length limits, so the cut is visible.
    std::string const longText(700, 'x');
    // Per case: whether the world-string adder is used, the format and its string argument, and
    // the stored text; an empty expected text marks the case that also passes an integer.
    struct {
        bool world;
        char const* format;
        std::string argument;
        std::string expected;
    } const cases[] = {
        {false, "%s=%d", "count", ""},
        {false, "%s", "", "<null>"},
        {true, "%s", "", "<null>"},
        {false, "%s", longText, std::string(511, 'x')},
        {true, "%s", longText, std::string(127, 'x')},
        {true, "at %s", "home", "at home"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.world ? "world " : "screen ") << c.format << " " << c.argument.size());
        if (c.world) {
            ka::DebugOverlay::AddString(false, V(0, 0), nullptr, kRed, c.format, c.argument.c_str());
            EXPECT_EQ(c.expected, m_pOverlay->GetWorldStrings().back().m_Text);
        } else if (c.expected.empty()) {
            ka::DebugOverlay::AddString(false, kRed, c.format, c.argument.c_str(), 42);
            EXPECT_EQ("count=42", m_pOverlay->GetScreenStrings().back().m_Text);
        } else {
            ka::DebugOverlay::AddString(false, kRed, c.format, c.argument.c_str());
            EXPECT_EQ(c.expected, m_pOverlay->GetScreenStrings().back().m_Text);
        }
    }
    // After the loop, the last screen string still carries the colour it was added with and has a
    // zero position.
    EXPECT_EQ(kRed, m_pOverlay->GetScreenStrings().back().m_Color);
    EXPECT_EQ(ka::Vector3(), m_pOverlay->GetScreenStrings().back().m_Position);
}

TEST_F(DebugOverlayTest, AddingWithoutAnOverlayDoesNothing)
{
    // With no overlay, each adder and clear call must return without effect; the test fails only
    // if one of them does not.
    ka::DebugOverlay::Destroy();
    ka::DebugOverlay::AddLine(false, V(1, 1), V(2, 2), nullptr, kRed, 1);
    ka::DebugOverlay::AddString(false, kRed, "lost");
    ka::DebugOverlay::AddPoint(false, V(1, 1), nullptr, kRed, 1);
    ka::DebugOverlay::ClearPersistentGraphics();
    ka::DebugOverlay::ClearPersistentStrings();
    EXPECT_EQ(nullptr, ka::DebugOverlay::Get());
}

TEST_F(DebugOverlayTest, ScreenStringsStackByFontHeightAndWrapToTheTop)
{
    // 240 / 7: strings 0 to 34 stack at y 0, 7, ..., 238; string 35 starts at 0 again.
    ka::DebugOverlay::AddString(false, kRed, "A");
    for (int i = 1; i < 34; ++i) {
        ka::DebugOverlay::AddString(false, kWhite, "A");
    }
    ka::DebugOverlay::AddString(false, kGreen, "A");  // 34, at y 238
    m_pOverlay->Draw();
    // Sampling three pixels into each 7-pixel row: string 0 at y 0 reads red, and string 33 at 231
    // reads white.
    EXPECT_EQ((Rgba{255, 0, 0, 255}), ReadPixel(1, 3));
    EXPECT_EQ((Rgba{0, 255, 0, 255}), ReadPixel(1, 239));
    EXPECT_EQ((Rgba{255, 255, 255, 255}), ReadPixel(1, 231 + 3));
    // Right of the glyph, the translucent black background behind the string darkens the blue.
    Rgba const shaded = ReadPixel(5, 10);
    EXPECT_EQ(0, shaded.r);
    EXPECT_LT(shaded.b, 200);
    EXPECT_EQ(kBlue, ReadPixel(7, 10)) << "the background ends one pixel after the text's width";

    ClearToBlue();
    // Thirty-five red strings fill rows 0 to 34; the green one that follows wraps to y 0.
    for (int i = 0; i < 35; ++i) {
        ka::DebugOverlay::AddString(false, kRed, "A");
    }
    ka::DebugOverlay::AddString(false, kGreen, "A");  // 35
    m_pOverlay->Draw();
    EXPECT_EQ((Rgba{0, 255, 0, 255}), ReadPixel(1, 3)) << "string 35 is drawn over string 0";
    EXPECT_EQ((Rgba{255, 0, 0, 255}), ReadPixel(1, 239));
    // The draw removed every per-frame string, including the one past the wrap.
    EXPECT_TRUE(m_pOverlay->GetScreenStrings().empty());
}

TEST_F(DebugOverlayTest, WorldStringsAndGraphicsAreSeenThroughTheirCamera)
{
    ka::Camera camera;
    // Half the 320 x 240 view is subtracted from the snapped position: (180 - 160, 130 - 120).
    camera.SnapToPosition(V(180, 130));  // view from (20, 10)
    camera.Update(0);
    ka::DebugOverlay::AddString(false, V(100, 50), &camera, kGreen, "A");
    ka::DebugOverlay::AddString(false, V(200, 50), nullptr, kRed, "A");
    ka::DebugOverlay::AddLine(false, V(60, 150), V(160, 150), &camera, kWhite, 1);
    ka::DebugOverlay::AddPoint(false, V(250, 200), nullptr, kRed, 3);
    m_pOverlay->Draw();

    EXPECT_EQ((Rgba{0, 255, 0, 255}), ReadPixel(81, 42)) << "world string at (100, 50) - (20, 10)";
    // Blue where an unshifted string would start shows the camera offset was applied.
    EXPECT_EQ(kBlue, ReadPixel(101, 52));
    EXPECT_EQ((Rgba{255, 0, 0, 255}), ReadPixel(201, 52)) << "no camera: screen pixels";
    Rgba const white{255, 255, 255, 255};
    EXPECT_TRUE(NearPixelIs(90, 140, white)) << "line at y 150 - 10";
    // Blue at the line's world y shows it was moved up by the camera's 10.
    EXPECT_EQ(kBlue, ReadPixel(90, 150));
    EXPECT_EQ((Rgba{255, 0, 0, 255}), ReadPixel(250, 200));

    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // After drawing, the model-view stack is back at its base depth of 1.
    EXPECT_EQ(1, depth) << "every push is popped";
}

TEST_F(DebugOverlayTest, RectangleOutlineRunsFromItsShiftedFirstCorner)
{
    // Without a camera, the stored corners (11, 21) and (30, 40) are drawn directly as pixels.
    ka::DebugOverlay::AddRect(false, V(10, 20, 5), V(30, 40, 5), nullptr, kWhite, 1);
    m_pOverlay->Draw();
    Rgba const white{255, 255, 255, 255};
    EXPECT_TRUE(NearPixelIs(20, 21, white)) << "top edge at y 21";
    EXPECT_TRUE(NearPixelIs(20, 40, white)) << "bottom edge at y 40";
    EXPECT_TRUE(NearPixelIs(11, 30, white)) << "left edge at x 11";
    EXPECT_TRUE(NearPixelIs(30, 30, white)) << "right edge at x 30";
    EXPECT_EQ(kBlue, ReadPixel(20, 30)) << "only the outline";
    EXPECT_EQ(kBlue, ReadPixel(20, 19));
    EXPECT_EQ(kBlue, ReadPixel(9, 30));
}

TEST_F(DebugOverlayTest, ThreeDItemsUseTheCamerasProjectionAndViewAndRestoreBoth)
{
    // A projection of one unit per pixel, y down, and a view that moves everything 10 right.
    MatrixView3D camera;
    Fixed* const projection = camera.m_Projection;
    // 2 / 320 scales 320 pixels onto the -1 to 1 clip range, and the -1 in entry 12 puts pixel 0
    // on the left edge; entry 5 is negated with +1 in entry 13, so y grows downward over 240
    // pixels.
    projection[0] = Fixed::FromRaw(65536 * 2 / 320);
    projection[5] = -Fixed::FromRaw(65536 * 2 / 240);
    projection[10] = Fixed(-1);
    projection[12] = Fixed(-1);
    projection[13] = Fixed(1);
    projection[15] = Fixed(1);
    Fixed* const view = camera.m_View;
    view[0] = view[5] = view[10] = view[15] = Fixed(1);
    // In column-major order, entry 12 is the view's x translation.
    view[12] = Fixed(10);

    ka::DebugOverlay::AddLine3D(false, V(50, 100), V(150, 100), &camera, kWhite, 1);
    ka::DebugOverlay::AddPoint3D(false, V(40, 200), &camera, kRed, 3);
    m_pOverlay->Draw();

    // The line from x 50 to 150, moved 10 right, covers 60 to 160 at y 100.
    EXPECT_TRUE(NearPixelIs(100, 100, Rgba{255, 255, 255, 255}));
    EXPECT_EQ(kBlue, ReadPixel(55, 100)) << "the line starts at 50 + 10";
    // The point at x 40 lands at 40 + 10.
    EXPECT_EQ((Rgba{255, 0, 0, 255}), ReadPixel(50, 200));
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(1, depth);
    // Both stacks at depth 1 show the overlay restored the projection and the view it changed.
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(1, depth);
}

}  // namespace
