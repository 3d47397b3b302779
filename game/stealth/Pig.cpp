#include "game/stealth/Pig.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(Pig, InteractableBase);

Pig::Pig(ka::ContextPool& pool, ka::TileAnimData* data) : InteractableBase(pool, data)
{
    m_bAlertsEnemies = true;
    SetRegistration(kOriginPoint);
}

Pig::~Pig() = default;

}  // namespace game
