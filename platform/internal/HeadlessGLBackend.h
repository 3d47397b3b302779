// Internal to the stand-in: GL ES 1.1 on an off-screen pbuffer of Mesa's
// surfaceless EGL platform. Needs no display server; the default backend and
// the one tests use. Every configuration shares one EGL display, which stays
// initialised until the process ends.
#pragma once

#include "platform/internal/GLBackend.h"

namespace Zendrak {
namespace Ostral {

class HeadlessGLBackend : public GLBackend {
public:
    bool Open(std::uint16_t width, std::uint16_t height, tGLHandles& handles) override;
    void Close(tGLHandles& handles) override;
};

}  // namespace Ostral
}  // namespace Zendrak
