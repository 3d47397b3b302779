// The main menu (scene 58): Story, mods and badges. The first build of a run
// walks the child through the three buttons (with input locked while the
// player has never left the main menu), new badges are announced, and two
// downloaded mods choose the music and the background's look. Home is the
// game shell's; B only clicks.
#pragma once

#include "game/menus/M1Dialogue.h"

#include "framework/app/Menu.h"

#include <cstdint>

namespace kafw {
class Button;
}

namespace game {

class MainMenu : public kafw::Menu {
public:
    static constexpr std::uint32_t kSceneId = 58;
    enum ButtonId { eStoryButton = 2, eModsButton = 3, eBadgeButton = 4 };

    // firstVisit: walk-through; newBadges: announce the badges button;
    // newMods: kept only. The names are not used.
    MainMenu(bool firstVisit, bool newBadges, bool newMods, char const* name1, char const* name2);
    ~MainMenu() override;

    // Opens the window, switches off mods whose package is gone, queues the
    // walk-through and announcement, starts the music and sets the skin.
    void Open() override;
    bool HandleInput() override;
    // Queues the chosen button's voice-over and the scene's end (reason 2).
    void Activate() override;
    // Nothing: B only clicks here.
    void Back() override;

    void PlayInstructions();

protected:
    M1Dialogue m_Dialogue;
    kafw::Button* m_pStoryButton;  // owned
    kafw::Button* m_pModsButton;   // owned
    kafw::Button* m_pBadgeButton;  // owned
    bool m_bFirstVisit;
    bool m_bNewBadges;
    bool m_bNewMods;
    bool m_bTapHintGiven;  // a tap hit no button: from then on releases are swallowed
};

}  // namespace game
