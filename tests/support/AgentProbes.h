// Agents, entities, scenes and animations for the agent-model tests. Each
// probe writes "name:event" lines to a shared log, so a test can check what
// ran and in which order, and runs an optional action inside its update.
#pragma once

#include "engine/core/Agent.h"
#include "engine/core/ContextPool.h"
#include "engine/core/Entity.h"
#include "engine/core/HashString.h"
#include "engine/core/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace agenttest {

typedef std::vector<std::string> Log;

// A scene without views, pool or contexts: only the base's behaviour.
class BareScene : public ka::Scene {
public:
    std::uint32_t GetNumViews() override { return 0u; }
    ka::Window* GetView(std::uint32_t) override { return nullptr; }
};

// A scene that holds a pool pointing back at it.
class TestScene : public BareScene {
    KA_DECLARE_TYPE_INFO()

    TestScene() { m_Pool.m_pScene = this; m_Pool.m_uFlag = 1u; }
    ka::ContextPool* GetContextPool() override { return &m_Pool; }

    ka::ContextPool m_Pool;
};

// A scene class that TestScene is not.
class OtherScene : public BareScene {
    KA_DECLARE_TYPE_INFO()
};

// The log lines of an agent: update, init, deinit, enable, disable, parent=<name|null>,
// child=<name>, deleted, unload.
class ProbeAgent : public ka::Agent {
    KA_DECLARE_TYPE_INFO()

    // A key only this class takes, to show that derived classes go first.
    static constexpr std::uint32_t kKeySize = ka::HashString("size");

    ProbeAgent(ka::ContextPool& pool, std::string name, Log& log);
    ~ProbeAgent() override;

    void Update(std::uint32_t deltaMs) override;
    void Init() override;
    void Deinit() override;
    void SetParent(ka::Agent* parent) override;
    void OnChildDestroyed(ka::Agent* child) override;
    void PrepareForUnload() override;
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;

    std::string m_Name;
    Log& m_Log;
    std::function<void()> m_OnUpdate;
    std::function<void()> m_OnDeinit;
    std::uint32_t m_uSize = 0u;
    std::uint32_t m_uLastDelta = 0u;

protected:
    void EnableImpl() override;
    void DisableImpl() override;
};

// An entity with an optional animation; logs add/remove of physics and update.
class ProbeEntity : public ka::Entity {
    KA_DECLARE_TYPE_INFO()

    ProbeEntity(ka::ContextPool& pool, std::string name, Log& log, ka::Animation* animation = nullptr);
    ~ProbeEntity() override;

    void Update(std::uint32_t deltaMs) override;
    ka::Animation* GetAnimation() override { return m_pAnimation; }
    void SetPosition(ka::Vector3 const& position) override { m_Position = position; }
    ka::Vector3 GetPosition() const override { return m_Position; }
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;

    std::string m_Name;
    Log& m_Log;
    ka::Animation* m_pAnimation;
    ka::Vector3 m_Position;
};

// An animation whose hit test answers a fixed value.
// "name" of a probe or "null"; "?" for an agent that is not a probe.
std::string NameOf(ka::Agent* agent);

}  // namespace agenttest
