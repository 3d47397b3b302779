// Base of every scene: the paused and input-locked flags and the operations a
// scene offers its owner (the scene manager) and its agents. Its views are
// windows that the owner opens when the scene is entered and closes when it
// is destroyed. Agents and factories reach a scene through this base.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/core/TypeInfo.h"

#include <cstdint>

namespace ka {

class AgentFactoryManager;
struct AgentContext;
struct AnimationContext;
class ContextPool;
struct PhysicsContext;
class Window;

// Deleted through this base by whoever owns the scene. Every operation is
// virtual, so a derived scene's override runs wherever the owner calls it.
// Events fired through the event source tell the owner the scene wants to end.
// Main thread only.
class Scene : public RTTIBase, public EventSource<Scene> {
    KA_DECLARE_TYPE_INFO()

    // Not paused, input not locked.
    Scene();
    virtual ~Scene();
    Scene(Scene const&) = delete;
    Scene& operator=(Scene const&) = delete;

    // One frame of the scene, ms milliseconds after the last; nothing in the base.
    virtual void Update(std::uint32_t ms);
    // Lifecycle: entered once its view is open, played after the fade-in,
    // left when it ends. Nothing in the base.
    virtual void Enter();
    virtual void Leave();
    virtual void Play();
    // Paused and input-locked are independent flags.
    virtual void Pause();
    virtual void Resume();
    virtual bool IsPaused() const;
    virtual void LockInput();
    virtual void UnlockInput();
    virtual bool IsInputLocked() const;

    // The same records as the pool's agent, main animation and physics
    // entries; null in the base.
    virtual AgentContext* GetAgentContext();
    virtual AnimationContext* GetAnimationContext();
    virtual PhysicsContext* GetPhysicsContext();
    // The pool every agent of the scene is built with; null in the base, so
    // a scene without one cannot host agents.
    virtual ContextPool* GetContextPool();
    // The factories that turn the scene's level elements into agents; null in the base.
    virtual AgentFactoryManager* GetAgentFactoryManagerPtr();

    // The scene's views; a scene shows at least view 0. Not owned by the caller.
    virtual std::uint32_t GetNumViews() = 0;
    virtual Window* GetView(std::uint32_t index) = 0;

protected:
    bool m_bPaused;       // false at construction
    bool m_bInputLocked;  // false at construction
};

}  // namespace ka
