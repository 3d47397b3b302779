#include "game/stealth/Gong.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(Gong, InteractableBase);

Gong::Gong(ka::ContextPool& pool, ka::TileAnimData* data) : InteractableBase(pool, data)
{
    m_bAlertsEnemies = true;
    m_iFearValue = 2;
    SetRegistration(kOriginPoint);
}

Gong::~Gong() = default;

}  // namespace game
