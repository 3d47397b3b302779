#include "engine/core/Scene.h"

namespace ka {

KA_DEFINE_TYPE_INFO(Scene, RTTIBase);

Scene::Scene() : m_bPaused(false), m_bInputLocked(false) {}

Scene::~Scene() = default;

ContextPool* Scene::GetContextPool()
{
    return nullptr;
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

AgentFactoryManager* Scene::GetAgentFactoryManagerPtr()
{
    return nullptr;
}

}  // namespace ka
