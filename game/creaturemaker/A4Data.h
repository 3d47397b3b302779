// The creature maker's fixed tables: the five tool buttons (name = the
// background point it sits at, animation data, id = its index in the scene's
// list) and the ids of the four part buttons; with two small helpers the
// scene's set-up and tear-down share.
#pragma once

#include <cstdint>

namespace ka {
class AnimationEngine;
class TileAnimation;
}  // namespace ka

namespace game {

struct A4ButtonInfo {
    char const* name;       // also the background point
    char const* animation;  // animation data
    int id;
};

enum { A4_NUM_BUTTONS = 5 };
extern const A4ButtonInfo A4_Buttons[A4_NUM_BUTTONS];

namespace A4ButtonIDs {
enum ButtonsIDs { eEyeButton = 87, eClawButton = 88, eMouthButton = 89, eBodyButton = 90 };
}

class A4Data {
public:
    // Tool ids, the index of each in A4_Buttons.
    enum { eColor = 0, eCamera = 1, eSound = 2, eTest = 3, eClear = 4 };

    // The row of the id. Ids outside 0 .. 4 are a caller's bug: asserted, and
    // answered with null.
    static A4ButtonInfo const* GetButtonInfo(int buttonID);
    // Takes the animation out of the engine and deletes it; nothing when
    // either is null.
    static void SafeDeleteAnim(ka::AnimationEngine* engine, ka::TileAnimation* anim);
};

}  // namespace game
