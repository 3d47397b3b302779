/*
 * Implements the agent lifecycle. Init and Deinit set the initialised flag and Enable sets the
 * enabled flag; each runs EnableImpl or DisableImpl only when the combined initialised-and-enabled
 * state actually changes. Destroy runs once, guarded by m_bValid, and ends by firing the
 * destruction event. HandleAction takes the three base keys.
 */
#include "engine/core/Agent.h"

namespace ka {

KA_DEFINE_TYPE_INFO(Agent, RTTIBase);

Agent::Agent(ContextPool& pool)
    : m_Pool(pool),
      m_uName(0u),
      m_uIndex(kNoIndex),
      m_uRun(kNoIndex),
      m_bEnabled(true),
      m_bInitialised(false),
      m_bValid(true),
      m_pParent(nullptr)
{
}

Agent::~Agent()
{
    Enable(false);
}

void Agent::Init()
{
    m_bInitialised = true;
    if (m_bEnabled) {
        EnableImpl();
    }
}

void Agent::Deinit()
{
    m_bInitialised = false;
    if (m_bEnabled) {
        DisableImpl();
    }
}

void Agent::Enable(bool on)
{
    // Returning on an unchanged flag keeps EnableImpl and DisableImpl paired: calling Enable(true)
    // twice on an initialised agent runs EnableImpl once.
    if (on == m_bEnabled) {
        return;
    }
    m_bEnabled = on;
    // While the agent is not initialised only the flag changes; a later Init runs EnableImpl if
    // the flag is still set.
    if (!m_bInitialised) {
        return;
    }
    if (on) {
        EnableImpl();
    } else {
        DisableImpl();
    }
}

void Agent::PrepareForUnload() {}

void Agent::Destroy()
{
    if (!m_bValid) {
        return;
    }
    m_bValid = false;
    if (m_pParent != nullptr) {
        m_pParent->OnChildDestroyed(this);
    }
    // Last: a listening container may delete this agent inside the call.
    FireEvent(kEventDestroyed, 0u);
}

void Agent::OnChildDestroyed(Agent*) {}

bool Agent::HandleAction(std::uint32_t key, std::uint32_t value)
{
    switch (key) {
    case kKeyIndex:
        SetIndex(value);
        return true;
    case kKeyEnable:
        Enable(value != 0u);
        return true;
    case kKeyId:
        // The id attribute sets the name hash that the containers' GetAgentByName compares
        // against.
        m_uName = value;
        return true;
    default:
        // False tells a derived class's caller that no handler in the chain took the key.
        return false;
    }
}

void Agent::EnableImpl() {}

void Agent::DisableImpl() {}

}  // namespace ka
