/*
 * Creates the display's OpenGL ES context through a GLBackend chosen by PlatformControl and keeps
 * every live configuration in a process-wide list, oldest first. When the configuration whose
 * context is current is destroyed, the display goes back to the newest valid one that remains, so
 * nested configurations behave like a stack. One mutex guards the list in the constructor, the
 * destructor and the hand-over.
 */
#include "platform/OstralOpenGLConfig.h"

#include "platform/internal/GLBackend.h"
#include "platform/control/PlatformControl.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Zendrak {
namespace Ostral {

namespace {

// Configurations alive now, oldest first. When a pushed application releases
// its context, the one below finds its own current again, as it would on the
// device's single display.
std::mutex s_liveMutex;
std::vector<OstralOpenGLConfig*> s_live;

// Walks from newest to oldest and stops at the first valid entry, skipping configurations whose
// backend failed to open.
void MakeNewestLiveCurrent()
{
    std::lock_guard<std::mutex> lock(s_liveMutex);
    for (auto it = s_live.rbegin(); it != s_live.rend(); ++it) {
        if ((*it)->IsValid()) {
            eglMakeCurrent((*it)->eglDisplay, (*it)->eglSurface, (*it)->eglSurface, (*it)->eglContext);
            return;
        }
    }
}

void WarnUnlessSwapIsCaptured()
{
    // The function-local statics make the binding check run once and the warning appear at most
    // once, however many configurations are built.
    static bool const s_bBound = IsSwapCaptureBound();
    static bool s_bWarned = false;
    if (!s_bBound && !s_bWarned) {
        s_bWarned = true;
        DisplayDebugLine("OstralOpenGLConfig: eglSwapBuffers binds to libEGL, not to the platform library; "
                         "frames will not be captured (link the platform library before libEGL)");
    }
}

}  // namespace

OstralOpenGLConfig::OstralOpenGLConfig(int, int)
    : eglDisplay(EGL_NO_DISPLAY),
      hndlDisplay(nullptr),
      eglSurface(EGL_NO_SURFACE),
      eglContext(EGL_NO_CONTEXT),
      m_pBackend(GLBackend::Create(PlatformControl::GetDisplayBackend()))
{
    WarnUnlessSwapIsCaptured();
    tGLHandles handles;
    // On failure the handles keep their EGL_NO_* values; the object still joins the live list,
    // where MakeNewestLiveCurrent skips it because IsValid is false.
    if (m_pBackend->Open(PlatformControl::GetScreenWidth(), PlatformControl::GetScreenHeight(), handles)) {
        eglDisplay = handles.display;
        eglSurface = handles.surface;
        eglContext = handles.context;
    }
    std::lock_guard<std::mutex> lock(s_liveMutex);
    s_live.push_back(this);
}

OstralOpenGLConfig::~OstralOpenGLConfig()
{
    // Read before Close, since after Close this context can no longer be compared with the current
    // one.
    bool const wasCurrent = IsValid() && eglGetCurrentContext() == eglContext;
    {
        std::lock_guard<std::mutex> lock(s_liveMutex);
        // Removed before Close so that MakeNewestLiveCurrent cannot choose this configuration
        // again.
        s_live.erase(std::remove(s_live.begin(), s_live.end(), this), s_live.end());
    }
    tGLHandles handles;
    handles.display = eglDisplay;
    handles.surface = eglSurface;
    handles.context = eglContext;
    m_pBackend->Close(handles);
    delete m_pBackend;
    // Only the destruction of the current context hands the display over; destroying any other
    // configuration leaves the current context as it is.
    if (wasCurrent) {
        MakeNewestLiveCurrent();
    }
}

}  // namespace Ostral
}  // namespace Zendrak
