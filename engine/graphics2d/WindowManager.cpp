/*
 * Keeps the open windows in two lists and runs the frame's input, update and draw passes over
 * them. OpenWindow and CloseWindow edit the lists. Update and Draw walk the lists in place through
 * Walk, which parks a null marker after the visited window so that the window may leave the list.
 * HandleInput instead offers to a copy kept per nesting depth, so handlers may open or close
 * windows and even start another offer. Draw sets the shared GL state once, then each window draws
 * after its screen is activated and depth is cleared.
 */
#include "engine/graphics2d/WindowManager.h"

#include "engine/core/GameHost.h"
#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/Window.h"

#include <GLES/gl.h>

#include <algorithm>
#include <iterator>

namespace ka {

namespace {

// Depth range handed to the orthographic projection that Draw sets before any window.
Fixed const kNearPlane = Fixed(0);
Fixed const kFarPlane = Fixed(-1000);

}  // namespace

WindowManager* WindowManager::sm_pInstance = nullptr;

WindowManager::WindowManager()
    // Alpha 255.0: GL clamps it to 1.0, so the screen clears to opaque black.
    : m_ClearColor{Fixed(0), Fixed(0), Fixed(0), Fixed(255)}, m_Profiler("Test"), m_uInputDepth(0)
{
}

WindowManager::~WindowManager() = default;

void WindowManager::Create()
{
    // A second Create keeps the existing manager and its lists.
    if (sm_pInstance != nullptr) {
        return;
    }
    sm_pInstance = new WindowManager();
    sm_pInstance->Initialize();
}

void WindowManager::Destroy()
{
    // Get returns null from here until Create runs again.
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void WindowManager::Initialize() {}

void WindowManager::OpenWindow(Window* window, bool overlay)
{
    if (window == nullptr) {
        return;
    }
    (overlay ? m_OverlayWindows : m_NormalWindows).push_back(window);
    window->Open();
}

void WindowManager::CloseWindow(Window* window)
{
    if (window == nullptr) {
        return;
    }
    // Only the first match is removed, so a window listed twice is still listed once afterwards.
    WindowList::iterator found = std::find(m_NormalWindows.begin(), m_NormalWindows.end(), window);
    if (found != m_NormalWindows.end()) {
        m_NormalWindows.erase(found);
    } else {
        found = std::find(m_OverlayWindows.begin(), m_OverlayWindows.end(), window);
        if (found != m_OverlayWindows.end()) {
            m_OverlayWindows.erase(found);
        }
    }
    window->Close();
}

template <typename Visit>
void WindowManager::Walk(WindowList& list, Visit visit)
{
    WindowList::iterator it = list.begin();
    while (it != list.end()) {
        Window* const window = *it;
        // Null entries are only markers; skipping them keeps a nested walk over the same list from
        // visiting or moving an outer walk's marker.
        if (window == nullptr) {  // the marker of a walk further up the stack
            ++it;
            continue;
        }
        // The marker's entry moves between the spare list and the walked one,
        // so a walk allocates nothing once the spares cover the deepest nesting.
        if (m_SpareMarkers.empty()) {
            m_SpareMarkers.push_back(nullptr);
        }
        // splice moves a node without copying or allocating, and it stays valid.
        list.splice(std::next(it), m_SpareMarkers, m_SpareMarkers.begin());
        WindowList::iterator const marker = std::next(it);
        visit(window);
        // The walk resumes after the marker, not after it, because the visited window may have
        // been erased; a window appended during visit lies past the marker and is visited in this
        // pass.
        it = std::next(marker);
        // Returns the marker node to the spares, leaving the list as visit left it.
        m_SpareMarkers.splice(m_SpareMarkers.end(), list, marker);
    }
}

bool WindowManager::OfferInput(WindowList const& list)
{
    // The copy's storage is kept for the next offer at the same depth.
    if (m_InputCopies.size() <= m_uInputDepth) {
        m_InputCopies.emplace_back();
    }
    std::vector<Window*>& copy = m_InputCopies[m_uInputDepth];
    copy.assign(list.begin(), list.end());
    ++m_uInputDepth;
    bool taken = false;
    // From the back, so the last opened window is asked first; copied null markers of a walk in
    // progress are skipped.
    for (std::vector<Window*>::const_reverse_iterator it = copy.rbegin(); it != copy.rend() && !taken; ++it) {
        taken = *it != nullptr && (*it)->HandleInput();
    }
    --m_uInputDepth;
    return taken;
}

bool WindowManager::HandleInput()
{
    // Short-circuit: normal windows are not offered input that an overlay took.
    return OfferInput(m_OverlayWindows) || OfferInput(m_NormalWindows);
}

void WindowManager::Update(std::uint32_t ms)
{
    std::uint32_t const delta = GameHost::GetFrameDelta(ms);
    // Normal windows before overlays, matching the draw order.
    Walk(m_NormalWindows, [delta](Window* window) { window->Update(delta); });
    Walk(m_OverlayWindows, [delta](Window* window) { window->Update(delta); });
}

void WindowManager::Clear()
{
    // glClearColorx takes raw 16.16 values, so each component is passed as its raw bits.
    glClearColorx(m_ClearColor[0].GetRaw(), m_ClearColor[1].GetRaw(), m_ClearColor[2].GetRaw(),
                  m_ClearColor[3].GetRaw());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WindowManager::DrawWindow(Window* window)
{
    // An invisible window skips the screen switch and the depth clear as well.
    if (!window->GetVisible()) {
        return;
    }
    ScreenManager* const screens = ScreenManager::Get();
    if (screens != nullptr) {
        Screen const* const screen = window->GetScreen();
        // A window without a screen draws on screen 0.
        screens->SetActiveScreen(screen != nullptr ? screen->GetId() : 0u);
    }
    // Each window gets a fresh depth buffer, so its depth values never hide another window; draw
    // order alone decides overlap, later on top.
    glClear(GL_DEPTH_BUFFER_BIT);
    window->Draw();
}

void WindowManager::Draw()
{
    ApplyOrthographicProjection(static_cast<Screen const*>(ScreenManager::Get()), kNearPlane, kFarPlane);

    // GL state persists between windows, so a window that changes any of these settings passes the
    // change on to the windows drawn after it.
    glShadeModel(GL_FLAT);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The model-view starts as identity shifted by m_ViewOffset; windows draw on top of this.
    glTranslatex(m_ViewOffset.x.GetRaw(), m_ViewOffset.y.GetRaw(), m_ViewOffset.z.GetRaw());

    // Normal windows first, so overlays are drawn last and appear on top.
    Walk(m_NormalWindows, &WindowManager::DrawWindow);
    Walk(m_OverlayWindows, &WindowManager::DrawWindow);
}

}  // namespace ka
