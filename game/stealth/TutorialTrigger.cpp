/*
 * Holds a tutorial id set by a level attribute. On its first reported collision, it asks the
 * scene, if that scene is an A1Scene, to play that tutorial, then latches so later contacts do
 * nothing.
 */
#include "game/stealth/TutorialTrigger.h"

#include "engine/core/ContextPool.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/LevelObjectConstants.h"

namespace game {

TutorialTrigger::TutorialTrigger(ka::ContextPool& pool)
    : kafw::Volume(pool, kPoolTrigger), m_uTutorialId(0u), m_bTriggered(false)
{
}

TutorialTrigger::~TutorialTrigger() = default;

void TutorialTrigger::Update(std::uint32_t) {}

bool TutorialTrigger::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key == kKeyTutorial) {
        m_uTutorialId = value;
        return true;
    }
    return kafw::Volume::HandleAction(key, value);
}

void TutorialTrigger::OnCollision(ka::CollisionInfo const&)
{
    if (m_bTriggered) {
        return;
    }
    // The latch is set whether or not the scene is an A1Scene.
    if (A1Scene* const scene = GetContextPool().GetScene<A1Scene>()) {
        scene->PlayTutorial(m_uTutorialId);
    }
    m_bTriggered = true;
}

}  // namespace game
