// The singleton window that collects debug graphics during a frame (screen
// text, text placed in a 2D or 3D world, lines, rectangles and points) and
// draws them over everything else. Per-frame items go after each draw;
// persistent ones stay until cleared. While it exists, failed KA_ASSERT checks
// show on the screen and wait for the user (see AssertionScreen.h).
#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/core/Vector3.h"
#include "engine/graphics2d/DebugItem.h"
#include "engine/graphics2d/TextProperties.h"
#include "engine/graphics2d/TextSurface.h"
#include "engine/graphics2d/Window.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ka {

class Camera;
class View3D;
class Font;

// Removes every item whose persistent flag equals persistent, keeping the
// order of the rest.
template <typename TItem>
void ClearListElements(std::vector<TItem>& list, bool persistent)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                              [persistent](TItem const& item) { return (item.m_uPersistent != 0) == persistent; }),
               list.end());
}

// The adding operations are static and do nothing before Create or after
// Destroy. Main thread only; drawing needs the GL context.
class DebugOverlay : public Window {
public:
    KA_DECLARE_TYPE_INFO()  // "DebugOverlay"

    // Longest formatted strings, terminator included; longer ones are cut.
    static const std::size_t kWorldStringSize = 128;
    static const std::size_t kScreenStringSize = 512;

    static DebugOverlay* sm_pInstance;

    // Makes the overlay on screen 0 unless it exists, loads its font and
    // routes failed KA_ASSERT checks to the assertion screen.
    static void Create();
    // Deletes the overlay, if any, and gives failed checks back to the handler
    // they had before Create (unless another was installed meanwhile).
    static void Destroy();
    static DebugOverlay* Get() { return sm_pInstance; }

    ~DebugOverlay() override;

    // Gets the font "Debug" of size 7 and sets up the text surface across the
    // screen, unless the font is there already.
    void Initialize();

    static void AddPoint(bool persistent, Vector3 const& position, Camera* camera, Vector3 const& colour,
                         std::uint32_t size);
    static void AddPoint3D(bool persistent, Vector3 const& position, View3D* camera, Vector3 const& colour,
                           std::uint32_t size);
    static void AddLine(bool persistent, Vector3 const& from, Vector3 const& to, Camera* camera,
                        Vector3 const& colour, std::uint32_t width);
    static void AddLine3D(bool persistent, Vector3 const& from, Vector3 const& to, View3D* camera,
                          Vector3 const& colour, std::uint32_t width);
    // The outline between corner1 + (1.0, 1.0) and corner2, at depth 0.
    static void AddRect(bool persistent, Vector3 const& corner1, Vector3 const& corner2, Camera* camera,
                        Vector3 const& colour, std::uint32_t width);
    static void AddRect3D(bool persistent, Vector3 const& corner1, Vector3 const& corner2, View3D* camera,
                          Vector3 const& colour, std::uint32_t width);
    // A string at position in the world, seen through camera (null: screen
    // pixels). At most kWorldStringSize - 1 characters; empty shows "<null>".
    static void AddString(bool persistent, Vector3 const& position, Camera* camera, Vector3 const& colour,
                          char const* format, ...) __attribute__((format(printf, 5, 6)));
    // A screen string, stacked down the left edge by Draw. At most
    // kScreenStringSize - 1 characters; empty shows "<null>".
    static void AddString(bool persistent, Vector3 const& colour, char const* format, ...)
        __attribute__((format(printf, 3, 4)));

    // Remove the persistent lines, rectangles and points, or the persistent
    // strings; per-frame items stay.
    static void ClearPersistentGraphics();
    static void ClearPersistentStrings();

    // Nothing changes with time.
    void Update(std::uint32_t ms) override;
    // Draws every item over what is on the screen, then drops the per-frame ones.
    void Draw() override;

    // The parts of Draw.
    void DrawTextElement(std::int16_t x, std::int16_t y, std::int16_t height, DebugString& string);
    void DrawWorldString(std::int16_t height, DebugString& string);
    void DrawLine(DebugLine const& line);
    void DrawRect(DebugRect const& rect);
    void DrawPoint(DebugPoint const& point);
    // Selects the item's camera for drawing, and undoes it.
    void SetupCamera(DebugItem const& item) const;
    void TeardownCamera(DebugItem const& item) const;

    Font* GetFont() const { return m_pFont; }
    TextSurface const& GetTextSurface() const { return m_TextSurface; }
    std::vector<DebugString> const& GetScreenStrings() const { return m_ScreenStrings; }
    std::vector<DebugString> const& GetWorldStrings() const { return m_WorldStrings; }
    std::vector<DebugLine> const& GetLines() const { return m_Lines; }
    std::vector<DebugRect> const& GetRects() const { return m_Rects; }
    std::vector<DebugPoint> const& GetPoints() const { return m_Points; }

private:
    DebugOverlay();

    // Draws indexCount indices of GL_FIXED (x, y, z) vertices as lines of
    // width pixels, seen through the item's camera, unless the item is disabled.
    void DrawLineSegments(DebugItem const& item, std::int32_t const* vertices, std::uint8_t const* indices,
                          int indexCount, std::uint32_t width, Vector3 const& colour);
    // Appends item to the instance's list, if there is an instance.
    template <typename TItem>
    static void Append(std::vector<TItem> DebugOverlay::*list, TItem const& item);

    TextProperties m_TextProperties;
    TextSurface m_TextSurface;
    std::vector<DebugString> m_ScreenStrings;
    std::vector<DebugString> m_WorldStrings;
    std::vector<DebugLine> m_Lines;
    std::vector<DebugRect> m_Rects;
    std::vector<DebugPoint> m_Points;
    Font* m_pFont;  // from the font manager, released with the overlay
};

}  // namespace ka
