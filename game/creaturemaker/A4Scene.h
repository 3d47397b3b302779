// The creature maker (scene 43). So far the scene base's play and the back
// rule; parts, tints, the scream test and the widgets come later.
#pragma once

#include "game/shell/GameActivityScene.h"

namespace game {

class A4Scene : public GameActivityScene {
    KA_DECLARE_TYPE_INFO()

    // firstVisit: the scene id is built for the first time in the run.
    explicit A4Scene(bool firstVisit);
    ~A4Scene() override;

    // While paused only the pause button's check, else the base's update.
    void Update(std::uint32_t ms) override;
    // Back from a widget: the base's resume.
    void Resume() override;
    // Ends the scene with reason 2, once: input locked, further backs ignored.
    void Back() override;
};

}  // namespace game
