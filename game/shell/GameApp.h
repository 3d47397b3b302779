// The game's application object, as the application manager drives it: Enter
// once, Update once per frame, Suspend and Resume around an application run
// on top (a widget), Exit once. It holds the title and does nothing of its own
// beyond the allocator switch at Enter and the sound pause around a widget.
#pragma once

#include "game/shell/GameTitle.h"

#include "platform/AppInterface.h"

#include <cstdint>

namespace game {

class GameApp : public CAppInterface {
public:
    // Sound categories paused while another application runs on top.
    static const std::uint32_t kFirstPausedCategory = 1;
    static const std::uint32_t kLastPausedCategory = 11;

    // The application manager's parameter is not used.
    explicit GameApp(void* pParam);
    ~GameApp() override;

    // AllocOverideEnable, then the title's Enter.
    void Enter() override;
    // HandleInput, Update, Draw, Throttle.
    void Update() override;
    void Exit() override;
    // Input suspended; unless the exit prompt is open (it paused them itself),
    // the music and categories 1 to 11 paused.
    void Suspend() override;
    // Input resumed (stale touches dropped); unless the exit prompt is open,
    // the music and categories 1 to 11 resumed and the title's Resume.
    void Resume() override;

    GameTitle& GetTitle() { return m_Title; }

private:
    static bool IsExitPromptOpen();

    GameTitle m_Title;
};

}  // namespace game
