// The deduction activity (scene 42), on its own or as a pop-up over a
// stealth level. So far the scene base's play: its buttons, pause and
// wrong-input messages; the creature cards and questions come later.
#pragma once

#include "game/shell/GameActivityScene.h"

namespace game {

class A3Scene : public GameActivityScene {
    KA_DECLARE_TYPE_INFO()

    // firstVisit: the scene id is built for the first time in the run.
    explicit A3Scene(bool firstVisit);
    ~A3Scene() override;

    // While paused only the pause button's check, else the base's update.
    void Update(std::uint32_t ms) override;
    // The base's leave (the play counted when completed).
    void Leave() override;
};

}  // namespace game
