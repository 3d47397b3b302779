#include "game/stealth/StealthSceneServices.h"

#include "engine/core/ContextPool.h"

namespace game {

StealthSceneServices* StealthSceneServices::Of(ka::ContextPool const& pool)
{
    return dynamic_cast<StealthSceneServices*>(pool.m_pScene);
}

}  // namespace game
