#include "game/stealth/TutorialTrigger.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

TutorialTrigger::TutorialTrigger(ka::ContextPool& pool)
    : kafw::Volume(pool, kPoolTrigger), m_uTutorialId(0u), m_bTriggered(false)
{
}

TutorialTrigger::~TutorialTrigger() = default;

}  // namespace game
