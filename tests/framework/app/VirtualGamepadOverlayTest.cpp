/*
 * Checks kafw::VirtualGamepadOverlay: its default layout of eight rectangles, how held touches
 * from the screen manager become a button mask, and how it draws its areas with OpenGL ES. The
 * overlay writes that mask into the Input service's controller state. Tests feed touches with
 * apptest::Touch, call HandleInput, and read the overlay's mask, the written ControllerState and
 * each area's down flag. Screen orientation turns the direction buttons' bits but leaves the
 * others alone.
 */
#include "framework/app/VirtualGamepadOverlay.h"

#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "engine/graphics2d/ScreenManager.h"
#include "tests/engine/graphics2d/ScreenGLTest.h"
#include "tests/framework/app/TouchSamples.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;
using testsupport::Rgba;

// A whole-pixel point in 16.16 fixed point.
ka::Vector2 P(int x, int y)
{
    return ka::Vector2(Fixed(x), Fixed(y));
}

class VirtualGamepadOverlayTest : public gltest::ScreenGLTest {
protected:
    void SetUp() override
    {
        ScreenGLTest::SetUp();
        ka::GameHost::Create();
        ka::Input::Create(1);
        m_pad.InitializeWithDefaultLayout();
    }
    void TearDown() override
    {
        // Touch state and orientation are held by the screen manager, so they are put back before
        // the services created in SetUp are destroyed.
        ka::ScreenManager::Get()->ResetTouchState();
        ka::ScreenManager::Get()->SetOrientation(0);
        ka::Input::Destroy();
        ka::GameHost::Destroy();
        ScreenGLTest::TearDown();
    }
    static ka::ControllerState Written() { return ka::Input::s_pInput->GetControllerState(); }
    // Which areas are down, as '1' and '0' in list order.
    std::string DownAreas() const
    {
        std::string down;
        for (auto const& area : m_pad.GetAreas()) {
            down += area->IsDown() ? '1' : '0';
        }
        return down;
    }

    kafw::VirtualGamepadOverlay m_pad;
};

TEST_F(VirtualGamepadOverlayTest, DefaultLayoutHasTheEightRectanglesInOrder)
{
    struct Row {
        std::uint32_t mask;
        int left, top, right, bottom;
    } const rows[] = {
        {0x8, 50, 100, 95, 145},  {0x2, 100, 150, 145, 195}, {0x4, 150, 100, 195, 145}, {0x1, 100, 50, 145, 95},
        {0x10, 250, 100, 295, 145}, {0x20, 300, 100, 345, 145}, {0x40, 0, 50, 45, 95}, {0x80, 200, 50, 245, 95},
    };
    ASSERT_EQ(8u, m_pad.GetAreas().size());
    for (std::size_t i = 0; i < 8; ++i) {
        Row const& row = rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row.mask, m_pad.GetAreas()[i]->GetButtonMask());
        // Edges count as inside; a fraction past them does not.
        for (ka::Vector2 const& corner : {P(row.left, row.top), P(row.right, row.bottom)}) {
            std::uint32_t mask = 0;
            EXPECT_TRUE(m_pad.GetButtonForPoint(corner, mask));
            EXPECT_EQ(row.mask, mask);
        }
        // One raw unit is 1/65536 of a pixel past the right edge.
        EXPECT_FALSE(m_pad.GetAreas()[i]->IsPointInButton(
            ka::Vector2(Fixed(row.right) + Fixed::FromRaw(1), Fixed(row.bottom))));
    }
    // A miss returns false and leaves the out-parameter as it was, here 0xABCD.
    std::uint32_t untouched = 0xABCD;
    EXPECT_FALSE(m_pad.GetButtonForPoint(P(200, 200), untouched));
    EXPECT_EQ(0xABCDu, untouched);
}

struct TouchCase {
    char const* what;
    std::vector<std::pair<int, int>> held;  // one held touch each
    std::uint32_t orientation;
    std::uint32_t mask;
    char const* down;
};

TEST_F(VirtualGamepadOverlayTest, HeldTouchesPressTheirAreas)
{
    // Touches are placed at orientation 0 and read at the case's orientation. The up area (0x1)
    // reports 0x4 at orientation 1, and the left area (0x8) reports 0x2 at orientation 2, while
    // the down string still marks the touched area. The A area's 0x10 stays 0x10 at orientation 3,
    // and a point exactly on an area's corner counts as inside.
    TouchCase const cases[] = {
        {"no touch", {}, 0, 0x0, "00000000"},
        {"up and A", {{120, 70}, {270, 120}}, 0, 0x11, "00011000"},
        {"up turned by orientation 1", {{120, 70}}, 1, 0x4, "00010000"},
        {"left turned by orientation 2", {{60, 120}}, 2, 0x2, "10000000"},
        {"A is never turned", {{270, 120}}, 3, 0x10, "00001000"},
        {"on the corner of left", {{95, 145}}, 0, 0x8, "10000000"},
        {"outside every area", {{200, 200}}, 0, 0x0, "00000000"},
    };
    for (TouchCase const& c : cases) {
        SCOPED_TRACE(c.what);
        ka::ScreenManager::Get()->ResetTouchState();
        ka::ScreenManager::Get()->SetOrientation(0);
        std::uint32_t id = 1;
        for (auto const& point : c.held) {
            apptest::Touch(id++, true, point.first, point.second);
        }
        ka::ScreenManager::Get()->SetOrientation(c.orientation);
        // All bits are preset, so the checks show that HandleInput overwrites both fields, setting
        // m_uExtra to 0.
        ka::Input::s_pInput->SetControllerState(ka::ControllerState{0xFFFF, 0xFFFF});
        // HandleInput returns false: the overlay does not consume the input.
        EXPECT_FALSE(m_pad.HandleInput());
        EXPECT_EQ(c.mask, m_pad.GetPressedMask());
        EXPECT_EQ(c.mask, Written().m_uButtons);
        EXPECT_EQ(0u, Written().m_uExtra);
        EXPECT_EQ(c.down, DownAreas());
    }
}

TEST_F(VirtualGamepadOverlayTest, ReleasedTouchPressesNothing)
{
    apptest::Touch(0, true, 120, 70);
    ASSERT_FALSE(m_pad.HandleInput());
    EXPECT_EQ(0x1u, m_pad.GetPressedMask());
    apptest::Touch(0, false, 120, 70);
    EXPECT_FALSE(m_pad.HandleInput());
    EXPECT_EQ(0u, m_pad.GetPressedMask());
    EXPECT_EQ("00000000", DownAreas());
}

TEST_F(VirtualGamepadOverlayTest, FirstAreaTakesAnOverlapAndCirclesNever)
{
    kafw::VirtualGamepadOverlay pad;
    // (20, 20) lies inside the circle and the first rectangle, and (75, 75) in both rectangles.
    // Only 0x10 results: the earlier rectangle takes the overlap and the circle is never pressed.
    pad.AddCirculaturButtonArea(0x100, P(20, 20), Fixed(50));
    pad.AddRectButtonArea(0x10, ka::Rectangle(Fixed(0), Fixed(0), Fixed(100), Fixed(100)));
    pad.AddRectButtonArea(0x20, ka::Rectangle(Fixed(50), Fixed(50), Fixed(150), Fixed(150)));
    apptest::Touch(1, true, 20, 20);
    apptest::Touch(2, true, 75, 75);
    EXPECT_FALSE(pad.HandleInput());
    EXPECT_EQ(0x10u, pad.GetPressedMask());
    EXPECT_FALSE(pad.GetAreas()[0]->IsDown());
    EXPECT_TRUE(pad.GetAreas()[1]->IsDown());
    EXPECT_FALSE(pad.GetAreas()[2]->IsDown());

    // After clearing, the list is empty and HandleInput yields mask 0.
    pad.ClearButtonArea();
    EXPECT_TRUE(pad.GetAreas().empty());
    EXPECT_FALSE(pad.HandleInput());
    EXPECT_EQ(0u, pad.GetPressedMask());
}

// The written mask reaches the controller at the input service's next update.
TEST_F(VirtualGamepadOverlayTest, PressedAreaReachesTheController)
{
    apptest::Touch(1, true, 120, 70);
    m_pad.HandleInput();
    // The Input service's update carries the written mask to controller 0, where it shows as
    // triggered.
    ka::Input::s_pInput->Update(0);
    EXPECT_EQ(0x1u, ka::Input::s_pInput->GetController(0)->GetTriggeredButtons(0xFFFFFFFFu));
}

bool Near(Rgba const& a, Rgba const& b)
{
    // Alpha is ignored, and each colour channel may differ by up to 2 for rounding.
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

TEST_F(VirtualGamepadOverlayTest, AreasAreRedWhileDownAndWhiteOtherwise)
{
    m_pad.SetScreen(ka::ScreenManager::Get());
    apptest::Touch(1, true, 120, 70);
    m_pad.HandleInput();
    // Drawn over black with alpha blending, a down area shows as 128 red and an up one as 128
    // grey; afterwards blending and both client arrays must be disabled.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_pad.Draw();
    EXPECT_PRED2(Near, (Rgba{128, 0, 0, 0}), ReadPixel(120, 70)) << "up, down";
    EXPECT_PRED2(Near, (Rgba{128, 128, 128, 0}), ReadPixel(270, 120)) << "A, up";
    EXPECT_PRED2(Near, (Rgba{0, 0, 0, 0}), ReadPixel(200, 200)) << "no area";
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
}

}  // namespace
