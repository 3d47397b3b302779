// The full-screen browser and editor of the title's tunables (ka::Settings):
// either the list of setting groups or the settings of one group, one row
// each, in the "Debug" font on opaque black, the row under the cursor white
// and the others green. The direction pad moves the cursor and steps the value
// under it within its bounds; A, right or a tap in the top-right corner opens
// a group; B or a tap in the top-left corner goes back to the list of groups.
#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TextProperties.h"
#include "engine/graphics2d/TextSurface.h"
#include "engine/graphics2d/Window.h"

#include <cstdint>
#include <string>

namespace ka {
class Font;
class Setting;
}  // namespace ka

namespace kafw {

// The content of the debug settings scene. Rows are rendered into the text
// surface only after input changed something, not every frame. A changed value
// is stored at once and its notifier called (never from within its own call).
// Main thread only.
class DebugSettingsOverlay : public ka::Window {
    KA_DECLARE_TYPE_INFO()

    // The group name that stands for the list of groups.
    static char const* const kRootGroup;
    // Characters the text surface has room for.
    static const std::uint32_t kTextCapacity = 3000;
    // Hold time before a held direction steps again (ms, exclusive).
    static const std::uint32_t kRepeatMs = 120;

    // At "Root", row 0, no font; the background covers the current screen.
    DebugSettingsOverlay();
    ~DebugSettingsOverlay() override;

    // Nothing.
    virtual void Initialize();

    // Takes the "Debug" font at size 9, lays out the text surface over the
    // window's screen, renders the rows and opens the window. The group and
    // the cursor stay where they were.
    void Open() override;
    // Gives the font back and closes the window.
    void Close() override;
    // Counts the clock, updates the text surface, renders the rows when dirty.
    void Update(std::uint32_t elapsedMs) override;
    // The black background, then the rows.
    void Draw() override;
    // Controller 0 and the first touch of the current screen; true when used.
    bool HandleInput() override;

    // The frame's input as the overlay reads it: controller 0's triggered and
    // held buttons, and whether the first touch of the current screen went
    // down this frame in the top-left or top-right 60 x 60 corner.
    struct InputState {
        std::uint32_t triggered = 0;
        std::uint32_t held = 0;
        bool topLeftTap = false;
        bool topRightTap = false;
    };
    static InputState ReadInput();

    // The texts of a group's row ("<name> -->") and of a setting's row
    // ("<name>   [ <value> ]", the value at most 19 and the row at most 62 characters).
    static std::string CategoryRowText(std::string const& name);
    static std::string SettingRowText(ka::Setting const& setting);

    void RenderSettings();
    void RenderCategory(std::string name, std::int16_t x, std::int16_t y, ka::TextProperties const& style);
    void RenderSetting(std::uint32_t index, std::int16_t x, std::int16_t y, ka::TextProperties const& style);

    // What is shown, for the owner and tests.
    std::string const& GetGroup() const { return m_Group; }
    std::uint32_t GetCursor() const { return m_uCursor; }
    std::uint32_t GetTopRow() const { return m_uTopRow; }
    std::uint32_t GetRowCount() const { return m_uRowCount; }
    std::uint16_t GetRowsPerPage() const { return m_uRowsPerPage; }
    bool IsDirty() const { return m_bDirty; }
    ka::TextSurface const& GetTextSurface() const { return m_TextSurface; }

private:
    enum eResult { eUnused, eUsed };

    // The cursor-th group in name order becomes the group shown.
    void OpenGroup();
    // Steps the cursor's setting up or down within its bounds.
    void ChangeValue(bool up);
    eResult Act(std::uint32_t triggered, std::uint32_t held, bool topLeftTap, bool topRightTap);
    bool IsAtRoot() const { return m_Group == kRootGroup; }

    ka::AnimationEngine m_Engine;   // holds the text surface while open
    ka::TextProperties m_NormalStyle;  // green
    ka::TextProperties m_CursorStyle;  // white
    ka::TextSurface m_TextSurface;
    ka::Font* m_pFont;              // "Debug" 9 while open; counted by the font manager
    std::uint16_t m_uRowsPerPage;
    std::uint32_t m_uTopRow;        // first row of the page shown (groups: unused)
    std::uint32_t m_uCursor;
    std::string m_Group;            // kRootGroup or the name of the group shown
    std::uint32_t m_uRowCount;      // rows of what is shown
    std::uint32_t m_uLastStepTime;  // clock of the last direction-pad action (ms)
    std::uint32_t m_uClock;         // sum of the elapsed times given to Update (ms)
    bool m_bDirty;                  // render the rows at the next Update
    std::int16_t m_Background[6][3];  // two triangles over the screen at z 999
};

}  // namespace kafw
