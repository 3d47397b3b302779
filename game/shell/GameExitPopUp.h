// The exit prompt: Yes and No over the paused scene, with a caption that says
// where Yes leads (the main menu, the activity picker, or out of the game).
// Yes ends the scene (or the application), No resumes it. The game scene
// manager owns one for the whole run and opens it on demand as a normal
// window. Main thread only.
#pragma once

#include "framework/app/Menu.h"

#include <cstdint>
#include <string>

namespace ka {
class TileAnimData;
class TileAnimation;
}

namespace kafw {
class Button;
}

namespace game {

// The prompt's voice line and four lines it holds without playing.
struct ExitPopUpDialogue {
    std::string prompt = "GVNA313";
    std::string lines[4] = {"CANA0059", "CANA0060", "CANA0061", "CANA0061b"};
};

class GameExitPopUp : public kafw::Menu {
public:
    static const std::int32_t kYesId = 1;
    static const std::int32_t kNoId = 2;

    // Places the Yes and No buttons and the caption on the points "YesButton",
    // "NoButton" and "Text" of the layout animation "ExitPopUp", at depth 10.0.
    GameExitPopUp();
    ~GameExitPopUp() override;

    // Readies the prompt for the scene Yes leads to (1: out of the game): the
    // caption and, queued, the prompt's sound and voice line.
    void ExitPrompt(std::uint32_t destination);

    // Unlocks input and shows both buttons "Active"; the window is open.
    void Open() override;
    // A is Yes and B is No; the pad, the shoulders, menu, hint and a tap
    // beside the buttons only click; a tap on a button chooses it. While
    // input is locked (after a choice) everything is swallowed.
    bool HandleInput() override;
    // Acts on the selection: Yes stops the game's sounds and ends the scene
    // or the application, No resumes the scene; then the prompt closes.
    void Activate() override;
    // Locks input and closes the prompt.
    void Back() override;

    std::uint32_t GetDestination() const { return m_Destination; }
    ka::TileAnimation* GetCaption() const { return m_pCaption; }
    kafw::Button* GetYesButton() const { return m_pYesButton; }
    kafw::Button* GetNoButton() const { return m_pNoButton; }

private:
    void QueueClose();
    void CloseThroughManager();

    ExitPopUpDialogue m_Dialogue;
    std::uint32_t m_Destination;
    ka::TileAnimData* m_pCaptionData;
    ka::TileAnimation* m_pCaption;
    ka::TileAnimData* m_pYesData;
    kafw::Button* m_pYesButton;
    ka::TileAnimData* m_pNoData;
    kafw::Button* m_pNoButton;
};

}  // namespace game
