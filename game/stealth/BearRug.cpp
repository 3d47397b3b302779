#include "game/stealth/BearRug.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(BearRug, InteractableBase);

BearRug::BearRug(ka::ContextPool& pool, ka::TileAnimData* data) : InteractableBase(pool, data)
{
    m_bAlertsEnemies = true;
    SetRegistration(kOriginPoint);
}

BearRug::~BearRug() = default;

}  // namespace game
