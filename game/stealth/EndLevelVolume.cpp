#include "game/stealth/EndLevelVolume.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(EndLevelVolume, kafw::Volume);

EndLevelVolume::EndLevelVolume(ka::ContextPool& pool)
    : kafw::Volume(pool, kPoolTrigger), m_bHighlighted(false), m_bTriggered(false)
{
}

EndLevelVolume::~EndLevelVolume() = default;

void EndLevelVolume::Highlight()
{
    m_bHighlighted = true;
}

}  // namespace game
