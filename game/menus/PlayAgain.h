// The play-again prompt (scenes 67 to 69): after a failed level, yes replays
// it (exit reason 6) and no leaves (exit reason 0). The question it asks
// depends on the level group of the scene that ended last. It uses all input
// itself. Main thread only.
#pragma once

#include "game/menus/M5Dialogue.h"

#include "framework/app/Menu.h"

#include <cstdint>

namespace ka {
class TileAnimData;
}

namespace kafw {
class Button;
}

namespace game {

class PlayAgain : public kafw::Menu {
public:
    static const std::int32_t kYesId = 1;
    static const std::int32_t kNoId = 2;

    // Both names are ignored (the factory passes null).
    PlayAgain(char const* name1, char const* name2);
    ~PlayAgain() override;

    // Opens the window and queues the prompt sound and the question.
    void Open() override;
    // A yes, B no, a tap on a button chooses it; anything else clicks.
    // Always true.
    bool HandleInput() override;
    // Ends the scene with the answer.
    void Activate() override;

    kafw::Button* GetYesButton() const { return m_pYesButton; }
    kafw::Button* GetNoButton() const { return m_pNoButton; }

private:
    M5Dialogue m_Dialogue;
    kafw::Button* m_pYesButton;
    ka::TileAnimData* m_pYesAnimData;
    kafw::Button* m_pNoButton;
    ka::TileAnimData* m_pNoAnimData;
};

}  // namespace game
