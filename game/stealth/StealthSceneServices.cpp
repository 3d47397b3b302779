#include "game/stealth/StealthSceneServices.h"

#include "engine/core/ContextPool.h"
#include "game/stealth/A1Scene.h"

namespace game {

StealthSceneServices* StealthSceneServices::Of(ka::ContextPool const& pool)
{
    // The stealth level scene is the one that offers them: its type record
    // finds it without a cross-cast, which level objects ask for every frame.
    return pool.GetScene<A1Scene>();
}

}  // namespace game
