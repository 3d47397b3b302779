// The device's OpenGL ES display configuration: constructing one makes an
// OpenGL ES 1.1 context on the display and makes it current; destroying it
// releases the context. Callers present with eglSwapBuffers(eglDisplay, eglSurface).
#pragma once

#include "platform/PlatformTypes.h"

#include <EGL/egl.h>

#include <cstdint>

namespace Zendrak {
namespace Ostral {

class GLBackend;

class OstralOpenGLConfig {
public:
    // The two arguments choose the display layer and surface format on the
    // device; the stand-in always makes an RGBA8888 surface with a depth buffer,
    // of the screen size, on the backend PlatformControl chose.
    OstralOpenGLConfig(int iLayer, int iFormat);
    ~OstralOpenGLConfig();
    OstralOpenGLConfig(OstralOpenGLConfig const&) = delete;
    OstralOpenGLConfig& operator=(OstralOpenGLConfig const&) = delete;

    // False when no context could be made (the reason went to the debug
    // output); the handles are then EGL_NO_DISPLAY / EGL_NO_SURFACE /
    // EGL_NO_CONTEXT, on which EGL calls fail harmlessly.
    bool IsValid() const { return eglContext != EGL_NO_CONTEXT; }

    // Callers rely on this order: the display is the first member and the
    // surface the third.
    EGLDisplay eglDisplay;
    tDisplayHandle hndlDisplay;  // the layer's display handle; none in the stand-in
    EGLSurface eglSurface;
    EGLContext eglContext;

private:
    GLBackend* m_pBackend;  // owned; holds the backend's own state (e.g. the window)
};

}  // namespace Ostral
}  // namespace Zendrak

// Engine code names the class without its namespace.
using Zendrak::Ostral::OstralOpenGLConfig;
