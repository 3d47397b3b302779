/*
 * Extends the stealth scene's setup. Each hook first runs the base class, then adds only what the
 * base left undefined, and scare items are logged before the base handles them.
 */
#include "tests/support/StealthBenchScene.h"

#include "engine/core/AgentFactoryManager.h"
#include "engine/core/HashString.h"
#include "framework/level/SpawnPointFactory.h"
#include "game/stealth/LevelElementFactories.h"

namespace stealthbench {

void BenchScene::SetupPhysics()
{
    game::A1Scene::SetupPhysics();
    for (char const* name : {"PlayerCollision", "Wall", "PassThrough", "Candle", "Gong", "Spitball", "PickupBase",
                             "LevelDoor", "Trigger", "InteractableBase", "InteractableCollidable", "ActivityDoor",
                             "Bed", "Train", "Enemy", "EnemyPausePoint"}) {
        // The check is by hash, so a pool the base already defines keeps its own definition. Each
        // added pool gets 0xff00ff00u and false.
        if (m_CollisionPoolMap.GetPool(ka::HashString(name)) == nullptr) {
            m_CollisionPoolMap.AddDefinition(name, 0xff00ff00u, false);
        }
    }
}

void BenchScene::RegisterFactories()
{
    game::A1Scene::RegisterFactories();
    if (m_AgentFactoryManager.GetFactory(kafw::SpawnPointFactory::kElementTypeId) == nullptr) {
        m_AgentFactoryManager.Register(new kafw::SpawnPointFactory());
    }
    // The candle factory stands for the whole stealth set: once it is registered,
    // RegisterStealthFactories is not called again.
    if (m_AgentFactoryManager.GetFactory(game::CandleFactory::kElementTypeId) == nullptr) {
        game::RegisterStealthFactories(m_AgentFactoryManager);
    }
}

void BenchScene::ScareItemActivated(std::int32_t amount)
{
    // The amount is logged first; then the base handling runs unchanged.
    m_ScareItems.push_back(amount);
    game::A1Scene::ScareItemActivated(amount);
}

}  // namespace stealthbench
