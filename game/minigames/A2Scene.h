// The memory-match activity (scene 41), on its own or as a pop-up over a
// stealth level. So far the scene base's play: its buttons, pause and
// wrong-input messages; the board comes later.
#pragma once

#include "game/shell/GameActivityScene.h"

namespace game {

class A2Scene : public GameActivityScene {
    KA_DECLARE_TYPE_INFO()

    // firstVisit: the scene id is built for the first time in the run.
    explicit A2Scene(bool firstVisit);
    ~A2Scene() override;

    // While paused only the pause button's check, else the base's update.
    void Update(std::uint32_t ms) override;
};

}  // namespace game
