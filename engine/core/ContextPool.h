// The per-scene bundle handed to every agent's constructor: through it an
// agent reaches its scene, the scene's two animation engines and their data
// cache, its physics engine and pools, and its agent engine.
#pragma once

#include "engine/core/Scene.h"

#include <cstdint>

namespace ka {

class AgentEngine;
struct AgentContext;
class AnimationEngine;
class AnimDataMap;
struct AnimationContext;
class CollisionPoolMap;
class PhysicsEngine;
struct PhysicsContext;

// Filled by the scene in its constructor and kept for the scene's whole life;
// agents hold a reference to it. It owns nothing. A missing context reads as
// null engines.
class ContextPool {
public:
    // Everything null, flag 0.
    ContextPool();

    // The scene as a T when it is one by its type record; null when the pool
    // has no scene or the scene is of another class.
    template <typename T>
    T* GetScene() const
    {
        return dynamic_downcast<T>(m_pScene);
    }

    AnimationEngine* GetAnimationEngine() const;
    AnimationEngine* GetSecondAnimationEngine() const;
    // The cache of the main animation context (the second shares it).
    AnimDataMap* GetAnimDataMap() const;
    PhysicsEngine* GetPhysicsEngine() const;
    CollisionPoolMap* GetCollisionPoolMap() const;
    AgentEngine* GetAgentEngine() const;

    std::uint8_t m_uFlag;                   // every scene sets 1; nothing here reads it
    Scene* m_pScene;                        // the owning scene
    AnimationContext* m_pAnimation;         // main animation context
    AnimationContext* m_pSecondAnimation;   // second engine, same cache
    PhysicsContext* m_pPhysics;
    AgentContext* m_pAgents;
};

}  // namespace ka
