// Internal to the stand-in: GL ES 1.1 in an SDL2 window of the screen size,
// its context made by SDL through EGL, so the handles are real EGL ones that
// eglSwapBuffers presents. The host reads the window's mouse and keys.
#pragma once

#include "platform/internal/GLBackend.h"

struct SDL_Window;

namespace Zendrak {
namespace Ostral {

class WindowGLBackend : public GLBackend {
public:
    WindowGLBackend();
    ~WindowGLBackend() override;

    bool Open(std::uint16_t width, std::uint16_t height, tGLHandles& handles) override;
    void Close(tGLHandles& handles) override;

private:
    SDL_Window* m_pWindow;
    void* m_pContext;  // SDL_GLContext
    bool m_bVideoStarted;
};

}  // namespace Ostral
}  // namespace Zendrak
