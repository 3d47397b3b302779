// Internal to the stand-in: the contract of a display backend that makes the
// EGL display, surface and GL ES 1.1 context of an OstralOpenGLConfig.
// One backend object per configuration; it keeps whatever else it made.
#pragma once

#include "platform/control/PlatformControl.h"

#include <EGL/egl.h>

#include <cstdint>

namespace Zendrak {
namespace Ostral {

struct tGLHandles {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

class GLBackend {
public:
    // A new backend of the given kind; the caller owns it.
    static GLBackend* Create(PlatformControl::DisplayBackend kind);

    virtual ~GLBackend();

    // Makes a context with a width x height RGBA8888 + depth surface current.
    // On failure says why through the debug output, leaves the handles null
    // and releases anything half made.
    virtual bool Open(std::uint16_t width, std::uint16_t height, tGLHandles& handles) = 0;

    // Releases what Open made (the context need not be current); the handles
    // become null.
    virtual void Close(tGLHandles& handles) = 0;
};

// Whether the process binds eglSwapBuffers to the stand-in's (which captures
// frames) rather than straight to libEGL's.
bool IsSwapCaptureBound();

// Writes one line through the platform's debug output.
void DisplayDebugLine(char const* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Ostral
}  // namespace Zendrak
