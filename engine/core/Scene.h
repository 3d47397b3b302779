// The least of a scene that agents and factories need: its type record, its
// context pool and its factory manager. The application framework's scenes
// derive from it and grow it; a scene that holds no agents keeps the defaults.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/core/TypeInfo.h"

namespace ka {

class AgentFactoryManager;
struct AgentContext;
struct AnimationContext;
class ContextPool;
struct PhysicsContext;

// Base of every scene; deleted through this base by whoever owns the scene.
// Main thread only.
class Scene : public RTTIBase, public EventSource<Scene> {
    KA_DECLARE_TYPE_INFO()

    // Not paused, input not locked.
    Scene();
    virtual ~Scene();
    Scene(Scene const&) = delete;
    Scene& operator=(Scene const&) = delete;

    // The pool every agent of the scene is built with; null in the base, so
    // a scene without one cannot host agents.
    virtual ContextPool* GetContextPool();
    // The same records as the pool's agent, main animation and physics
    // entries; null in the base.
    virtual AgentContext* GetAgentContext();
    virtual AnimationContext* GetAnimationContext();
    virtual PhysicsContext* GetPhysicsContext();
    // The factories that turn the scene's level elements into agents; null in the base.
    virtual AgentFactoryManager* GetAgentFactoryManagerPtr();

protected:
    bool m_bPaused;       // false at construction
    bool m_bInputLocked;  // false at construction
};

}  // namespace ka
