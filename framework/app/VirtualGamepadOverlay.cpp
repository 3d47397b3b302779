/*
 * Keeps a list of owned touch areas, turns held touches into controller bits once per frame, and
 * draws the rectangular areas over the game. HandleInput first marks every area up, then marks the
 * first area under each held touch as down. It ORs those areas' masks, turned to the screen's
 * orientation, and writes the result with the second word into the input service. Draw shows each
 * area red or white from the down state the last HandleInput left.
 */
#include "framework/app/VirtualGamepadOverlay.h"

#include "engine/core/ControllerState.h"
#include "engine/core/Input.h"
#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/ScreenManager.h"

#include <GLES/gl.h>

namespace kafw {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// Direction bits of the controller mask; TurnToOrientation swaps only these.
const std::uint32_t kUp = 0x1;
const std::uint32_t kDown = 0x2;
const std::uint32_t kRight = 0x4;
const std::uint32_t kLeft = 0x8;

struct DefaultArea {
    std::uint32_t mask;
    int left, top, right, bottom;
};

// Eight 45-unit squares in screen units; the four direction squares sit left, right, above and
// below a gap at 100..145 by 100..145.
const DefaultArea kDefaultLayout[] = {
    {kLeft, 50, 100, 95, 145},   {kDown, 100, 150, 145, 195}, {kRight, 150, 100, 195, 145},
    {kUp, 100, 50, 145, 95},     {0x10, 250, 100, 295, 145},  {0x20, 300, 100, 345, 145},
    {0x40, 0, 50, 45, 95},       {0x80, 200, 50, 245, 95},
};

// A mask of exactly one direction bit turned to the screen's orientation;
// any other mask unchanged.
std::uint32_t TurnToOrientation(std::uint32_t mask, std::uint32_t orientation)
{
    // Per orientation, what up, down, right and left become.
    static const std::uint32_t kTurned[4][4] = {
        {kUp, kDown, kRight, kLeft},
        {kRight, kLeft, kDown, kUp},
        {kLeft, kRight, kUp, kDown},
        {kDown, kUp, kLeft, kRight},
    };
    // Only orientations 0 to 3 have a row; any larger value leaves the mask as given.
    if (orientation >= 4) {
        return mask;
    }
    std::uint32_t const directions[4] = {kUp, kDown, kRight, kLeft};
    for (int i = 0; i < 4; ++i) {
        // Only a mask equal to one direction bit matches; a mask such as kUp | kRight (0x5) or a
        // non-direction bit falls through unturned. Example: orientation 1 turns kUp into kRight.
        if (mask == directions[i]) {
            return kTurned[orientation][i];
        }
    }
    return mask;
}

// One vertex of an area's quad: 16.16 x and y, then the colour bytes.
struct QuadVertex {
    GLfixed x;
    GLfixed y;
    GLubyte rgba[4];
};
// glVertexPointer and glColorPointer below use this size as their stride, so the fields must pack
// with no padding.
static_assert(sizeof(QuadVertex) == 12, "12-byte interleaved vertices");

}  // namespace

bool VirtualGamepadOverlay::RectButton::IsPointInButton(ka::Vector2 const& point) const
{
    // Edges count as inside, so a touch on the border of two areas goes to whichever comes first
    // in the list.
    return m_rect.left <= point.x && point.x <= m_rect.right && m_rect.top <= point.y && point.y <= m_rect.bottom;
}

void VirtualGamepadOverlay::RectButton::Draw()
{
    // Green and blue drop to 0 while down, leaving red; alpha stays 128 so the game shows through
    // with blending on.
    GLubyte const other = m_bDown ? 0 : 255;
    // Strip order left-top, right-top, left-bottom, right-bottom makes two triangles that cover
    // the rectangle; another order would give crossed triangles.
    QuadVertex const quad[4] = {
        {m_rect.left.GetRaw(), m_rect.top.GetRaw(), {255, other, other, 128}},
        {m_rect.right.GetRaw(), m_rect.top.GetRaw(), {255, other, other, 128}},
        {m_rect.left.GetRaw(), m_rect.bottom.GetRaw(), {255, other, other, 128}},
        {m_rect.right.GetRaw(), m_rect.bottom.GetRaw(), {255, other, other, 128}},
    };
    glEnable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FIXED, sizeof(QuadVertex), &quad[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(QuadVertex), quad[0].rgba);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Blending and both client arrays are left off afterwards, so they do not carry into later
    // drawing.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisable(GL_BLEND);
}

VirtualGamepadOverlay::VirtualGamepadOverlay() : m_uPressedMask(0), m_uSecondMask(0) {}

VirtualGamepadOverlay::~VirtualGamepadOverlay()
{
    ClearButtonArea();
}

void VirtualGamepadOverlay::AddRectButtonArea(std::uint32_t buttonMask, ka::Rectangle const& rect)
{
    // The vector takes ownership of the new area; it lives until ClearButtonArea or the
    // destructor.
    m_areas.emplace_back(new RectButton(buttonMask, rect));
}

void VirtualGamepadOverlay::AddCirculaturButtonArea(std::uint32_t buttonMask, ka::Vector2 const& centre,
                                                    ka::FixedPoint<long, 16u> radius)
{
    m_areas.emplace_back(new CircularButton(buttonMask, centre, radius));
}

void VirtualGamepadOverlay::ClearButtonArea()
{
    m_areas.clear();
}

void VirtualGamepadOverlay::InitializeWithDefaultLayout()
{
    // Earlier areas are dropped first, so calling this again does not stack a second pad.
    ClearButtonArea();
    m_areas.reserve(10);
    for (DefaultArea const& area : kDefaultLayout) {
        AddRectButtonArea(area.mask, ka::Rectangle(Fixed(area.left), Fixed(area.top), Fixed(area.right),
                                                   Fixed(area.bottom)));
    }
}

bool VirtualGamepadOverlay::GetButtonForPoint(ka::Vector2 const& point, std::uint32_t& buttonMask) const
{
    for (std::unique_ptr<ButtonArea> const& area : m_areas) {
        if (area->IsPointInButton(point)) {
            buttonMask = area->GetButtonMask();
            return true;
        }
    }
    return false;
}

bool VirtualGamepadOverlay::HandleInput()
{
    // Every frame starts with nothing down, so a lifted touch releases its button at once.
    m_uPressedMask = 0;
    for (std::unique_ptr<ButtonArea> const& area : m_areas) {
        area->SetButtonDownState(false);
    }
    ka::ScreenManager* const screen = ka::ScreenManager::Get();
    if (screen != nullptr) {
        std::uint32_t const orientation = screen->GetOrientation();
        for (ka::Screen::MultiTouchState const& touch : screen->GetTouchStates()) {
            // Touches that are not held press nothing.
            if (!touch.m_bDown) {
                continue;
            }
            // Each held touch presses at most one area, the first that holds it; several touches
            // OR their bits together. Example: a touch at (120, 170) hits the kDown square, and
            // with orientation 2 adds kRight (0x4).
            for (std::unique_ptr<ButtonArea> const& area : m_areas) {
                if (area->IsPointInButton(touch.m_heldPosition)) {
                    area->SetButtonDownState(true);
                    m_uPressedMask |= TurnToOrientation(area->GetButtonMask(), orientation);
                    break;
                }
            }
        }
    }
    // Without a screen manager the mask stays 0 and is still written, releasing any earlier
    // virtual press.
    if (ka::Input::s_pInput != nullptr) {
        ka::Input::s_pInput->SetControllerState(ka::ControllerState{m_uPressedMask, m_uSecondMask});
    }
    // False lets the same frame's input reach the windows behind.
    return false;
}

void VirtualGamepadOverlay::Draw()
{
    ka::ApplyOrthographicProjection(this, Fixed(0), Fixed(-1000));
    for (std::unique_ptr<ButtonArea> const& area : m_areas) {
        area->Draw();
    }
}

}  // namespace kafw
