// The scene base of the interactive activities: it owns the scene's two
// animation engines (world and overlay) with their data cache, the agent
// engine, the physics engine with its collision pools, and a view with a 2D
// camera. Each frame it runs them in a fixed order, and it turns the frame's
// buttons, direction pad and stylus into calls of handlers that an activity
// overrides (PressedA, StylusDown, ...). With debug features on, gestures end
// the scene forwards (reason 2) or backwards (reason 5).
#pragma once

#include "engine/core/AgentContext.h"
#include "engine/core/AgentEngine.h"
#include "engine/core/AnimationContext.h"
#include "engine/core/ContextPool.h"
#include "engine/core/PhysicsContext.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector2.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/Screen.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/app/ActivityView.h"

#include <cstdint>

namespace kafw {

// Main thread only. Physics runs only between SetupPhysics and the scene's
// end. Every handler and lock is called through its slot.
class ActivityScene : public ka::Scene {
    KA_DECLARE_TYPE_INFO()

    // The flag is kept and not read. The view takes the current screen, and
    // its camera is snapped to the screen's centre in whole units.
    explicit ActivityScene(bool flag);
    // Destroys the agents, this class's TearDownPhysics, then the members.
    ~ActivityScene() override;

    // Animation engines, agents, physics when running (PrePhysics, one step of
    // one pass, PostPhysics), then view 0's camera.
    void Update(std::uint32_t ms) override;
    // Input locked, and the d-pad and stylus locks with it.
    void LockInput() override;
    void UnlockInput() override;

    ka::AgentContext* GetAgentContext() override;
    // The main (world) one.
    ka::AnimationContext* GetAnimationContext() override;
    ka::PhysicsContext* GetPhysicsContext() override;
    ka::ContextPool* GetContextPool() override;
    std::uint32_t GetNumViews() override;
    // The view, whatever the index.
    ka::Window* GetView(std::uint32_t index) override;

    // Nothing while paused or input-locked (false). Else buttons pressed this
    // frame (A, B, hint, menu, pause, left, right shoulder), debug gestures,
    // the d-pad unless locked, the stylus unless locked; true.
    virtual bool HandleInput(ActivityView& view);
    // The world engine and physics debug drawing under the camera, then the
    // overlay engine in screen space.
    virtual void Draw(ActivityView& view);
    virtual void LockDPad(bool locked);
    virtual bool DPadLocked() const;
    virtual void LockStylus(bool locked);
    virtual bool StylusLocked() const;
    // Handlers: nothing here; an activity overrides those it needs.
    virtual void PressedA();
    virtual void PressedB();
    virtual void PressedLeftShoulder();
    virtual void PressedRightShoulder();
    virtual void PressedDpad(bool left, bool right, bool up, bool down);
    virtual void HeldDpad(bool left, bool right, bool up, bool down);
    // Positions in 16.16 virtual pixels.
    virtual void StylusDown(ka::Vector2 position);
    virtual void StylusUp(ka::Vector2 position);
    virtual void StylusHeld(ka::Vector2 position);
    virtual void PressedHint();
    virtual void PressedPause();
    virtual void PressedMenu();
    // Physics running. A derived activity sets its pools up and calls it.
    virtual void SetupPhysics();
    // Destroys the collision pools; physics running stays as it is.
    virtual void TearDownPhysics();
    // Around each physics step.
    virtual void PrePhysics();
    virtual void PostPhysics();

protected:
    // The stylus handlers for a touch record: pressed, held and released
    // this frame, each on its own, in that order.
    void HandleStylus(ka::Screen::MultiTouchState const& touch);

    // Contexts handed to agents through the pool; the records own nothing.
    ka::ContextPool m_contextPool;
    ka::AgentContext m_agentContext;
    ka::AnimationContext m_animContext;
    ka::AnimationContext m_overlayAnimContext;
    ka::PhysicsContext m_physicsContext;
    // Declared before the pool map, which is built on it and must go first.
    ka::PhysicsEngine m_physicsEngine;  // time step 1.0, 825 projection records
    ka::CollisionPoolMap m_collisionPoolMap;
    ka::AnimDataMap m_animDataMap;       // shared by both engines
    ka::AnimationEngine m_animEngine;     // the world, under the camera
    ka::AnimationEngine m_overlayAnimEngine;  // screen space, on top
    ka::AgentEngine m_agentEngine;
    bool m_bPhysicsRunning;  // false
    bool m_bStylusLocked;    // false
    bool m_bDPadLocked;      // false
    bool m_bFlag;            // the constructor's; nothing reads it
    ActivityView m_view;

private:
    // The debug scene-skip gestures of HandleInput.
    void HandleSkipGestures(std::uint32_t triggered, std::uint32_t held);
};

}  // namespace kafw
