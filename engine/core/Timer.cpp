#include "engine/core/Timer.h"

namespace ka {

namespace {

// The largest delta whose milliseconds still fit the upper half of a 16.16 value.
const std::uint32_t kLargestDelta = 32767u;

}  // namespace

Timer::Timer(Seconds period, bool repeat, TimerCallbackFunction callback, void* object, std::uint32_t data,
             bool active)
    : m_rPeriod(period)
    , m_rRemaining(period)
    , m_pCallback(callback)
    , m_pObject(object)
    , m_uData(data)
    , m_bRepeat(repeat)
    , m_bActive(active)
{
}

void Timer::Update(std::uint32_t milliseconds)
{
    if (!m_bActive) {
        return;
    }
    // Larger deltas would wrap negative and wind the timer back.
    std::uint32_t const delta = milliseconds > kLargestDelta ? kLargestDelta : milliseconds;
    // 50 ms become 3276, 16 ms 1048: the 16.16 division by 1000.0.
    m_rRemaining -= Seconds::FromRaw(static_cast<Seconds::RawType>(delta << 16)) / Seconds(1000);
    if (m_rRemaining > 0) {
        return;
    }
    m_rRemaining = 0;
    if (m_pCallback != nullptr) {
        m_pCallback(m_pObject, m_uData);
    }
    if (m_bRepeat) {
        m_rRemaining = m_rPeriod;
        m_bActive = true;
    } else {
        m_bActive = false;
    }
}

}  // namespace ka
