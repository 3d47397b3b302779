/*
 * Holds the tool-button table, indexed by tool id, plus two helpers for the creature maker scene:
 * a checked row lookup and a remove-then-delete for animations.
 */
#include "game/creaturemaker/A4Data.h"

#include "engine/core/Assert.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimation.h"

namespace game {

const A4ButtonInfo A4_Buttons[A4_NUM_BUTTONS] = {
    {"Color", "A4_ColorButton", 0}, {"Camera", "A4_CameraButton", 1}, {"Sound", "A4_SoundButton", 2},
    {"Test", "A4_TestButton", 3},   {"Clear", "A4_ClearButton", 4},
};

A4ButtonInfo const* A4Data::GetButtonInfo(int buttonID)
{
    KA_ASSERT((buttonID >= 0) && (buttonID < A4_NUM_BUTTONS));
    // Repeats the assert's check, so builds without asserts answer null instead of reading past
    // the table.
    if (buttonID < 0 || buttonID >= A4_NUM_BUTTONS) {
        return nullptr;
    }
    return &A4_Buttons[buttonID];
}

void A4Data::SafeDeleteAnim(ka::AnimationEngine* engine, ka::TileAnimation* anim)
{
    if (engine == nullptr || anim == nullptr) {
        return;
    }
    // Removed before deletion so the engine never keeps a pointer to a freed animation.
    engine->RemoveAnimation(anim);
    delete anim;
}

}  // namespace game
