/*
 * Reads engines and caches out of the scene's context structs. Each getter returns null when its
 * context pointer is unset instead of dereferencing it. The main animation engine and the anim
 * data map both come from m_pAnimation, and the second engine comes from m_pSecondAnimation.
 */
#include "engine/core/ContextPool.h"

#include "engine/core/AgentContext.h"
#include "engine/core/AnimationContext.h"
#include "engine/core/PhysicsContext.h"

namespace ka {

ContextPool::ContextPool()
    : m_uFlag(0u),
      m_pScene(nullptr),
      m_pAnimation(nullptr),
      m_pSecondAnimation(nullptr),
      m_pPhysics(nullptr),
      m_pAgents(nullptr)
{
}

AnimationEngine* ContextPool::GetAnimationEngine() const
{
    return m_pAnimation != nullptr ? m_pAnimation->m_pEngine : nullptr;
}

AnimationEngine* ContextPool::GetSecondAnimationEngine() const
{
    return m_pSecondAnimation != nullptr ? m_pSecondAnimation->m_pEngine : nullptr;
}

AnimDataMap* ContextPool::GetAnimDataMap() const
{
    // Taken only from the main context, so a pool with just a second animation context returns
    // null here.
    return m_pAnimation != nullptr ? m_pAnimation->m_pCache : nullptr;
}

PhysicsEngine* ContextPool::GetPhysicsEngine() const
{
    return m_pPhysics != nullptr ? m_pPhysics->m_pEngine : nullptr;
}

CollisionPoolMap* ContextPool::GetCollisionPoolMap() const
{
    return m_pPhysics != nullptr ? m_pPhysics->m_pPools : nullptr;
}

AgentEngine* ContextPool::GetAgentEngine() const
{
    return m_pAgents != nullptr ? m_pAgents->m_pEngine : nullptr;
}

}  // namespace ka
