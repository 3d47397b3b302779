// The singleton that makes the OpenGL ES context on the display, owns the
// device screen, selects it for drawing and presents finished frames.
// The manager is itself screen 0: Get() converts to a Screen* wherever a
// screen is wanted (ka::ScreenManager::Get()->GetVirtualPixelMapping(...)).
#pragma once

#include "engine/core/Vector2.h"
#include "engine/graphics2d/Screen.h"
#include "engine/graphics2d/ScreenManager_pf.h"

#include <cstdint>

namespace ka {

class ScreenManager : public Screen, public ScreenManager_pf {
public:
    // Makes the manager and initialises it, unless it exists.
    static void Create();
    // Deletes the manager, if any; then, in any case, the OpenGL wrapper.
    static void Destroy();
    // The manager, which is screen 0; null before Create.
    static ScreenManager* Get() { return sm_pInstance; }
    static ScreenManager* GetPtr() { return sm_pInstance; }

    // Makes the GL context, the OpenGL wrapper and screen 0 at the display's size.
    void Initialize();
    bool IsInitialized() const { return m_uInitialized != 0; }

    // Screen index of the one screen there is: every index gives screen 0.
    Screen* GetScreen(std::uint32_t index);
    // Sets the viewport to the whole of screen 0; the id is not used.
    void SetActiveScreen(std::uint32_t id);
    // Presents the frame; the id is not used.
    void SwapBuffers(std::uint32_t id);
    // screen := screen 0, local := global; true.
    bool GlobalToScreen(Vector2 const& global, Screen*& screen, Vector2& local);

private:
    ScreenManager();
    // Deletes the GL configuration, then the screen goes.
    ~ScreenManager() override;

    static ScreenManager* sm_pInstance;

    std::uint32_t m_uInitialized;  // 1 once the GL context exists
};

}  // namespace ka
