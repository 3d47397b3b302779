/*
 * Makes the display's OpenGL ES configuration through the platform layer, drives EGL to set the
 * swap interval and to present, and reads the screen size from the display service. CreateContext
 * has to run first. Until it does, m_pGLConfig is null and SetSwapInterval and PresentFrame do
 * nothing. ReadScreenSize does not depend on the context.
 */
#include "engine/graphics2d/ScreenManager_pf.h"

#include "engine/core/AutomationPrintf.h"
#include "platform/DisplayMPI.h"
#include "platform/OstralOpenGLConfig.h"

#include <EGL/egl.h>

namespace ka {

namespace {

// What the device's display layer and surface format are chosen by.
int const kGLLayer = 2;
int const kGLFormat = 14;
int const kStatsScreen = 1;

}  // namespace

ScreenManager_pf::ScreenManager_pf() : m_pGLConfig(nullptr) {}

ScreenManager_pf::~ScreenManager_pf()
{
    delete m_pGLConfig;
}

bool ScreenManager_pf::CreateContext()
{
    // A second call releases the earlier configuration before making the new one, so the manager
    // owns at most one.
    delete m_pGLConfig;
    m_pGLConfig = new OstralOpenGLConfig(kGLLayer, kGLFormat);
    // An invalid configuration is still kept and owned, and the destructor or the next call
    // deletes it.
    if (!m_pGLConfig->IsValid()) {
        AutomationPrintf("ScreenManager: no OpenGL ES context on the display; nothing will be drawn");
        return false;
    }
    return true;
}

void ScreenManager_pf::SetSwapInterval()
{
    if (m_pGLConfig != nullptr) {
        eglSwapInterval(m_pGLConfig->eglDisplay, 1);
    }
}

bool ScreenManager_pf::ReadScreenSize(std::uint16_t& width, std::uint16_t& height)
{
    Zendrak::Ostral::CDisplayMPI display;
    Zendrak::Ostral::tDisplayScreenStats const* const stats = display.GetScreenStats(kStatsScreen);
    // A zero width or height counts as no size at all, so the caller keeps the fallback values it
    // passed in.
    if (stats == nullptr || stats->width == 0 || stats->height == 0) {
        AutomationPrintf("ScreenManager: the display reports no screen size");
        return false;
    }
    width = stats->width;
    height = stats->height;
    return true;
}

void ScreenManager_pf::PresentFrame()
{
    if (m_pGLConfig != nullptr) {
        eglSwapBuffers(m_pGLConfig->eglDisplay, m_pGLConfig->eglSurface);
    }
}

}  // namespace ka
