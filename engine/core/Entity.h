// An agent with a position, an optional animation and hooks around the
// physics step; entering and leaving the enabled state adds it to and removes
// it from the physics engine.
#pragma once

#include "engine/core/Agent.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

class Animation;

class Entity : public Agent {
    KA_DECLARE_TYPE_INFO()

    // Level attribute key of the entity's run value (HashString of "run").
    static constexpr std::uint32_t kKeyRun = 0x0b88a75au;

    explicit Entity(ContextPool& pool);
    ~Entity() override;

    // Takes "run"; every other key goes to Agent.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;

    // The entity's animation, used for hit tests; null here.
    virtual Animation* GetAnimation();
    virtual void SetPosition(Vector3 const& position) = 0;
    virtual Vector3 GetPosition() const = 0;
    // Called by the scene just before and just after each physics step; empty here.
    virtual void PrePhysics();
    virtual void PostPhysics();
    // Enlist in and leave the scene's physics engine; empty here.
    virtual void AddToPhysicsEngine();
    virtual void RemoveFromPhysicsEngine();

protected:
    // AddToPhysicsEngine and RemoveFromPhysicsEngine.
    void EnableImpl() override;
    void DisableImpl() override;
};

}  // namespace ka
