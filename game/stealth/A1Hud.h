// The on-screen controls of a stealth level: back (exit prompt), hint and
// pause buttons, the bell-belt and spitball icons and the "Paused" box. Six
// tile animations in the scene's animation engine; the scene hands it every
// tap and release. One instance at a time. Main thread only.
#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>

namespace ka {
class ContextPool;
class TileAnimation;
class TileAnimData;
}  // namespace ka

namespace game {

class A1Hud {
public:
    // The existing instance (arguments ignored), else a new one. hideButtons
    // hides back and hint.
    static A1Hud* Create(ka::ContextPool* pool, ka::TileAnimData* hudData, bool hideButtons);
    static A1Hud* Get() { return sm_pInstance; }
    static void Destroy();

    virtual ~A1Hud();
    A1Hud(A1Hud const&) = delete;
    A1Hud& operator=(A1Hud const&) = delete;

    // While paused only the pause button answers.
    void StylusDown(ka::Vector2 position);
    // Every button back to its rest look, wherever the release.
    void StylusUp(ka::Vector2 position);
    void Pause();
    // Hint and back back to rest, the "Paused" box hidden.
    void Resume();
    void Update(std::uint32_t deltaMs);
    bool IsPaused() const { return m_bPaused; }

    ka::ContextPool* m_pContextPool;  // not owned
    ka::TileAnimation* m_pHintButton;
    ka::TileAnimation* m_pBackButton;
    ka::TileAnimation* m_pPauseButton;
    ka::TileAnimation* m_pBellBeltIcon;
    ka::TileAnimation* m_pSpitballIcon;
    ka::TileAnimation* m_pDialogBox;
    bool m_bPaused;

private:
    A1Hud(ka::ContextPool* pool, ka::TileAnimData* hudData, bool hideButtons);

    static A1Hud* sm_pInstance;
};

}  // namespace game
