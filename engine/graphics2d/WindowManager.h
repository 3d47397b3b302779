// The singleton that keeps the open windows in two lists, normal windows and
// overlays, each in the order they were opened, and once per frame offers
// them the input, updates them and draws them. It does not own the windows.
// Main thread only.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/graphics2d/Profiler.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <vector>

namespace ka {

class Window;

class WindowManager {
public:
    typedef std::list<Window*> WindowList;

    // Makes the manager unless it exists.
    static void Create();
    // Deletes the manager, if any; the windows stay with their owners.
    static void Destroy();
    static WindowManager* Get() { return sm_pInstance; }
    static WindowManager* GetPtr() { return sm_pInstance; }

    virtual ~WindowManager();
    WindowManager(WindowManager const&) = delete;
    WindowManager& operator=(WindowManager const&) = delete;

    void Initialize();

    // Appends the window to the overlay list (overlay true) or the normal list
    // and opens it. A window already listed is listed again.
    void OpenWindow(Window* window, bool overlay);
    // Removes the window's first entry from the normal list, else from the
    // overlay list, and closes it, listed or not.
    void CloseWindow(Window* window);

    // Offers the input to the overlays, then the normal windows, each from the
    // most recently opened back; the first window that takes it ends the pass.
    // Runs over copies of the lists, so handlers may open and close windows.
    // True when a window took the input.
    bool HandleInput();
    // Updates the normal windows, then the overlays, front to back, each with
    // the frame clock's delta (ms is used only when there is no frame clock).
    // A window may close itself or others during its update; windows opened
    // meanwhile are updated in the same pass.
    void Update(std::uint32_t ms);
    // Clears colour (to opaque black) and depth.
    void Clear();
    // Sets screen 0's projection and the 2D drawing state, then draws the
    // visible normal windows and overlays, first opened first, each on its
    // screen's viewport over a cleared depth buffer.
    void Draw();

    // The lists as they stand; while Update or Draw walks one, it also holds a null marker.
    WindowList const& GetNormalWindows() const { return m_NormalWindows; }
    WindowList const& GetOverlayWindows() const { return m_OverlayWindows; }
    Profiler const& GetProfiler() const { return m_Profiler; }

private:
    WindowManager();

    // Calls visit on every window of list, front to back. A marker entry (null)
    // placed after the window being visited lets the window leave the list
    // meanwhile without breaking the walk.
    template <typename Visit>
    void Walk(WindowList& list, Visit visit);
    // Offers the input to a copy of list from the back; true when taken.
    bool OfferInput(WindowList const& list);
    static void DrawWindow(Window* window);

    static WindowManager* sm_pInstance;

    WindowList m_NormalWindows;
    WindowList m_OverlayWindows;
    Vector3 m_ViewOffset;              // model-view translation before any window draws
    FixedPoint<long, 16u> m_ClearColor[4];  // red, green, blue, alpha
    Profiler m_Profiler;                    // "Test"; nothing reads it
    // Kept from frame to frame so that walking and offering allocate nothing:
    // the walk markers' entries while no walk holds them, and a copy of a list
    // for each depth of nested input offers.
    WindowList m_SpareMarkers;
    std::deque<std::vector<Window*>> m_InputCopies;
    std::size_t m_uInputDepth;
};

}  // namespace ka
