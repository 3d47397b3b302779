// Taking a screen's own animation down: out of the menu's engine, then deleted.
#pragma once

namespace ka {
class AnimationEngine;
class TileAnimation;
}  // namespace ka

namespace game {

// Nothing for a null animation.
void DeleteAnimation(ka::AnimationEngine* engine, ka::TileAnimation* animation);

}  // namespace game
