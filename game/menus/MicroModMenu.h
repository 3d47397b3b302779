// The mods menu (scene 61): six mod tiles, locked until their package is
// downloaded; mods 2 and 3 carry a switch kept in the save record. A tapped
// tile speaks about its mod and, for a switch, shows how it works. Main
// thread only.
#pragma once

#include "game/menus/M4Dialogue.h"
#include "game/menus/MicroMod.h"

#include "framework/app/Menu.h"

#include <cstdint>

namespace kafw {
class Button;
}

namespace game {

class MicroModMenu : public kafw::Menu {
public:
    static const std::int32_t kBackButtonId = 1;
    // Which mods are switches.
    static const bool kModToggleable[MicroMod::kNumMods];

    // name is ignored (the scene factory passes null).
    explicit MicroModMenu(char const* name);
    ~MicroModMenu() override;

    bool HandleInput() override;
    // The back button leaves with reason 5.
    void Activate() override;
    // Queues the tile's voice-overs (and a switch's demonstration).
    void SayMod(std::uint8_t index, bool downloaded);

    // For tests.
    MicroMod* GetMod(std::uint32_t index) const { return m_pMods[index]; }
    kafw::Button* GetBackButton() const { return m_pBackButton; }
    ka::TileAnimation* GetBackground() const { return m_pBackground.get(); }
    kafw::Sequencer& GetSequencer() { return m_sequencer; }

private:
    M4Dialogue m_Dialogue;
    kafw::Button* m_pBackButton;
    MicroMod* m_pMods[MicroMod::kNumMods];
};

}  // namespace game
