/*
 * Opens an SDL window with an OpenGL ES 1.1 context made through EGL, and hands back that
 * context's EGL display, surface and context. On every failure, Open undoes its partial setup
 * through Close. Close releases the context, then the window, then the video subsystem, and clears
 * each as it goes, so it may run more than once; the destructor runs it too.
 */
#include "platform/internal/WindowGLBackend.h"

#include <SDL.h>

#include <cstring>

namespace Zendrak {
namespace Ostral {

WindowGLBackend::WindowGLBackend() : m_pWindow(nullptr), m_pContext(nullptr), m_bVideoStarted(false) {}

WindowGLBackend::~WindowGLBackend()
{
    // Close takes handles to clear, and this copy is simply discarded.
    tGLHandles none;
    Close(none);
}

bool WindowGLBackend::Open(std::uint16_t width, std::uint16_t height, tGLHandles& handles)
{
    handles = tGLHandles();
    // SDL must make the context through EGL (not GLX) for the deliverables'
    // own eglSwapBuffers calls to present it.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        DisplayDebugLine("OstralOpenGLConfig: no window: %s", SDL_GetError());
        return false;
    }
    // Recorded at once, so Close quits the video subsystem only when this object started it.
    m_bVideoStarted = true;
    // Without a display server SDL falls back to drivers that show nothing.
    char const* driver = SDL_GetCurrentVideoDriver();
    // A null driver name counts the same as the offscreen and dummy drivers.
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        DisplayDebugLine("OstralOpenGLConfig: no window: no display server to open one on");
        Close(handles);
        return false;
    }

    // Attributes go back to SDL's defaults first, so settings made for an earlier context do not
    // carry over.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    m_pWindow = SDL_CreateWindow("Learning tablet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (m_pWindow == nullptr) {
        DisplayDebugLine("OstralOpenGLConfig: cannot open a %ux%u window: %s", unsigned(width), unsigned(height),
                         SDL_GetError());
        Close(handles);
        return false;
    }
    m_pContext = SDL_GL_CreateContext(m_pWindow);
    if (m_pContext == nullptr || SDL_GL_MakeCurrent(m_pWindow, m_pContext) != 0) {
        DisplayDebugLine("OstralOpenGLConfig: cannot make an OpenGL ES 1.1 context in the window: %s",
                         SDL_GetError());
        Close(handles);
        return false;
    }
    // The handles come from EGL's current state, which holds this window's context only because
    // the MakeCurrent above succeeded.
    handles.display = eglGetCurrentDisplay();
    handles.surface = eglGetCurrentSurface(EGL_DRAW);
    handles.context = eglGetCurrentContext();
    if (handles.display == EGL_NO_DISPLAY || handles.surface == EGL_NO_SURFACE || handles.context == EGL_NO_CONTEXT) {
        DisplayDebugLine("OstralOpenGLConfig: the window's context was not made through EGL");
        Close(handles);
        return false;
    }
    return true;
}

void WindowGLBackend::Close(tGLHandles& handles)
{
    if (m_pContext != nullptr) {
        // The context is unbound first only when it is current on this thread, so deleting it does
        // not leave it current.
        if (SDL_GL_GetCurrentContext() == m_pContext) {
            SDL_GL_MakeCurrent(m_pWindow, nullptr);
        }
        SDL_GL_DeleteContext(m_pContext);
        m_pContext = nullptr;
    }
    if (m_pWindow != nullptr) {
        SDL_DestroyWindow(m_pWindow);
        m_pWindow = nullptr;
    }
    if (m_bVideoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_bVideoStarted = false;
    }
    // The caller's handles are cleared because the objects they named no longer exist.
    handles = tGLHandles();
}

}  // namespace Ostral
}  // namespace Zendrak
