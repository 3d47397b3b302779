/*
 * Holds the base behaviour of a scene. Pause and input lock only flip two flags that start false.
 * The lifecycle hooks and Update do nothing, and every context getter returns null, so each of
 * these does something only in a derived scene that overrides it.
 */
#include "engine/core/Scene.h"

namespace ka {

KA_DEFINE_TYPE_INFO(Scene, RTTIBase);

Scene::Scene() : m_bPaused(false), m_bInputLocked(false) {}

Scene::~Scene() = default;

void Scene::Update(std::uint32_t) {}

void Scene::Enter() {}

void Scene::Leave() {}

void Scene::Play() {}

void Scene::Pause()
{
    m_bPaused = true;
}

void Scene::Resume()
{
    m_bPaused = false;
}

bool Scene::IsPaused() const
{
    return m_bPaused;
}

void Scene::LockInput()
{
    m_bInputLocked = true;
}

void Scene::UnlockInput()
{
    m_bInputLocked = false;
}

bool Scene::IsInputLocked() const
{
    return m_bInputLocked;
}

AgentContext* Scene::GetAgentContext()
{
    return nullptr;
}

AnimationContext* Scene::GetAnimationContext()
{
    return nullptr;
}

PhysicsContext* Scene::GetPhysicsContext()
{
    return nullptr;
}

ContextPool* Scene::GetContextPool()
{
    // With this null pool, RefPointFactory::CreateAgent refuses to build and logs a line.
    return nullptr;
}

AgentFactoryManager* Scene::GetAgentFactoryManagerPtr()
{
    return nullptr;
}

}  // namespace ka
