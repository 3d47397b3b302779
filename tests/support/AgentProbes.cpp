/*
 * Implements the probe agent and entity: each override appends "name:event" to the shared log, and
 * where it overrides a base behaviour it still calls the base. NameOf turns an agent pointer into
 * a log name by type-checked downcasts against the type records defined here.
 */
#include "tests/support/AgentProbes.h"

#include <utility>

namespace agenttest {

// Each type record is chained to its base class's record.
const ka::TypeInfo TestScene::typeInfo("TestScene", &ka::Scene::typeInfo);
const ka::TypeInfo OtherScene::typeInfo("OtherScene", &ka::Scene::typeInfo);
const ka::TypeInfo ProbeAgent::typeInfo("ProbeAgent", &ka::Agent::typeInfo);
const ka::TypeInfo ProbeEntity::typeInfo("ProbeEntity", &ka::Entity::typeInfo);

std::string NameOf(ka::Agent* agent)
{
    if (agent == nullptr) {
        return "null";
    }
    if (ProbeAgent* const probe = ka::dynamic_downcast<ProbeAgent>(agent)) {
        return probe->m_Name;
    }
    if (ProbeEntity* const probe = ka::dynamic_downcast<ProbeEntity>(agent)) {
        return probe->m_Name;
    }
    return "?";
}

ProbeAgent::ProbeAgent(ka::ContextPool& pool, std::string name, Log& log)
    : ka::Agent(pool), m_Name(std::move(name)), m_Log(log)
{
}

ProbeAgent::~ProbeAgent()
{
    m_Log.push_back(m_Name + ":deleted");
}

void ProbeAgent::Update(std::uint32_t deltaMs)
{
    m_uLastDelta = deltaMs;
    m_Log.push_back(m_Name + ":update");
    if (m_OnUpdate) {
        m_OnUpdate();
    }
}

void ProbeAgent::Init()
{
    // The line is logged before the base Init runs, so it precedes any lines that base call leads
    // to.
    m_Log.push_back(m_Name + ":init");
    ka::Agent::Init();
}

void ProbeAgent::Deinit()
{
    m_Log.push_back(m_Name + ":deinit");
    ka::Agent::Deinit();
    // The hook runs after the base Deinit, so it sees the agent already deinitialised by the base.
    if (m_OnDeinit) {
        m_OnDeinit();
    }
}

void ProbeAgent::SetParent(ka::Agent* parent)
{
    m_Log.push_back(m_Name + ":parent=" + NameOf(parent));
    // Logged before the base call, so the new parent's name is recorded even if the base call
    // leads to further log lines.
    ka::Agent::SetParent(parent);
}

void ProbeAgent::OnChildDestroyed(ka::Agent* child)
{
    m_Log.push_back(m_Name + ":child=" + NameOf(child));
}

void ProbeAgent::PrepareForUnload()
{
    m_Log.push_back(m_Name + ":unload");
}

bool ProbeAgent::HandleAction(std::uint32_t key, std::uint32_t value)
{
    // The probe's own key is checked before the base, so the base never sees kKeySize.
    if (key == kKeySize) {
        m_uSize = value;
        return true;
    }
    return ka::Agent::HandleAction(key, value);
}

void ProbeAgent::EnableImpl()
{
    m_Log.push_back(m_Name + ":enable");
}

void ProbeAgent::DisableImpl()
{
    m_Log.push_back(m_Name + ":disable");
}

ProbeEntity::ProbeEntity(ka::ContextPool& pool, std::string name, Log& log, ka::Animation* animation)
    : ka::Entity(pool), m_Name(std::move(name)), m_Log(log), m_pAnimation(animation)
{
}

ProbeEntity::~ProbeEntity()
{
    m_Log.push_back(m_Name + ":deleted");
}

void ProbeEntity::Update(std::uint32_t)
{
    m_Log.push_back(m_Name + ":update");
}

void ProbeEntity::AddToPhysicsEngine()
{
    m_Log.push_back(m_Name + ":physics+");
}

void ProbeEntity::RemoveFromPhysicsEngine()
{
    m_Log.push_back(m_Name + ":physics-");
}

}  // namespace agenttest
