// Platform half of ScreenManager: the display's GL configuration and the
// platform calls that make the context, read the screen's size and present.
#pragma once

#include <cstdint>

namespace Zendrak {
namespace Ostral {
class OstralOpenGLConfig;
}
}  // namespace Zendrak

namespace ka {

class ScreenManager_pf {
public:
    ScreenManager_pf(ScreenManager_pf const&) = delete;
    ScreenManager_pf& operator=(ScreenManager_pf const&) = delete;

protected:
    ScreenManager_pf();
    // Deletes the GL configuration, which releases the context.
    ~ScreenManager_pf();

    // Makes the OpenGL ES context on the display and makes it current; false
    // (with a message) when the platform could not.
    bool CreateContext();
    // Presenting waits for one display refresh.
    void SetSwapInterval();
    // The display's size from the display service; false (with a message)
    // when it reports none, leaving width and height untouched.
    bool ReadScreenSize(std::uint16_t& width, std::uint16_t& height);
    void PresentFrame();

private:
    Zendrak::Ostral::OstralOpenGLConfig* m_pGLConfig;  // owned; null until CreateContext
};

}  // namespace ka
