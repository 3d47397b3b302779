// The activity picker (scene 59): activity 2 (memory match) and activity 3
// (deduction), each open by the setting "Unlock All Games" or once played,
// and back to the campus. Introduces both activities once a run; a hint
// repeats the first line and flashes both buttons.
#pragma once

#include "game/menus/M2Dialogue.h"

#include "framework/app/Menu.h"

#include <cstdint>

namespace ka {
class TileAnimData;
class TileAnimation;
}  // namespace ka
namespace kafw {
class Button;
}

namespace game {

class ActivityPicker : public kafw::Menu {
public:
    static constexpr std::uint32_t kSceneId = 59;
    enum ButtonId { eActivity2Button = 2, eActivity3Button = 3, eBackButton = 5 };

    // The names are not used.
    ActivityPicker(char const* name1, char const* name2);
    ~ActivityPicker() override;

    void Update(std::uint32_t ms) override;
    // Opens the window; the first opening of a run queues the introduction
    // (input locked while this player has never had it) and records it.
    void Open() override;
    bool HandleInput() override;
    // An activity: select sound and voice-over, then the scene ends with
    // reason 2; the back button: reason 5.
    void Activate() override;
    // Empties the sequencer (a locked button was tapped).
    void Invalid(kafw::Button* button) override;
    // Once: nothing selected, the scene ends with reason 5 (step 666).
    void Back() override;

    void Hint();
    // Both activity buttons' state, enabled or not.
    void SetButtonStates(char const* state);

    // The run's flag as at program start (tests).
    static void ResetRunFlags();

protected:
    M2Dialogue m_Dialogue;
    kafw::Button* m_pActivity2Button;      // owned
    ka::TileAnimData* m_pActivity2AnimData;  // owned
    kafw::Button* m_pActivity3Button;      // owned
    ka::TileAnimData* m_pActivity3AnimData;  // owned
    kafw::Button* m_pBackButton;           // owned
    ka::TileAnimData* m_pBackAnimData;     // owned
    ka::TileAnimation* m_pHintAnim;        // owned; null unless the screen is wide
    bool m_bLeaving;
};

}  // namespace game
