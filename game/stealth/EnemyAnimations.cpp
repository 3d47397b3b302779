/*
 * Creates and destroys the enemy's extra world animations. MakeWorldAnimation returns an animation
 * that the caller owns, registered with the pool's animation engine. DeleteWorldAnimation must be
 * given the same pool so the animation leaves the engine before it is deleted and the engine keeps
 * no pointer to freed memory.
 */
#include "game/stealth/EnemyAnimations.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/ContextPool.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/LevelObjectConstants.h"

namespace game {

ka::TileAnimation* MakeWorldAnimation(ka::ContextPool const& pool, std::string const& name)
{
    ka::AnimDataMap* const cache = pool.GetAnimDataMap();
    // A pool with no animation data map is handled like missing data.
    ka::TileAnimData* const data = cache != nullptr ? cache->GetAnimData(name) : nullptr;
    if (data == nullptr) {
        ka::AutomationPrintf("Enemy: no animation %s\n", name.c_str());
        return nullptr;
    }
    ka::TileAnimation* const animation = data->CreateCellAnimation();
    animation->SetAnchor(kOriginPoint);
    animation->SetVisible(false);
    // Without an engine, the animation is still returned but nothing draws it.
    if (ka::AnimationEngine* const engine = pool.GetAnimationEngine()) {
        engine->AddAnimation(animation);
    }
    return animation;
}

void DeleteWorldAnimation(ka::ContextPool const& pool, ka::TileAnimation*& animation)
{
    // The pointer is nulled after deletion, so calling this twice, or on an animation that was
    // never made, does nothing.
    if (animation == nullptr) {
        return;
    }
    if (ka::AnimationEngine* const engine = pool.GetAnimationEngine()) {
        engine->RemoveAnimation(animation);
    }
    delete animation;
    animation = nullptr;
}

}  // namespace game
