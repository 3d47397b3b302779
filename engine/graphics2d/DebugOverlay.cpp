/*
 * Holds the debug overlay singleton. The static Add functions build an item with the header flags
 * and camera, then append it to one of the instance's five lists. Create attaches the screen,
 * loads the font and text surface, and installs the overlay's assert handler, remembering the
 * previous one for Destroy. Draw renders screen strings, then world strings, then lines,
 * rectangles and points, and then drops the per-frame items. Each item's own camera is applied and
 * undone around it by SetupCamera and TeardownCamera, which push and pop matching matrices.
 */
#include "engine/graphics2d/DebugOverlay.h"

#include "engine/core/Assert.h"
#include "engine/graphics2d/AssertionScreen.h"
#include "engine/graphics2d/Camera.h"
#include "engine/graphics2d/Font.h"
#include "engine/graphics2d/FontManager.h"
#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/Screen.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/View3D.h"

#include <GLES/gl.h>

#include <cstdarg>
#include <cstdio>

namespace ka {

namespace {

char const kFontName[] = "Debug";
const std::uint32_t kFontSize = 7;
// Height and capacity passed to the text surface's Initialise; its width comes from the screen.
const std::uint32_t kTextSurfaceHeight = 24;
const std::uint32_t kTextSurfaceCapacity = 500;

// The handler failed checks had before the overlay took them over.
AssertHandler s_pPreviousAssertHandler = nullptr;

// Formats into a buffer of size bytes, cutting what does not fit; an empty
// result becomes "<null>".
std::string FormatDebugText(std::size_t size, char const* format, va_list arguments)
{
    // The buffer is zero-filled, so with a null format, where vsnprintf is skipped, buffer[0] is
    // already the terminator. vsnprintf keeps at most size - 1 characters, so 127 for a world
    // string.
    std::vector<char> buffer(size, '\0');
    if (format != nullptr) {
        std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    }
    // Covers a null format and a format that yields nothing, such as "%s" with "".
    if (buffer[0] == '\0') {
        return "<null>";
    }
    return std::string(buffer.data());
}

// An enabled item seen through at most one of the cameras.
template <typename TItem>
TItem MakeItem(bool persistent, Camera* camera, View3D* camera3D)
{
    // Every header field is set explicitly, whatever the defaults are.
    TItem item;
    item.m_uEnabled = 1;
    item.m_uPersistent = persistent ? 1 : 0;
    item.m_pCamera = camera;
    item.m_pCamera3D = camera3D;
    return item;
}

DebugPoint MakePoint(bool persistent, Vector3 const& position, Camera* camera, View3D* camera3D,
                     Vector3 const& colour, std::uint32_t size)
{
    DebugPoint point = MakeItem<DebugPoint>(persistent, camera, camera3D);
    point.m_Position = position;
    point.m_Color = colour;
    point.m_uSize = size;
    return point;
}

DebugLine MakeLine(bool persistent, Vector3 const& from, Vector3 const& to, Camera* camera, View3D* camera3D,
                   Vector3 const& colour, std::uint32_t width)
{
    DebugLine line = MakeItem<DebugLine>(persistent, camera, camera3D);
    line.m_From = from;
    line.m_To = to;
    line.m_Color = colour;
    line.m_uWidth = width;
    return line;
}

// The first corner moves by one pixel into the rectangle and to depth 0.
DebugRect MakeRect(bool persistent, Vector3 const& corner1, Vector3 const& corner2, Camera* camera,
                   View3D* camera3D, Vector3 const& colour, std::uint32_t width)
{
    DebugRect rect = MakeItem<DebugRect>(persistent, camera, camera3D);
    // DrawRect uses corner1's z for all four corners, so the outline lies at depth 0. For example,
    // corners (10, 20, 5) and (50, 40, 3) give the outline (11, 21, 0) to (50, 40, 0).
    rect.m_Corner1 = Vector3(corner1.x + Fixed(1), corner1.y + Fixed(1), Fixed());
    rect.m_Corner2 = corner2;
    rect.m_Color = colour;
    rect.m_uWidth = width;
    return rect;
}

DebugString MakeString(bool persistent, Vector3 const& position, Camera* camera, Vector3 const& colour,
                       std::string text)
{
    // Strings take only a 2D camera; the 3D camera is always null for them.
    DebugString string = MakeItem<DebugString>(persistent, camera, nullptr);
    string.m_Text = std::move(text);
    string.m_Position = position;
    string.m_Color = colour;
    return string;
}

// Opaque colour of a debug item.
void SetItemColour(Vector3 const& colour)
{
    // The raw component values go to GL as GLfixed values.
    glColor4x(colour.x.GetRaw(), colour.y.GetRaw(), colour.z.GetRaw(), Fixed(1).GetRaw());
}

GLfixed WholePixels(std::uint32_t pixels)
{
    // Turns a whole pixel count into the GLfixed form that glLineWidthx and glPointSizex take.
    return Fixed(static_cast<std::int32_t>(pixels)).GetRaw();
}

}  // namespace

KA_DEFINE_TYPE_INFO(DebugOverlay, Window);

// Set by Create and cleared by Destroy; every Add and Clear function checks it.
DebugOverlay* DebugOverlay::sm_pInstance = nullptr;

const std::size_t DebugOverlay::kWorldStringSize;
const std::size_t DebugOverlay::kScreenStringSize;

void DebugOverlay::Create()
{
    // A second Create returns here, so the saved previous handler is never overwritten by the
    // overlay's own.
    if (sm_pInstance != nullptr) {
        return;
    }
    sm_pInstance = new DebugOverlay();
    // This must come before Initialize, which reads the screen's virtual width for the text
    // surface; without a screen the width would be 0.
    sm_pInstance->SetScreen(ScreenManager::Get());
    sm_pInstance->Initialize();
    // SetAssertHandler returns the handler it replaces; Destroy restores it.
    s_pPreviousAssertHandler = SetAssertHandler(&boost::assertion_failed);
}

void DebugOverlay::Destroy()
{
    if (sm_pInstance == nullptr) {
        return;
    }
    // The returned handler shows whether the overlay's handler was still the installed one.
    AssertHandler const current = SetAssertHandler(s_pPreviousAssertHandler);
    if (current != &boost::assertion_failed) {
        // Someone installed a handler of their own meanwhile: theirs stays.
        SetAssertHandler(current);
    }
    s_pPreviousAssertHandler = nullptr;
    // The destructor releases the font back to the font manager.
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

// The font stays null until Initialize finds a font manager.
DebugOverlay::DebugOverlay() : m_pFont(nullptr)
{
    m_TextProperties.m_Color = Vector3(Fixed(1), Fixed(1), Fixed(1));
    m_TextProperties.m_Alpha = Fixed(1);
    m_TextProperties.m_ShadowColor = Vector3();
    m_TextProperties.m_ShadowAlpha = Fixed::FromRaw(0xC000);
    m_TextProperties.m_uHorizontalAlignment = TextProperties::eAlignLeft;
    m_TextProperties.m_uVerticalAlignment = TextProperties::eAlignTop;
    m_TextProperties.m_iShadowOffsetX = 1;
    m_TextProperties.m_iShadowOffsetY = 1;
    m_TextProperties.m_uReserved = 0;
    m_TextProperties.m_bShadow = false;
}

DebugOverlay::~DebugOverlay()
{
    // If the font manager is already gone, the pointer is only dropped.
    if (m_pFont != nullptr && FontManager::Get() != nullptr) {
        FontManager::Get()->ReleaseFont(m_pFont);
    }
    m_pFont = nullptr;
}

void DebugOverlay::Initialize()
{
    // Only a loaded font stops a repeat. If the font manager was missing, a later call tries again
    // and sets up the text surface anew.
    if (m_pFont != nullptr) {
        return;
    }
    if (FontManager::Get() != nullptr) {
        m_pFont = FontManager::Get()->GetFont(kFontName, kFontSize);
    }
    m_TextSurface.SetPosition(Vector3());
    m_TextSurface.SetClearAlpha(Fixed());
    m_TextSurface.SetClearColor(Vector3());
    std::uint32_t const width = m_pScreen != nullptr ? m_pScreen->GetVirtualWidth() : 0u;
    m_TextSurface.Initialise(width, kTextSurfaceHeight, kTextSurfaceCapacity);
}

// A pointer to the list member lets one function serve all five lists.
template <typename TItem>
void DebugOverlay::Append(std::vector<TItem> DebugOverlay::*list, TItem const& item)
{
    if (sm_pInstance != nullptr) {
        (sm_pInstance->*list).push_back(item);
    }
}

void DebugOverlay::AddPoint(bool persistent, Vector3 const& position, Camera* camera, Vector3 const& colour,
                            std::uint32_t size)
{
    Append(&DebugOverlay::m_Points, MakePoint(persistent, position, camera, nullptr, colour, size));
}

void DebugOverlay::AddPoint3D(bool persistent, Vector3 const& position, View3D* camera, Vector3 const& colour,
                              std::uint32_t size)
{
    Append(&DebugOverlay::m_Points, MakePoint(persistent, position, nullptr, camera, colour, size));
}

void DebugOverlay::AddLine(bool persistent, Vector3 const& from, Vector3 const& to, Camera* camera,
                           Vector3 const& colour, std::uint32_t width)
{
    Append(&DebugOverlay::m_Lines, MakeLine(persistent, from, to, camera, nullptr, colour, width));
}

void DebugOverlay::AddLine3D(bool persistent, Vector3 const& from, Vector3 const& to, View3D* camera,
                             Vector3 const& colour, std::uint32_t width)
{
    Append(&DebugOverlay::m_Lines, MakeLine(persistent, from, to, nullptr, camera, colour, width));
}

void DebugOverlay::AddRect(bool persistent, Vector3 const& corner1, Vector3 const& corner2, Camera* camera,
                           Vector3 const& colour, std::uint32_t width)
{
    Append(&DebugOverlay::m_Rects, MakeRect(persistent, corner1, corner2, camera, nullptr, colour, width));
}

void DebugOverlay::AddRect3D(bool persistent, Vector3 const& corner1, Vector3 const& corner2, View3D* camera,
                             Vector3 const& colour, std::uint32_t width)
{
    Append(&DebugOverlay::m_Rects, MakeRect(persistent, corner1, corner2, nullptr, camera, colour, width));
}

void DebugOverlay::AddString(bool persistent, Vector3 const& position, Camera* camera, Vector3 const& colour,
                             char const* format, ...)
{
    // Returns before formatting, since without an instance the item would be discarded anyway.
    if (sm_pInstance == nullptr) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    // FormatDebugText reads the argument list once, through vsnprintf, before va_end.
    std::string text = FormatDebugText(kWorldStringSize, format, arguments);
    va_end(arguments);
    Append(&DebugOverlay::m_WorldStrings, MakeString(persistent, position, camera, colour, std::move(text)));
}

void DebugOverlay::AddString(bool persistent, Vector3 const& colour, char const* format, ...)
{
    if (sm_pInstance == nullptr) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatDebugText(kScreenStringSize, format, arguments);
    va_end(arguments);
    // Screen strings get a zero position and no camera; Draw places them itself.
    Append(&DebugOverlay::m_ScreenStrings, MakeString(persistent, Vector3(), nullptr, colour, std::move(text)));
}

void DebugOverlay::ClearPersistentGraphics()
{
    if (sm_pInstance == nullptr) {
        return;
    }
    // The true argument removes persistent items only; items still waiting for this frame's draw
    // stay.
    ClearListElements(sm_pInstance->m_Lines, true);
    ClearListElements(sm_pInstance->m_Rects, true);
    ClearListElements(sm_pInstance->m_Points, true);
}

void DebugOverlay::ClearPersistentStrings()
{
    if (sm_pInstance == nullptr) {
        return;
    }
    ClearListElements(sm_pInstance->m_WorldStrings, true);
    ClearListElements(sm_pInstance->m_ScreenStrings, true);
}

void DebugOverlay::Update(std::uint32_t)
{
}

void DebugOverlay::Draw()
{
    // Screen-pixel projection for the whole overlay; with the depth test off, items draw over the
    // scene whatever their depth.
    ApplyOrthographicProjection(static_cast<Window const*>(this), Fixed(0), Fixed(-1000));
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    // The caller's model-view matrix is saved here and restored by the glPopMatrix after the
    // points.
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_BLEND);
    glColor4x(Fixed(1).GetRaw(), Fixed(1).GetRaw(), Fixed(1).GetRaw(), Fixed(1).GetRaw());

    // Without its font the overlay cannot show text; the strings still go.
    if (m_pFont != nullptr) {
        std::int16_t const height = static_cast<std::int16_t>(m_pFont->GetHeight());
        std::int32_t const windowHeight = m_Size.y.ToInt();
        std::int16_t y = 0;
        for (DebugString& string : m_ScreenStrings) {
            DrawTextElement(0, y, height, string);
            // The list wraps to the top when the next string would pass the bottom.
            y = y + height < windowHeight ? static_cast<std::int16_t>(y + height) : std::int16_t(0);
        }
        for (DebugString& string : m_WorldStrings) {
            DrawWorldString(height, string);
        }
    }

    // Lines, rectangles and points are untextured and unblended, so texturing and the
    // texture-coordinate array are switched off for them.
    glDisable(GL_BLEND);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (DebugLine const& line : m_Lines) {
        DrawLine(line);
    }
    for (DebugRect const& rect : m_Rects) {
        DrawRect(rect);
    }
    for (DebugPoint const& point : m_Points) {
        DrawPoint(point);
    }
    glPopMatrix();

    // Runs after drawing, so per-frame items, disabled ones included, are shown at most once;
    // persistent items stay for later draws.
    ClearListElements(m_WorldStrings, false);
    ClearListElements(m_ScreenStrings, false);
    ClearListElements(m_Lines, false);
    ClearListElements(m_Rects, false);
    ClearListElements(m_Points, false);
}

void DebugOverlay::DrawTextElement(std::int16_t x, std::int16_t y, std::int16_t height, DebugString& string)
{
    if (string.m_uEnabled == 0 || m_pFont == nullptr) {
        return;
    }
    // The backing reaches one pixel past the measured text. For example, x 0, y 8, height 8 and a
    // text 30 pixels wide give a quad from (0, 8) to (31, 16), drawn as two triangles.
    std::int16_t const width = static_cast<std::int16_t>(m_pFont->MeasureText(string.m_Text, nullptr).x.ToInt());
    std::int16_t const right = static_cast<std::int16_t>(x + width + 1);
    std::int16_t const bottom = static_cast<std::int16_t>(y + height);
    GLshort const background[6][3] = {{x, y, 0},     {x, bottom, 0},     {right, bottom, 0},
                                      {x, y, 0},     {right, bottom, 0}, {right, y, 0}};
    // A black backing drawn with blending, under the text.
    glColor4x(0, 0, 0, 0x6666);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_SHORT, 0, background);
    glDrawArrays(GL_TRIANGLES, 0, 6);

    // One text surface and one set of properties serve every string: each string sets the colour,
    // clears the surface, renders and draws before the next string reuses it.
    m_TextProperties.m_Color = string.m_Color;
    m_TextSurface.Clear();
    m_TextSurface.DrawText(string.m_Text, m_pFont, Fixed(0), Fixed(0), m_TextProperties);
    m_TextSurface.SetPosition(Fixed(x), Fixed(y));
    m_TextSurface.Draw();
}

void DebugOverlay::DrawWorldString(std::int16_t, DebugString& string)
{
    if (string.m_uEnabled == 0 || m_pFont == nullptr) {
        return;
    }
    // Only the 2D camera can be set for strings, so the string is placed at its position in that
    // camera's world.
    SetupCamera(string);
    m_TextProperties.m_Color = string.m_Color;
    m_TextSurface.Clear();
    m_TextSurface.DrawText(string.m_Text, m_pFont, Rectangle(), m_TextProperties);
    m_TextSurface.SetPosition(string.m_Position);
    m_TextSurface.Draw();
    TeardownCamera(string);
}

void DebugOverlay::DrawLine(DebugLine const& line)
{
    // Raw fixed-point coordinates of the two ends, drawn as one segment by the index pair 0, 1.
    GLfixed const vertices[6] = {line.m_From.x.GetRaw(), line.m_From.y.GetRaw(), line.m_From.z.GetRaw(),
                                 line.m_To.x.GetRaw(),   line.m_To.y.GetRaw(),   line.m_To.z.GetRaw()};
    GLubyte const indices[2] = {0, 1};
    DrawLineSegments(line, vertices, indices, 2, line.m_uWidth, line.m_Color);
}

void DebugOverlay::DrawRect(DebugRect const& rect)
{
    GLfixed const x1 = rect.m_Corner1.x.GetRaw();
    GLfixed const y1 = rect.m_Corner1.y.GetRaw();
    GLfixed const z = rect.m_Corner1.z.GetRaw();
    GLfixed const x2 = rect.m_Corner2.x.GetRaw();
    GLfixed const y2 = rect.m_Corner2.y.GetRaw();
    // The corners go (x1, y1), (x1, y2), (x2, y2), (x2, y1); the index pairs join each corner to
    // the next and the last back to the first, closing the outline.
    GLfixed const vertices[12] = {x1, y1, z, x1, y2, z, x2, y2, z, x2, y1, z};
    GLubyte const indices[8] = {0, 1, 1, 2, 2, 3, 3, 0};
    DrawLineSegments(rect, vertices, indices, 8, rect.m_uWidth, rect.m_Color);
}

void DebugOverlay::DrawLineSegments(DebugItem const& item, std::int32_t const* vertices, std::uint8_t const* indices,
                                    int indexCount, std::uint32_t width, Vector3 const& colour)
{
    if (item.m_uEnabled == 0) {
        return;
    }
    // The vertex arrays belong to the caller and stay alive until glDrawElements returns.
    SetupCamera(item);
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glLineWidthx(WholePixels(width));
    SetItemColour(colour);
    glDrawElements(GL_LINES, indexCount, GL_UNSIGNED_BYTE, indices);
    TeardownCamera(item);
}

void DebugOverlay::DrawPoint(DebugPoint const& point)
{
    if (point.m_uEnabled == 0) {
        return;
    }
    SetupCamera(point);
    GLfixed const vertex[3] = {point.m_Position.x.GetRaw(), point.m_Position.y.GetRaw(),
                               point.m_Position.z.GetRaw()};
    glVertexPointer(3, GL_FIXED, 0, vertex);
    glPointSizex(WholePixels(point.m_uSize));
    SetItemColour(point.m_Color);
    glDrawArrays(GL_POINTS, 0, 1);
    TeardownCamera(point);
}

void DebugOverlay::SetupCamera(DebugItem const& item) const
{
    // The 2D camera is checked first, both here and in TeardownCamera, so an item with both
    // cameras set is pushed and popped as a 2D item. With neither camera, nothing is pushed and
    // the overlay's screen matrices apply.
    if (item.m_pCamera != nullptr) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        item.m_pCamera->Apply();
    } else if (item.m_pCamera3D != nullptr) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        item.m_pCamera3D->ApplyView();
        // This leaves the projection matrix mode current, and TeardownCamera relies on that.
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        item.m_pCamera3D->ApplyProjection();
    }
}

void DebugOverlay::TeardownCamera(DebugItem const& item) const
{
    if (item.m_pCamera != nullptr) {
        // Pops the model-view matrix; the 2D branch left the matrix mode at model-view.
        glPopMatrix();
    } else if (item.m_pCamera3D != nullptr) {
        // Pops the projection matrix first, since SetupCamera left projection mode current, then
        // switches back to model-view and pops that too.
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
}

}  // namespace ka
