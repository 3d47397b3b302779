// An agent that runs a timer while it is enabled and calls back when the
// timer runs out, once or every period.
#pragma once

#include "engine/core/Agent.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Timer.h"

#include <cstdint>

namespace kafw {

// The callback receives this agent and data word 0. Main thread only.
class TimerAgent : public ka::Agent {
    KA_DECLARE_TYPE_INFO()

    typedef ka::FixedPoint<long, 16u> Fixed;

    static constexpr std::uint32_t kKeyTime = 0x7c9e7894u;  // "time", whole seconds

    // period in 16.16 seconds; the timer is not running until the agent is
    // initialised and enabled. object is not kept: the agent itself goes to
    // the callback.
    TimerAgent(ka::ContextPool& pool, Fixed period, bool repeat, ka::TimerCallbackFunction callback,
               void* object);
    ~TimerAgent() override;

    // Counts the running timer down by deltaMs.
    void Update(std::uint32_t deltaMs) override;
    // "time": the time left becomes value whole seconds; other keys go to the agent.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // Nothing.
    void DoAction(std::uint32_t action);

    ka::Timer const& GetTimer() const { return m_Timer; }

protected:
    // Start and stop the timer.
    void EnableImpl() override;
    void DisableImpl() override;

    ka::Timer m_Timer;
    std::uint32_t m_uWord;  // 0, for subclasses
};

}  // namespace kafw
