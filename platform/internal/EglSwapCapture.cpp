// The stand-in's eglSwapBuffers. The deliverables present by calling
// eglSwapBuffers themselves, so the platform library defines that symbol: it
// is loaded before libEGL, so every caller in the process binds here. The
// back buffer is copied into the last-frame store, then the real
// eglSwapBuffers (the next definition after ours) presents it. Off screen,
// the frame is finished there too.
#include "platform/internal/GLBackend.h"
#include "platform/internal/LastFrameStore.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <dlfcn.h>

namespace {

typedef EGLBoolean (*tSwapFunction)(EGLDisplay, EGLSurface);

tSwapFunction FindRealSwap()
{
    void* found = dlsym(RTLD_NEXT, "eglSwapBuffers");
    if (found == nullptr) {
        // libEGL was not loaded after us: ask it by name.
        void* library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
        if (library != nullptr) {
            found = dlsym(library, "eglSwapBuffers");
        }
    }
    if (found == nullptr) {
        Zendrak::Ostral::DisplayDebugLine("eglSwapBuffers: the EGL library's own function was not found");
        return nullptr;
    }
    return reinterpret_cast<tSwapFunction>(found);
}

// Marks this library for IsSwapCaptureBound.
void LocalMarker() {}

}  // namespace

namespace Zendrak {
namespace Ostral {

bool IsSwapCaptureBound()
{
    Dl_info bound;
    Dl_info ours;
    void* const found = dlsym(RTLD_DEFAULT, "eglSwapBuffers");
    return found != nullptr && dladdr(found, &bound) != 0 &&
           dladdr(reinterpret_cast<void*>(&LocalMarker), &ours) != 0 && bound.dli_fbase == ours.dli_fbase;
}

}  // namespace Ostral
}  // namespace Zendrak

EGLBoolean EGLAPIENTRY eglSwapBuffers(EGLDisplay display, EGLSurface surface)
{
    static tSwapFunction const s_pRealSwap = FindRealSwap();
    if (s_pRealSwap == nullptr) {
        return EGL_FALSE;
    }
    // Only the surface of the context current on this thread can be read back
    // or finished; in a window while frames are not kept, nothing is asked.
    bool const keeping = Zendrak::Ostral::LastFrameStore::IsKeeping();
    bool const headless = PlatformControl::GetDisplayBackend() == PlatformControl::DisplayBackend::Headless;
    bool const current = (keeping || headless) && display != EGL_NO_DISPLAY && eglGetCurrentDisplay() == display &&
                         eglGetCurrentSurface(EGL_DRAW) == surface && eglGetCurrentSurface(EGL_READ) == surface;
    if (current && keeping) {
        EGLint width = 0;
        EGLint height = 0;
        if (eglQuerySurface(display, surface, EGL_WIDTH, &width) == EGL_TRUE &&
            eglQuerySurface(display, surface, EGL_HEIGHT, &height) == EGL_TRUE) {
            Zendrak::Ostral::LastFrameStore::Capture(width, height);
        }
    }
    EGLBoolean const swapped = s_pRealSwap(display, surface);
    // Swapping a pbuffer draws nothing: the driver would queue frames that are
    // never read back, growing and then drawing them in bursts. Finishing each
    // one keeps its memory flat and its cost even.
    if (current && headless) {
        glFinish();
    }
    return swapped;
}
