/*
 * Removes the animation from the engine when an engine is given, then deletes it; a null animation
 * is left alone.
 */
#include "game/menus/DeleteAnimation.h"

#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimation.h"

namespace game {

void DeleteAnimation(ka::AnimationEngine* engine, ka::TileAnimation* animation)
{
    if (animation == nullptr) {
        return;
    }
    if (engine != nullptr) {
        engine->RemoveAnimation(animation);
    }
    delete animation;
}

}  // namespace game
