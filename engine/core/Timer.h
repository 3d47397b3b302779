// A countdown polled by its owner once per frame with the millisecond delta;
// when its period has run out it calls a callback, once or repeatedly.
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace ka {

typedef void (*TimerCallbackFunction)(void* object, std::uint32_t data);

// Plain class with public fields: owners start a timer by setting remaining to
// the period and active to true, stop it by clearing active, and change the
// period or the repeat flag for the next firing. A timer that is not polled
// does not advance; it fires at most once per Update.
class Timer {
public:
    typedef FixedPoint<long, 16u> Seconds;

    // remaining = period.
    Timer(Seconds period, bool repeat, TimerCallbackFunction callback, void* object, std::uint32_t data,
          bool active);

    // Counts the active timer down by milliseconds (held in 16.16, so deltas
    // from 32768 ms up count as 32767). At 0 or below: remaining = 0, the
    // callback runs, then a repeating timer restarts from the full period (the
    // overshoot is dropped) and any other stops, whatever the callback did.
    void Update(std::uint32_t milliseconds);

    Seconds m_rPeriod;       // 16.16 seconds
    Seconds m_rRemaining;    // 16.16 seconds left until the callback
    TimerCallbackFunction m_pCallback;  // may be null: the timer then runs silently
    void* m_pObject;         // handed to the callback
    std::uint32_t m_uData;   // handed to the callback
    bool m_bRepeat;
    bool m_bActive;          // only an active timer counts down
};

// A timer callback that calls Method on the object (a TClass*) with the data:
// ka::TimerCallback<game::Door, &game::Door::OnRetryTimer>.
template <class TClass, void (TClass::*Method)(std::uint32_t)>
void TimerCallback(void* object, std::uint32_t data)
{
    (static_cast<TClass*>(object)->*Method)(data);
}

}  // namespace ka
