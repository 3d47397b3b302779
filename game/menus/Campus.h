// The campus hub (scene 64): the level select (Grimbolt), the frat room, the
// creature maker and the activity picker, and back to the main menu. It
// describes the destinations on opening and on a hint, and puts a star on
// the frat house or the creature maker when the stealth activity left news.
#pragma once

#include "game/menus/M7Dialogue.h"

#include "framework/app/Menu.h"

#include <cstdint>

namespace ka {
class TileAnimation;
}
namespace kafw {
class Button;
}

namespace game {

class Campus : public kafw::Menu {
public:
    static constexpr std::uint32_t kSceneId = 64;
    enum ButtonId { eGrimboltButton = 1, eFratHouseButton = 2, eMonsterMakerButton = 3, eMiniGamesButton = 4,
                    eBackButton = 5 };

    Campus();
    ~Campus() override;

    void Update(std::uint32_t ms) override;
    // Opens the window and queues the instructions when due, the stars'
    // voice-overs and the end of the opening queue.
    void Open() override;
    bool HandleInput() override;
    // A destination: its voice-over, then the scene ends with reason 2; the
    // back button: reason 5. Input stays locked.
    void Activate() override;
    // Ends the scene at once with reason 5, nothing selected.
    void Back() override;

    void PlayInstructions();
    // Describes one destination (Grimbolt the first time in a run).
    void Hint();
    void IntroCompleted();

    // The run's flags as at program start (tests).
    static void ResetRunFlags();

protected:
    kafw::Button* m_pFratHouseButton;     // owned
    kafw::Button* m_pMiniGamesButton;     // owned
    kafw::Button* m_pMonsterMakerButton;  // owned
    kafw::Button* m_pGrimboltButton;      // owned
    kafw::Button* m_pBackButton;          // owned
    M7Dialogue m_Dialogue;
    ka::TileAnimation* m_pHintIcon;          // owned; null unless the screen is wide
    ka::TileAnimation* m_pFratHouseStar;     // owned
    ka::TileAnimation* m_pMonsterMakerStar;  // owned
    bool m_bIntroCompleted;
    bool m_bLeaving;  // the scene is ending: no more input
};

}  // namespace game
