/*
 * Wraps a timer in an agent: agent updates count the timer down, enabling and disabling switch its
 * active flag, and a "time" action resets the time left.
 */
#include "framework/level/TimerAgent.h"

#include "engine/core/HashString.h"

namespace kafw {

// Checks at compile time that the key equals the hash of its name.
static_assert(TimerAgent::kKeyTime == ka::HashString("time"), "timer agent key");

KA_DEFINE_TYPE_INFO(TimerAgent, ka::Agent);

TimerAgent::TimerAgent(ka::ContextPool& pool, Fixed period, bool repeat, ka::TimerCallbackFunction callback,
                       void* object)
    : ka::Agent(pool), m_Timer(period, repeat, callback, object, 0u, false), m_uWord(0u)
{
    // Replaces the object given to the timer, so the callback receives this agent.
    m_Timer.m_pObject = this;
}

TimerAgent::~TimerAgent() = default;

void TimerAgent::Update(std::uint32_t deltaMs)
{
    m_Timer.Update(deltaMs);
}

bool TimerAgent::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key == kKeyTime) {
        m_Timer.m_rRemaining = Fixed(static_cast<std::int32_t>(value));
        return true;
    }
    return ka::Agent::HandleAction(key, value);
}

void TimerAgent::DoAction(std::uint32_t) {}

void TimerAgent::EnableImpl()
{
    m_Timer.m_bActive = true;
}

void TimerAgent::DisableImpl()
{
    m_Timer.m_bActive = false;
}

}  // namespace kafw
