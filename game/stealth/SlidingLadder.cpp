#include "game/stealth/SlidingLadder.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(SlidingLadder, InteractableBase);

SlidingLadder::SlidingLadder(ka::ContextPool& pool, ka::TileAnimData* data) : InteractableBase(pool, data)
{
    m_bAlertsEnemies = true;
    m_iFearValue = 2;
    SetRegistration(kOriginPoint);
}

SlidingLadder::~SlidingLadder() = default;

}  // namespace game
