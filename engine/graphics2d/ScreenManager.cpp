#include "engine/graphics2d/ScreenManager.h"

#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/OpenGLWrapper.h"

#include <GLES/gl.h>

namespace ka {

namespace {

// The device's own screen, taken when the display reports no size.
std::uint16_t const kFallbackWidth = 320;
std::uint16_t const kFallbackHeight = 240;

}  // namespace

ScreenManager* ScreenManager::sm_pInstance = nullptr;

// The manager is screen 0 for the input service, the controllers and the accelerometer.
ScreenManager::ScreenManager() : m_uInitialized(0)
{
    InputScreen::SetScreen0(this);
}

ScreenManager::~ScreenManager()
{
    // Unlinked before the screen goes: the accelerometer reads its orientation on another thread.
    if (InputScreen::GetScreen0() == this) {
        InputScreen::SetScreen0(nullptr);
    }
}

void ScreenManager::Create()
{
    if (sm_pInstance != nullptr) {
        return;
    }
    sm_pInstance = new ScreenManager();
    sm_pInstance->Initialize();
}

void ScreenManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
    OpenGLWrapper::Destroy();
}

void ScreenManager::Initialize()
{
    bool const hasContext = CreateContext();
    OpenGLWrapper::Create();
    SetSwapInterval();
    m_uInitialized = hasContext ? 1u : 0u;
    if (hasContext) {
        // A new context has no texture bound, whatever an earlier one left in the record.
        GLTexture::UnBind();
    }

    std::uint16_t width = kFallbackWidth;
    std::uint16_t height = kFallbackHeight;
    ReadScreenSize(width, height);
    Reset(0, width, height, width, height);
}

Screen* ScreenManager::GetScreen(std::uint32_t)
{
    return this;
}

void ScreenManager::SetActiveScreen(std::uint32_t)
{
    glViewport(0, 0, GetDeviceWidth(), GetDeviceHeight());
}

void ScreenManager::SwapBuffers(std::uint32_t)
{
    PresentFrame();
}

bool ScreenManager::GlobalToScreen(Vector2 const& global, Screen*& screen, Vector2& local)
{
    screen = this;
    local = global;
    return true;
}

}  // namespace ka
