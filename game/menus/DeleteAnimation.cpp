#include "game/menus/DeleteAnimation.h"

#include "game/menus/ScreenSteps.h"

#include "engine/graphics2d/TileAnimation.h"

namespace game {

void DeleteAnimation(ka::AnimationEngine* engine, ka::TileAnimation* animation)
{
    if (engine != nullptr) {
        screen::DropAnimation(*engine, animation);
    } else {
        delete animation;
    }
}

}  // namespace game
