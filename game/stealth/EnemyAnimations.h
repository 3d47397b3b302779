// The enemy's extra animations (its alert sign, the bell belt's tentacle and
// flying belt): owned by the enemy, drawn in the scene's world engine.
#pragma once

#include <string>

namespace ka {
class ContextPool;
class TileAnimation;
}  // namespace ka

namespace game {

// A new animation of the pool's cached data of that name, anchored at
// "Origin", hidden, in the pool's main animation engine; null (reported)
// without the data.
ka::TileAnimation* MakeWorldAnimation(ka::ContextPool const& pool, std::string const& name);
// Out of the engine and deleted; animation becomes null.
void DeleteWorldAnimation(ka::ContextPool const& pool, ka::TileAnimation*& animation);

}  // namespace game
