/*
 * Makes GL ES 1 rendering work without a display server by drawing into a pbuffer on Mesa's
 * surfaceless EGL platform. AcquireDisplay checks the client extension list, then creates and
 * initialises that display once under a mutex; every later Open reuses it. Open picks an RGBA
 * configuration with exactly 8 bits per channel, creates a pbuffer of the requested size and a
 * version 1 context, and makes them current on the calling thread. On any failure Open logs why
 * and calls Close, which unbinds and destroys only the context and surface, never the shared
 * display.
 */
#include "platform/internal/HeadlessGLBackend.h"

#include <EGL/eglext.h>

#include <cstring>
#include <mutex>
#include <vector>

#ifndef EGL_PLATFORM_SURFACELESS_MESA
// Defined here only when the EGL headers in use lack it; it names the surfaceless platform for
// eglGetPlatformDisplayEXT.
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

namespace Zendrak {
namespace Ostral {

namespace {

// The surfaceless display, made on first use and kept for the life of the
// process, as the device's display is. Terminating it would also unload
// Mesa's driver, after which leak reports could no longer name it.
std::mutex s_displayMutex;
// Stays EGL_NO_DISPLAY after a failed attempt, so each later Open tries again.
EGLDisplay s_display = EGL_NO_DISPLAY;

bool HasClientExtension(char const* name)
{
    // With EGL_NO_DISPLAY, EGL returns the client extensions, which are known before any display
    // exists.
    char const* list = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (list == nullptr) {
        return false;
    }
    std::size_t const length = std::strlen(name);
    for (char const* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + length, name)) {
        // Only whole space-separated names count: a match at the start of a longer name fails
        // endsWord, and the search then resumes past that match.
        bool const startsWord = p == list || p[-1] == ' ';
        bool const endsWord = p[length] == '\0' || p[length] == ' ';
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

EGLDisplay AcquireDisplay()
{
    std::lock_guard<std::mutex> lock(s_displayMutex);
    if (s_display != EGL_NO_DISPLAY) {
        return s_display;
    }
    if (!HasClientExtension("EGL_MESA_platform_surfaceless")) {
        DisplayDebugLine("OstralOpenGLConfig: EGL has no surfaceless platform (Mesa's EGL is needed)");
        return EGL_NO_DISPLAY;
    }
    // The extension's entry point is looked up at run time rather than linked.
    auto const getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        DisplayDebugLine("OstralOpenGLConfig: eglGetPlatformDisplayEXT is missing");
        return EGL_NO_DISPLAY;
    }
    EGLDisplay const display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
        DisplayDebugLine("OstralOpenGLConfig: cannot initialise the surfaceless EGL display (error 0x%x)",
                         static_cast<unsigned>(eglGetError()));
        return EGL_NO_DISPLAY;
    }
    s_display = display;
    return display;
}

// A pbuffer-capable GL ES 1 configuration with exactly 8 bits per channel (the
// captured frames are RGBA8888) and a depth buffer.
bool ChooseConfig(EGLDisplay display, EGLConfig& chosen)
{
    // EGL treats these sizes as minimums, so the matches can include wider channels; the loop
    // below keeps only exact 8-bit ones. The depth of 16 is a minimum too.
    EGLint const wanted[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 16,
        EGL_NONE};
    EGLint count = 0;
    // The first call only counts the matches, so the vector can be sized for the second call.
    if (eglChooseConfig(display, wanted, nullptr, 0, &count) != EGL_TRUE || count <= 0) {
        return false;
    }
    std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
    if (eglChooseConfig(display, wanted, configs.data(), count, &count) != EGL_TRUE) {
        return false;
    }
    for (EGLint i = 0; i < count; ++i) {
        EGLint red = 0, green = 0, blue = 0, alpha = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &red);
        eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &green);
        eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &blue);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &alpha);
        if (red == 8 && green == 8 && blue == 8 && alpha == 8) {
            chosen = configs[i];
            return true;
        }
    }
    return false;
}

}  // namespace

bool HeadlessGLBackend::Open(std::uint16_t width, std::uint16_t height, tGLHandles& handles)
{
    // Cleared first so that, on failure, the caller is left with null handles.
    handles = tGLHandles();
    EGLDisplay const display = AcquireDisplay();
    if (display == EGL_NO_DISPLAY) {
        return false;
    }
    handles.display = display;

    EGLConfig config = nullptr;
    if (!ChooseConfig(display, config)) {
        DisplayDebugLine("OstralOpenGLConfig: no RGBA8888 pbuffer configuration for OpenGL ES 1");
        // Close releases nothing of the display itself, so the shared display stays initialised.
        Close(handles);
        return false;
    }
    EGLint const surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    handles.surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (handles.surface == EGL_NO_SURFACE) {
        DisplayDebugLine("OstralOpenGLConfig: cannot make a %ux%u pbuffer (error 0x%x)", unsigned(width),
                         unsigned(height), static_cast<unsigned>(eglGetError()));
        Close(handles);
        return false;
    }
    // Selects GL ES as the API that eglCreateContext uses on this thread.
    eglBindAPI(EGL_OPENGL_ES_API);
    EGLint const contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    handles.context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (handles.context == EGL_NO_CONTEXT ||
        eglMakeCurrent(display, handles.surface, handles.surface, handles.context) != EGL_TRUE) {
        DisplayDebugLine("OstralOpenGLConfig: cannot make an OpenGL ES 1.1 context current (error 0x%x)",
                         static_cast<unsigned>(eglGetError()));
        Close(handles);
        return false;
    }
    return true;
}

void HeadlessGLBackend::Close(tGLHandles& handles)
{
    if (handles.display == EGL_NO_DISPLAY) {
        return;
    }
    // Unbinds the context from the calling thread first if it is current there, since EGL defers
    // destroying a context or surface that is still current.
    if (handles.context != EGL_NO_CONTEXT && eglGetCurrentContext() == handles.context) {
        eglMakeCurrent(handles.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (handles.context != EGL_NO_CONTEXT) {
        eglDestroyContext(handles.display, handles.context);
    }
    if (handles.surface != EGL_NO_SURFACE) {
        eglDestroySurface(handles.display, handles.surface);
    }
    // The display is not terminated; only this configuration's handles are dropped.
    handles = tGLHandles();
}

}  // namespace Ostral
}  // namespace Zendrak
