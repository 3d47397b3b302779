/*
 * Browses and edits ka::Settings in a window. HandleInput reads controller 0 and the first touch,
 * and Act turns that input into cursor moves, group changes or value steps. A change marks the
 * overlay dirty, so the next Update renders the rows into the text surface, and the animation
 * engine draws that surface over a black background. Open must run before any row can show,
 * because it takes the font, sizes the surface and counts the rows per page; Close gives the font
 * back. m_uRowCount always describes what is shown: either the groups or the settings of the
 * current group.
 */
#include "framework/app/DebugSettingsOverlay.h"

#include "engine/core/Controller.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Input.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/Font.h"
#include "engine/graphics2d/FontManager.h"
#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/ScreenManager.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdio>

namespace kafw {

using ka::Fixed;

namespace {

// Bits as the controller's button masks report them; the settings scene tests the same values for
// A and B.
enum : std::uint32_t {
    kUp = 0x1,
    kDown = 0x2,
    kRight = 0x4,
    kLeft = 0x8,
    kButtonA = 0x10,
    kButtonB = 0x20,
};

// The corners that stand for B (top left) and A (top right), in virtual pixels.
Fixed const kCornerSize(60);

// Opaque text in the given colour; the constructor passes green for normal rows and white for the
// cursor row.
ka::TextProperties Style(Fixed red, Fixed green, Fixed blue)
{
    ka::TextProperties style;
    style.m_Color = ka::Vector3(red, green, blue);
    style.m_Alpha = Fixed(1);
    return style;
}

// Whole virtual pixels of a screen's (turned) mapping; 0 without a screen.
void ScreenSize(ka::Screen const* screen, std::uint32_t& width, std::uint32_t& height)
{
    width = 0;
    height = 0;
    if (screen == nullptr) {
        return;
    }
    ka::Rectangle mapping;
    screen->GetVirtualPixelMapping(mapping);
    // The shift drops the 16 fraction bits of the raw fixed value, and abs makes a turned mapping
    // positive: a mapping from 480 down to 0 gives 480.
    width = static_cast<std::uint32_t>(std::abs((mapping.right - mapping.left).GetRaw()) >> 16);
    height = static_cast<std::uint32_t>(std::abs((mapping.bottom - mapping.top).GetRaw()) >> 16);
}

std::uint32_t GroupCount()
{
    return ka::Settings::s_pSettings != nullptr ? ka::Settings::s_pSettings->GetGroupCount() : 0u;
}

// Rows of a group of settings; 0 for a group that does not exist.
std::uint32_t SettingCount(std::string const& group)
{
    if (ka::Settings::s_pSettings == nullptr) {
        return 0u;
    }
    ka::Settings::GroupMap const& groups = ka::Settings::s_pSettings->GetGroups();
    ka::Settings::GroupMap::const_iterator const found = groups.find(group);
    return found != groups.end() ? static_cast<std::uint32_t>(found->second.size()) : 0u;
}

}  // namespace

KA_DEFINE_TYPE_INFO(DebugSettingsOverlay, ka::Window);

char const* const DebugSettingsOverlay::kRootGroup = "Root";
const std::uint32_t DebugSettingsOverlay::kTextCapacity;
const std::uint32_t DebugSettingsOverlay::kRepeatMs;

DebugSettingsOverlay::DebugSettingsOverlay()
    : m_NormalStyle(Style(Fixed(), Fixed(1), Fixed()))
    , m_CursorStyle(Style(Fixed(1), Fixed(1), Fixed(1)))
    , m_pFont(nullptr)
    , m_uRowsPerPage(0)
    , m_uTopRow(0)
    , m_uCursor(0)
    , m_Group(kRootGroup)
    , m_uRowCount(0)
    , m_uLastStepTime(0)
    , m_uClock(0)
    , m_bDirty(false)
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ScreenSize(ka::ScreenManager::Get(), width, height);
    // The background vertices are GL_SHORT, so the sizes are narrowed to 16 bits.
    std::int16_t const w = static_cast<std::int16_t>(width);
    std::int16_t const h = static_cast<std::int16_t>(height);
    std::int16_t const z = 999;
    // Two triangles, (0,0)-(w,0)-(0,h) and (0,h)-(w,0)-(w,h), cover the screen at depth 999; all
    // 18 shorts are copied into m_Background.
    std::int16_t const background[6][3] = {{0, 0, z}, {w, 0, z}, {0, h, z}, {0, h, z}, {w, 0, z}, {w, h, z}};
    std::copy(&background[0][0], &background[0][0] + 18, &m_Background[0][0]);
}

DebugSettingsOverlay::~DebugSettingsOverlay()
{
    // m_TextSurface is declared after m_Engine and so is destroyed first; removing it here leaves
    // the engine no pointer to a destroyed surface.
    m_Engine.RemoveAnimation(&m_TextSurface);
    if (m_pFont != nullptr && ka::FontManager::Get() != nullptr) {
        ka::FontManager::Get()->ReleaseFont(m_pFont);
    }
}

void DebugSettingsOverlay::Initialize() {}

void DebugSettingsOverlay::Open()
{
    // Close releases the font and clears the pointer, so each Open after a Close takes the font
    // again.
    if (m_pFont == nullptr && ka::FontManager::Get() != nullptr) {
        m_pFont = ka::FontManager::Get()->GetFont("Debug", 9);
    }
    // The rows of what is shown: an overlay closed inside a group reopens there
    // (a count of groups would let the cursor run past the group's settings).
    m_uRowCount = IsAtRoot() ? GroupCount() : SettingCount(m_Group);
    m_TextSurface.SetPosition(Fixed(), Fixed());
    m_TextSurface.SetClearAlpha(Fixed(255));
    m_TextSurface.SetClearColor(ka::Vector3());
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The window's own screen is used when it is set; otherwise the current screen is used.
    ScreenSize(m_pScreen != nullptr ? m_pScreen : ka::ScreenManager::Get(), width, height);
    m_TextSurface.Initialise(width, height, kTextCapacity);
    // Without the font no row can be laid out: the page stays empty.
    std::int32_t const windowHeight = m_Size.y.GetRaw() >> 16;
    std::int32_t const lineHeight = m_pFont != nullptr ? m_pFont->GetHeight() : 0;
    // Example: a window 320 px high with a font 12 px high gives (320 - 20) / 12 = 25 rows per
    // page; a window of 20 px or less, or no font, gives 0.
    m_uRowsPerPage = lineHeight > 0 && windowHeight > 20
                         ? static_cast<std::uint16_t>((windowHeight - 20) / lineHeight)
                         : static_cast<std::uint16_t>(0);
    // Close does not remove the surface, so this check keeps a reopen from adding it a second
    // time.
    if (!m_Engine.HasAnimation(&m_TextSurface)) {
        m_Engine.AddAnimation(&m_TextSurface);
    }
    // The rows are in the surface before the window opens.
    RenderSettings();
    Window::Open();
}

void DebugSettingsOverlay::Close()
{
    if (m_pFont != nullptr && ka::FontManager::Get() != nullptr) {
        ka::FontManager::Get()->ReleaseFont(m_pFont);
    }
    m_pFont = nullptr;
    Window::Close();
}

void DebugSettingsOverlay::Update(std::uint32_t elapsedMs)
{
    // The clock may wrap at 2^32 ms; Act compares unsigned differences, so the repeat timing still
    // holds across the wrap.
    m_uClock += elapsedMs;
    m_Engine.Update(elapsedMs);
    if (m_bDirty) {
        RenderSettings();
        m_bDirty = false;
    }
}

void DebugSettingsOverlay::Draw()
{
    ka::ApplyOrthographicProjection(static_cast<ka::Window const*>(this), Fixed(0), Fixed(-1000));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    // Six vertices of three shorts each, drawn in opaque black with blending on; depth test and
    // texturing are off for the quad.
    glVertexPointer(3, GL_SHORT, 0, m_Background);
    glColor4x(0, 0, 0, Fixed(1).GetRaw());
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // Only the modelview matrix is restored by the pop; the GL states changed here remain as set
    // after Draw returns.
    glDisable(GL_CULL_FACE);
    m_Engine.Draw();
    glPopMatrix();
}

DebugSettingsOverlay::InputState DebugSettingsOverlay::ReadInput()
{
    InputState input;
    // Without input or controller 0, both masks stay 0.
    ka::Controller* const controller = ka::Input::s_pInput != nullptr ? ka::Input::s_pInput->GetController(0) : nullptr;
    if (controller != nullptr) {
        input.triggered = controller->GetTriggeredButtons(0xFFFFFFFFu);
        input.held = controller->GetHeldButtons(0xFFFFFFFFu);
    }
    ka::ScreenManager const* const screen = ka::ScreenManager::Get();
    if (screen != nullptr && !screen->GetTouchStates().empty() && screen->GetTouchStates().front().m_bPressed) {
        ka::Vector2 const tap = screen->GetTouchStates().front().m_lastPosition;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        ScreenSize(screen, width, height);
        // Example with a width of 480: a touch at (30, 20) is top left, a touch at (450, 20) is
        // top right since 450 >= 420, and a touch at (240, 20) is neither.
        input.topLeftTap = tap.x <= kCornerSize && tap.y <= kCornerSize;
        input.topRightTap = tap.x >= Fixed(static_cast<std::int32_t>(width)) - kCornerSize && tap.y <= kCornerSize;
    }
    return input;
}

bool DebugSettingsOverlay::HandleInput()
{
    InputState const input = ReadInput();
    bool const used = Act(input.triggered, input.held, input.topLeftTap, input.topRightTap) == eUsed;
    if (used) {
        m_bDirty = true;
    }
    // This tests the dirty flag, not used, so a flag left from an earlier frame still scrolls the
    // page. Example with 25 rows per page and top 0: the cursor moving to 25 sets top to 25 + 1 -
    // 25 = 1, and moving back to 0 sets top to 0.
    if (m_bDirty) {
        // The page follows the cursor.
        if (m_uCursor < m_uTopRow) {
            m_uTopRow = m_uCursor;
        } else if (m_uCursor >= m_uTopRow + m_uRowsPerPage) {
            m_uTopRow = m_uCursor + 1u - m_uRowsPerPage;
        }
    }
    return used;
}

DebugSettingsOverlay::eResult DebugSettingsOverlay::Act(std::uint32_t triggered, std::uint32_t held, bool topLeftTap,
                                                        bool topRightTap)
{
    // More than 120 ms must have passed since the last direction step.
    bool const repeat = m_uClock - m_uLastStepTime > kRepeatMs;
    // A direction counts as pressed on a fresh trigger, or on a hold once the delay has passed; A
    // and B look at triggered only, so they never repeat.
    auto pressed = [&](std::uint32_t button) {
        return (triggered & button) != 0u || ((held & button) != 0u && repeat);
    };

    // The order of the tests sets priority: up, down, right, left, B, then A, and only the first
    // match acts in a frame. Each direction restarts the repeat delay and returns used even at the
    // edge, so the rows are redrawn.
    if (pressed(kUp)) {
        m_uLastStepTime = m_uClock;
        if (m_uCursor > 0u) {
            --m_uCursor;
        }
        return eUsed;
    }
    if (pressed(kDown)) {
        m_uLastStepTime = m_uClock;
        // With 0 rows the cursor stays at 0; with 5 rows it stops at 4.
        if (m_uCursor + 1u < m_uRowCount) {
            ++m_uCursor;
        }
        return eUsed;
    }
    if (pressed(kRight)) {
        m_uLastStepTime = m_uClock;
        // At the list of groups, right opens a group just as A does; left does nothing there but
        // is still reported as used.
        if (IsAtRoot()) {
            OpenGroup();
        } else {
            ChangeValue(true);
        }
        return eUsed;
    }
    if (pressed(kLeft)) {
        m_uLastStepTime = m_uClock;
        if (!IsAtRoot()) {
            ChangeValue(false);
        }
        return eUsed;
    }
    // B at the list of groups is returned unused so the scene can leave. Inside a group, B returns
    // to row 0 of the groups list, and HandleInput then pulls the top row back to 0.
    if ((triggered & kButtonB) != 0u || topLeftTap) {
        if (IsAtRoot()) {
            return eUnused;
        }
        m_Group = kRootGroup;
        m_uCursor = 0;
        m_uRowCount = GroupCount();
        return eUsed;
    }
    // A inside a group is unused, which lets the scene leave.
    if ((triggered & kButtonA) != 0u || topRightTap) {
        if (!IsAtRoot()) {
            return eUnused;
        }
        OpenGroup();
        return eUsed;
    }
    return eUnused;
}

void DebugSettingsOverlay::OpenGroup()
{
    if (ka::Settings::s_pSettings == nullptr) {
        return;
    }
    ka::Settings::GroupMap const& groups = ka::Settings::s_pSettings->GetGroups();
    // With no groups at all there is nothing under the cursor to open.
    if (m_uCursor >= groups.size()) {
        return;
    }
    ka::Settings::GroupMap::const_iterator group = groups.begin();
    // std::advance walks the map in key order, so cursor 2 opens the third group by name;
    // RenderSettings lists the groups in that same order.
    std::advance(group, m_uCursor);
    m_Group = group->first;
    m_uCursor = 0;
    m_uRowCount = static_cast<std::uint32_t>(group->second.size());
}

void DebugSettingsOverlay::ChangeValue(bool up)
{
    // Also stops a value step on an empty group.
    if (ka::Settings::s_pSettings == nullptr || m_uCursor >= m_uRowCount) {
        return;
    }
    ka::Setting* const setting = ka::Settings::s_pSettings->GetSetting(m_Group, m_uCursor);
    if (setting == nullptr) {
        return;
    }
    if (up) {
        setting->StepUp();
    } else {
        setting->StepDown();
    }
}

std::string DebugSettingsOverlay::CategoryRowText(std::string const& name)
{
    return name + " -->";
}

std::string DebugSettingsOverlay::SettingRowText(ka::Setting const& setting)
{
    // The value gets 20 bytes and the row 63, and snprintf cuts off whatever does not fit.
    // Example: name "Speed" with value "3" gives "Speed   [ 3 ]".
    char value[20] = {};
    setting.PrintValue(value, sizeof value);
    char row[63] = {};
    std::snprintf(row, sizeof row, "%s   [ %s ]", setting.m_szName, value);
    return row;
}

void DebugSettingsOverlay::RenderSettings()
{
    // With no rows, no font or no settings, nothing is rendered.
    if (m_uRowCount == 0u || m_pFont == nullptr || ka::Settings::s_pSettings == nullptr) {
        return;
    }
    m_TextSurface.Clear();
    std::int32_t const lineHeight = m_pFont->GetHeight();
    if (IsAtRoot()) {
        std::uint32_t row = 0;
        // At the list of groups every group is drawn from y 0, with no page offset.
        for (auto const& group : ka::Settings::s_pSettings->GetGroups()) {
            ka::TextProperties const& style = row == m_uCursor ? m_CursorStyle : m_NormalStyle;
            RenderCategory(group.first, 10, static_cast<std::int16_t>(row * lineHeight), style);
            ++row;
        }
        return;
    }
    // Inside a group, drawing starts at m_uTopRow so that the top row lands at y 0. Example: with
    // top 25 and a line height of 12, row 30 is drawn at y 60.
    for (std::uint32_t row = m_uTopRow; row < m_uRowCount; ++row) {
        ka::TextProperties const& style = row == m_uCursor ? m_CursorStyle : m_NormalStyle;
        RenderSetting(row, 10, static_cast<std::int16_t>((row - m_uTopRow) * lineHeight), style);
    }
}

void DebugSettingsOverlay::RenderCategory(std::string name, std::int16_t x, std::int16_t y,
                                          ka::TextProperties const& style)
{
    m_TextSurface.DrawText(CategoryRowText(name), m_pFont, Fixed(x), Fixed(y), style);
}

void DebugSettingsOverlay::RenderSetting(std::uint32_t index, std::int16_t x, std::int16_t y,
                                         ka::TextProperties const& style)
{
    // A setting not found at this index leaves its row blank.
    ka::Setting const* const setting =
        ka::Settings::s_pSettings != nullptr ? ka::Settings::s_pSettings->GetSetting(m_Group, index) : nullptr;
    if (setting == nullptr) {
        return;
    }
    m_TextSurface.DrawText(SettingRowText(*setting), m_pFont, Fixed(x), Fixed(y), style);
}

}  // namespace kafw
